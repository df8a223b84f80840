// The battle's edit modes as the player reaches them: the edit button and taps on the places
// open enhancement, relocation places and removes minions through its panel and buttons, a
// minion already on the field is refused, and a visit to the team screen from edit mode leaves
// its buttons showing what the save holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LvEntity.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "shell/SceneManager.h"
#include "world/WorldScene.h"
#include "world/towerdefense/ui/EditModeEnhanceUI.h"
#include "world/towerdefense/ui/EditModeRelocationUI.h"
#include "world/towerdefense/ui/MinionList.h"
#include "world/towerdefense/ui/TargetButton.h"
#include "PresenterFixture.h"

namespace worldtest {
namespace {

namespace SaveData = Pellmora::SaveData;
namespace UI = Pellmora::World::TowerDefense::UI;
using SaveData::LvEntity;
using SaveData::LvEntityPtr;

constexpr uint64_t Archer = 200001;
constexpr int32_t HeroPlace = 7;

LvEntityPtr Owned(const std::string& ownId, int32_t slot = -1) {
    auto minion = std::make_shared<LvEntity>(ownId, Archer, 1, 1);
    SaveData::Team::AddPossessionMinion(minion);
    if (slot >= 0) SaveData::Team::SetPlaceMinion(slot, minion);
    return minion;
}

class PresenterEditModeTest : public PresenterFixture {
protected:
    UI::EditModeEnhanceUI& Enhance() { return *objects.editMode.enhance; }
    UI::EditModeRelocationUI& Relocation() { return *objects.editMode.relocation; }
    UI::MinionList& Panel() { return *objects.editMode.minionList; }
    UI::MinionStatusUI& Popup() { return *objects.editMode.minionStatusUI; }
    bool CircleShown() {
        for (engine::Object* c : objects.editMode.attackRangeCircle->circles)
            if (c && c->ActiveSelf()) return true;
        return false;
    }
    // The panel's cell showing that owned minion.
    engine::Object* CellOf(const std::string& ownId) {
        auto* list = Panel().minionEditView->PossessionMinionsList.Get();
        for (const auto& h : list->MinionList())
            if (h.Get() && h->EntityData && h->EntityData->ownId == ownId) return &h->GetObject();
        return nullptr;
    }
    // Waits out the HUD sliding in or out, so its bars lie where they stay.
    void Settle() { harness->RunSeconds(1); }
};

// ---- what opens edit mode

struct OpenCase {
    const char* name;
    int32_t placedSlot;  // the saved team: a minion on this slot (-1: none) ...
    bool spare;          // ... and one more owned but not placed
    int32_t tapped;      // the place tapped in the fight; -1 for the edit button
    std::string next;
    bool popupShown;
};

TEST_F(PresenterEditModeTest, TheEditButtonAndAcceptedPlaceTapsOpenEnhancementAndItsOkGoesBackToTheFight) {
    const OpenCase cases[] = {
        {"the edit button", -1, false, -1, "enhanceState", false},
        {"the hero's place", -1, false, HeroPlace, "enhanceState", false},
        {"a placed minion's place", 2, false, 2, "enhanceState", true},
        // Edit mode opens over the place; a second tap there opens the panel.
        {"an empty place with a minion to put there", -1, true, 3, "enhanceState", false},
        {"an empty place with every owned minion placed", 2, false, 3, "playState", false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        if (c.placedSlot >= 0) Owned("placed", c.placedSlot);
        if (c.spare) Owned("spare");
        BuildAt(1, 2);
        ASSERT_TRUE(RunUntilState("playState", 2));
        Settle();
        if (c.tapped < 0) Tap(ui->_editModeButton.Get()->GetObject());
        else TapPlace(c.tapped);
        harness->Step(2);
        EXPECT_EQ(State(), c.next);
        EXPECT_FALSE(Panel().IsOpen());
        EXPECT_EQ(Popup().GetObject().ActiveSelf(), c.popupShown);
        if (c.next != "enhanceState") {
            EXPECT_FALSE(View().IsPause());
            continue;
        }
        EXPECT_TRUE(Enhance().GetObject().ActiveSelf());
        EXPECT_TRUE(View().IsPause());
        EXPECT_TRUE(P().Pause().IsHeld(TDP::PauseReason::EditMode));
        Settle();  // the HUD slides away from edit mode's OK
        Tap(Enhance().okButton.Get()->GetObject());
        EXPECT_EQ(State(), "playState");
        EXPECT_FALSE(Enhance().GetObject().ActiveSelf());
        EXPECT_FALSE(CircleShown());
        harness->Step(2);
        EXPECT_FALSE(View().IsPause()) << P().Pause().ToString();
    }
}

// ---- relocation

TEST_F(PresenterEditModeTest, RelocationPlacesFromThePanelRefusesAMinionAlreadyOnTheFieldAndRemoves) {
    LvEntityPtr placed = Owned("placed", 0);
    LvEntityPtr spare = Owned("spare");
    BuildAt(1, 1);
    ASSERT_EQ(State(), "relocationState");
    ASSERT_TRUE(Relocation().GetObject().ActiveSelf());
    const size_t defenders = View().DefenderAgents().size();

    TapPlace(2);
    ASSERT_TRUE(Panel().IsOpen());
    harness->Step(2);
    // The minion on place 0 cannot stand on two places: a banner, and the panel stays.
    Tap(*CellOf("placed"));
    harness->Step();
    ASSERT_NE(ui->messageBanner.Get(), nullptr);
    EXPECT_EQ(ui->messageBanner->text->GetText(), "This minion is already placed!");
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[2], nullptr);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->ownId, "placed");
    EXPECT_TRUE(Panel().IsOpen());

    Tap(*CellOf("spare"));
    harness->Step(2);
    EXPECT_FALSE(Panel().IsOpen());
    ASSERT_NE(SaveData::Team::PlaceMinionList()[2], nullptr);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[2]->ownId, "spare");
    EXPECT_EQ(View().DefenderAgents().size(), defenders + 1);
    EXPECT_TRUE(CircleShown());  // the new minion's reach

    UI::TargetButton* zero = Relocation().targetButtonGroup->AllTargetButtons()[0].Get();
    Tap(zero->removeButton.Get()->GetObject());
    harness->Step(2);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0], nullptr);
    EXPECT_EQ(View().DefenderAgents().size(), defenders);

    Tap(Relocation().okButton.Get()->GetObject());
    EXPECT_EQ(State(), "playState");
    EXPECT_FALSE(Relocation().GetObject().ActiveSelf());
}

// ---- a team-screen visit from edit mode

TEST_F(PresenterEditModeTest, AfterATeamVisitEditModeShowsTheSavedLevelsAndTheBattleWaitsForItsOk) {
    engine::Engine& engine = harness->Engine();
    W::RegisterWorldScene(engine);
    engine.RegisterScene("TeamUI", [](engine::Scene&) { engine::Object::Create("TeamStandIn"); });
    SaveData::SetQuestStage(2);
    SaveData::SetUserResource(Pellmora::UserResourceType::Coin, 100000);
    SaveData::SetUserResource(Pellmora::UserResourceType::CharacterExp, 100000);
    engine.LoadSceneImmediate("World");
    auto* presenter = engine::Find("TowerDefensePresenter")->GetComponent<TDP::TowerDefensePresenter>();
    objects.presenter = presenter;
    ASSERT_TRUE(RunUntilState("playState", 10));
    Settle();

    // The hero's place opens edit mode on the hero and the team screen over the world.
    TapPlace(HeroPlace);
    ASSERT_EQ(State(), "enhanceState");
    ASSERT_TRUE(harness->RunUntil([&] { return engine.GetSceneByName("TeamUI") != nullptr; }, 600));
    EXPECT_TRUE(View().IsPause());
    SaveData::Team::SetHeroLv(6);  // levelled up over there

    Pellmora::SceneManager::UnloadAdditiveScene(SceneID::TeamUI);
    ASSERT_TRUE(harness->RunUntil([&] { return engine.GetSceneByName("TeamUI") == nullptr; }, 600));
    harness->Step(3);
    // Still in edit mode, paused, and its hero card reads the saved level.
    EXPECT_EQ(State(), "enhanceState");
    EXPECT_TRUE(View().IsPause()) << P().Pause().ToString();
    UI::EditModeEnhanceUI* mode = engine::Find("EnhanceMode")->GetComponent<UI::EditModeEnhanceUI>();
    ASSERT_NE(mode, nullptr);
    UI::TargetButton* hero = mode->targetButtonGroup->HeroTargetButton();
    EXPECT_EQ(hero->levelText->GetText(), "6");
    EXPECT_EQ(hero->Entity()->lv, 6);
    // A level-up now starts from the saved level.
    Tap(hero->levelUpButton.Get()->GetObject());
    EXPECT_EQ(SaveData::Team::HeroLv(), 7);

    Tap(mode->okButton.Get()->GetObject());
    EXPECT_EQ(State(), "playState");
    harness->Step(2);
    EXPECT_FALSE(View().IsPause()) << P().Pause().ToString();
}

}  // namespace
}  // namespace worldtest
