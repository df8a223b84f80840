// The hero enhance screen and the equipment dialog: levelling the hero by tap and by hold,
// attaching and detaching items, levelling an item, and a save whose slots hold items the
// player does not own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "sdk/FakeServices.h"
#include "team/TeamSceneFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using teamtest::Op;

namespace {

class HeroEnhanceTest : public teamtest::TeamSceneTest {
protected:
    sdk::FakeServices fakes = sdk::FakeServices::Install();

    UIHeroDetailBehaviour& Hero() { return *facade->HeroDetail.Get(); }
    int Events(const std::string& name) const {
        return static_cast<int>(std::count_if(fakes.kpi->calls.begin(), fakes.kpi->calls.end(), [&](const std::string& c) {
            return c.find("CustomEvent(" + name + ",") == 0;
        }));
    }
    int Count(AchievementType type) const { return AchievementUtility::GetCount(AchievementCategory::Main, type); }
    UIEquipIconBehaviour* Listed(const std::string& ownId) {
        for (auto& cell : Hero().EquipItemList->EquipIconList())
            if (cell && cell->EntityData && cell->EntityData->ownId == ownId) return cell.Get();
        return nullptr;
    }
    // Presses the pointer on the control, keeps it down for seconds, releases it.
    void Hold(const engine::Component* c, double seconds) {
        const engine::Vec2 at = engine::ui::ScreenCenterOf(c->GetObject());
        engine::Input::FeedPointerDown(at);
        harness.RunSeconds(seconds);
        engine::Input::FeedPointerUp(at);
        harness.Step(2);
    }
    bool OverlaySays(const std::string& text) {
        UITeamOverlay* overlay = facade->Overlay.Get();
        return overlay->GetObject().ActiveSelf() && overlay->TextMesh->GetText() == text;
    }
};

// The control pays the row of the level it leaves, once per level: after 0.675 s of holding,
// then every 0.25 s; the release pays nothing more. The fixture's hero costs 30/15, 32/16 and
// 35/17 coins and character experience from levels 1, 2 and 3.
TEST_F(HeroEnhanceTest, HoldingLevelsUpOncePerRepeatAndATapOnce) {
    Give(UserResourceType::Coin, 1000);
    Give(UserResourceType::CharacterExp, 500);
    Open();
    Settle();
    engine::Button* button = Hero().ButtonHeroLvUp.Get();
    ASSERT_TRUE(button->IsInteractable());

    Hold(button, 0.675 + 0.25 * 2 + 0.1);
    EXPECT_EQ(SaveData::Team::HeroLv(), 4);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 1000 - 30 - 32 - 35);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 500 - 15 - 16 - 17);
    EXPECT_EQ(Count(AchievementType::HeroUpgrade), 3);
    EXPECT_EQ(Events("hero_lvup"), 3);
    EXPECT_EQ(Hero().StatusGroup->TextMeshLv->GetText(), "4");
    EXPECT_EQ(Hero().StatusGroup->ReqResources->TextMeshRequireCoin->GetText(), "37");

    Tap(button);
    EXPECT_EQ(SaveData::Team::HeroLv(), 5);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 1000 - 30 - 32 - 35 - 37);
    EXPECT_EQ(Count(AchievementType::HeroUpgrade), 4);
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), Op::HeroEnhanceUI) << "levelling changes no screen";
}

TEST_F(HeroEnhanceTest, TheLastAffordableLevelSaysSoAndSwitchesTheControlOff) {
    Give(UserResourceType::Coin, 30 + 31);  // one level, and not the next
    Give(UserResourceType::CharacterExp, 500);
    Open();
    Settle();
    Tap(Hero().ButtonHeroLvUp.Get());
    EXPECT_EQ(SaveData::Team::HeroLv(), 2);
    EXPECT_TRUE(OverlaySays("You don't have enough resources"));
    EXPECT_FALSE(Hero().ButtonHeroLvUp->IsInteractable());
    EXPECT_FALSE(Hero().HeroLevelUpIcon->ActiveSelf());
    Tap(Hero().ButtonHeroLvUp.Get());
    EXPECT_EQ(SaveData::Team::HeroLv(), 2);
}

TEST_F(HeroEnhanceTest, AttachingPutsAnItemInTheSlotOfItsKindAndDetachingTakesItOut) {
    auto oldRing = Own("old-ring", 320001, 1);
    auto newRing = Own("new-ring", 320001, 1, 3);
    SaveData::Team::SetEquipSlot(2, oldRing);
    Open();
    Settle();
    EXPECT_EQ(Listed("old-ring"), nullptr) << "an equipped item is not listed";
    ASSERT_NE(Listed("new-ring"), nullptr);

    Tap(Listed("new-ring"));
    Settle();
    UIEquipDetailDialogBehaviour& dialog = *facade->EquipDialog.Get();
    EXPECT_TRUE(dialog.ButtonAttach->GetObject().ActiveSelf());
    EXPECT_FALSE(dialog.ButtonDetach->GetObject().ActiveSelf());
    Tap(dialog.ButtonAttach.Get());
    Settle();
    EXPECT_EQ(SaveData::Team::EquipSlot()[2], newRing);
    EXPECT_EQ(Hero().EquipSlotIcons[2]->EntityData, newRing);
    ASSERT_NE(Listed("old-ring"), nullptr) << "the replaced item is still owned and listed again";
    EXPECT_EQ(Listed("new-ring"), nullptr);
    EXPECT_TRUE(Hero().ParticlesOnEquip[0]->GetObject().ActiveSelf());

    Tap(Hero().EquipSlotIcons[2]);
    Settle();
    EXPECT_FALSE(dialog.ButtonAttach->GetObject().ActiveSelf());
    Tap(dialog.ButtonDetach.Get());
    Settle();
    EXPECT_EQ(SaveData::Team::EquipSlot()[2], nullptr);
    EXPECT_NE(Listed("new-ring"), nullptr);
}

// A save may hold an item in another slot than its kind's: taking it off empties the slot
// that holds it. An item whose kind has no slot cannot go on, and the player is told.
TEST_F(HeroEnhanceTest, AttachAndDetachUseTheSlotThatHoldsTheItemAndReportFailure) {
    auto ring = Own("ring", 320001, 1);
    SaveData::Team::SetEquipSlot(5, ring);
    Own("hat", 330001, 1);
    Open();
    Settle();
    Tap(Hero().EquipSlotIcons[5]);
    Settle();
    Tap(facade->EquipDialog->ButtonDetach.Get());
    Settle();
    EXPECT_EQ(SaveData::Team::EquipSlot()[5], nullptr);

    // No cell stands for hats any more.
    facade->HeroWithEquipSlot->CurrentEquipIcons[3]->SlotType = EquipSlot::Boots;
    Tap(Listed("hat"));
    Settle();
    engine::log::Capture log;
    Tap(facade->EquipDialog->ButtonAttach.Get());
    Settle(0.2);
    EXPECT_TRUE(OverlaySays("Something went wrong, try it later"));
    EXPECT_TRUE(log.Contains("has no slot to go into", engine::log::Level::Warning));
    for (const auto& slot : SaveData::Team::EquipSlot()) EXPECT_TRUE(!slot || slot->ownId != "hat");
    EXPECT_FALSE(Hero().ParticlesOnEquip[0]->GetObject().ActiveSelf()) << "nothing to celebrate";
}

// The dialog of an equipped item levels the item in the owned list and in its slot alike, also
// when the level is bought while the dialog is still opening.
TEST_F(HeroEnhanceTest, LevellingAnEquippedItemSavesItEverywhere) {
    Give(UserResourceType::Coin, 5000);
    Give(UserResourceType::EquipExp, 5000);
    auto sword = Own("sword", 300001, 1);
    SaveData::Team::SetEquipSlot(0, std::make_shared<teamtest::LvEntity>(*sword));  // as a loaded save holds it
    Open();
    Settle();
    Tap(Hero().EquipSlotIcons[0]);
    harness.Step(2);
    UIEquipDetailDialogBehaviour& dialog = *facade->EquipWeaponDialog.Get();
    ASSERT_TRUE(dialog.ShowAnimation->IsPlaying());
    Tap(dialog.LevelUpButton.Get());
    EXPECT_EQ(SaveData::Team::EquipSlot()[0]->lv, 2);
    EXPECT_EQ(SaveData::Team::PossessionEquipList()[0]->lv, 2);
    EXPECT_EQ(dialog.TextMeshLv->GetText(), "2");
    EXPECT_EQ(Count(AchievementType::EquipUpgrade), 1);
    EXPECT_EQ(Events("equip_lvup"), 1);
}

TEST_F(HeroEnhanceTest, SlotsHoldingItemsNotOwnedShowEmptyWithAWarning) {
    SaveData::Team::SetEquipSlot(0, teamtest::Unit("ghost", 300001, 1));
    engine::log::Capture log;
    Open();
    Settle();
    EXPECT_EQ(Hero().EquipSlotIcons[0]->EntityData, nullptr);
    EXPECT_TRUE(log.Contains("equipment slot 0 holds a unit that is not owned", engine::log::Level::Warning));
    Park(Op::EquipDetailUIFromDirect);
    Tap(Hero().EquipSlotIcons[0]);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
