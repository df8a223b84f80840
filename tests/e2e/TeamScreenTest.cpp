// The team screen as a player uses it, through pointer input at the controls on screen only:
// from the world's achievement list to the hero, levelled by holding the button; an item
// levelled by a tap, equipped and taken off; from the world's Team button to the minions, three rank-1 archers
// merged into one of rank 2 with its result screen; the merged archer placed on a defender
// place; and back in the world, the battle's defenders are the team as it was left. Each level
// and merge counts one step of its achievement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "GameDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "progression/AchievementUtility.h"
#include "team/TeamSceneBehaviour.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace {

using namespace Pellmora;
using Pellmora::Team::TeamSceneBehaviour;
using Pellmora::World::TowerDefense::Presentation::TowerDefenseView;

constexpr uint64_t Archer = 200002;
constexpr uint64_t Ring = 320001;

class TeamScreenE2E : public ::testing::Test {
protected:
    e2e::GameDriver game{31};

    TeamSceneBehaviour* Scene() { return game.FindComponent<TeamSceneBehaviour>("TeamScene"); }
    Team::UIFacadeTeamBehaviour& Facade() { return *Scene()->uiFacade.Get(); }
    static int Count(AchievementType type) { return AchievementUtility::GetCount(AchievementCategory::Main, type); }
    bool Shows(const char* view) {
        return game.RunUntil([&] { return game.Find(view) != nullptr; }, 5);
    }
    // Taps one cell of a list: the one showing the unit with that own id.
    template <class Cells>
    bool TapCell(const Cells& cells, const std::string& ownId) {
        for (const auto& cell : cells)
            if (cell && cell->EntityData && cell->EntityData->ownId == ownId) return game.TapObject(cell->GetObject());
        return false;
    }
    // The achievement list's "Level up your hero" row leads to the hero screen. The HUD slides
    // in as the battle gets ready; a tap waits until it stands still.
    void OpenHeroScreenFromQuests() {
        game.RunSeconds(1.5);
        ASSERT_TRUE(game.TapWhenReady("AchievementButton", 10)) << game.LastProblem();
        ASSERT_TRUE(game.RunUntil([&] { return game.Find("GoButton") != nullptr; }, 5)) << game.VisibleTexts();
        engine::Object* heroRowGo = nullptr;
        for (engine::Object* go : game.FindAll("GoButton")) {
            engine::Object* text = go->Parent() ? go->Parent()->FindChild("Text") : nullptr;
            auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
            if (label && label->GetText().rfind("Level up your hero", 0) == 0) heroRowGo = go;
        }
        ASSERT_NE(heroRowGo, nullptr) << game.VisibleTexts();
        ASSERT_TRUE(game.TapObject(*heroRowGo)) << game.LastProblem();
        ASSERT_TRUE(game.WaitForScene("TeamUI", 5));
        ASSERT_TRUE(Shows("HeroDetail")) << game.VisibleTexts();
        game.RunSeconds(0.5);
    }
    // A list longer than its view: its last cell is out of reach until the list is dragged to
    // it, then its first until dragged back; each tap opens the unit's dialog with its level.
    // The list is built again around a dialog, so cells are taken by their place in it and
    // read before the tap.
    template <class Cells>
    void ReachBothEndsByDragging(const Cells& cells, const char* scroll, const std::string& dialog, const char* below) {
        engine::Object* list = game.Find(scroll);
        ASSERT_NE(list, nullptr);
        engine::ui::UpdateLayout();
        const engine::Rect view = list->GetComponent<engine::RectTransform>()->WorldRect();
        auto inView = [&](const auto& cell) { return view.Contains(engine::ui::ScreenCenterOf(cell->GetObject())); };
        ASSERT_FALSE(cells.empty());
        ASSERT_TRUE(inView(cells.front()));
        ASSERT_FALSE(inView(cells.back())) << "the list is not longer than its view";
        EXPECT_FALSE(game.TapObject(cells.back()->GetObject())) << "a cell outside the view took a touch";
        auto opensItsDialog = [&](bool last) {
            const auto& cell = last ? cells.back() : cells.front();
            const std::string lv = std::to_string(cell->EntityData->lv);
            ASSERT_TRUE(game.ScrollIntoView(cell->GetObject())) << game.LastProblem();
            EXPECT_TRUE(inView(cell));
            EXPECT_FALSE(inView(last ? cells.front() : cells.back())) << "the list is not long enough to test";
            ASSERT_TRUE(game.TapObject(cell->GetObject())) << game.LastProblem();
            EXPECT_TRUE(Shows(dialog.c_str()));
            game.RunSeconds(0.4);
            EXPECT_EQ(game.TextOf(dialog + "/Panel/Lv"), lv);
            EXPECT_TRUE(game.TapWhenReady(dialog + "/Panel/ButtonBack", 3)) << game.LastProblem();
            EXPECT_TRUE(game.RunUntil([&] { return !game.Find(dialog) && game.Find(below); }, 5));
            game.RunSeconds(0.3);
        };
        opensItsDialog(true);
        ASSERT_FALSE(inView(cells.front())) << "the list went back to its start by itself";
        opensItsDialog(false);
    }
    const World::TowerDefense::Presentation::DefenderAgent* Defender(uint64_t id) {
        auto* view = game.FindComponent<TowerDefenseView>("TowerDefense");
        if (!view) return nullptr;
        for (const auto* agent : view->DefenderAgents())
            if (agent && agent->Id() == id && agent->GetObject().ActiveInHierarchy()) return agent;
        return nullptr;
    }
};

TEST_F(TeamScreenE2E, LevelEquipMergeAndPlaceThroughTheControls) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 20)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    // What a few chests and waves would have brought.
    SaveData::SetUserResource(UserResourceType::Coin, 5000);
    SaveData::SetUserResource(UserResourceType::CharacterExp, 5000);
    SaveData::SetUserResource(UserResourceType::EquipExp, 5000);
    for (const char* id : {"a1", "a2", "a3"})
        SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>(id, Archer, 1, 1));
    SaveData::Team::AddPossessionEquip(std::make_shared<SaveData::LvEntity>("ring", Ring, 1, 1));
    const int heroLv = SaveData::Team::HeroLv();
    ASSERT_EQ(heroLv, 1);

    OpenHeroScreenFromQuests();
    if (HasFatalFailure()) return;

    // Holding LEVEL UP: a level after 0.675 s, then one every 0.25 s, each paid from the
    // hero's cost table.
    auto& masters = MasterManager::Instance();
    std::shared_ptr<const CostMaster> costs;
    ASSERT_TRUE(masters.TryGetHeroCostMaster(costs));
    const int coinsBefore = SaveData::GetUserResource(UserResourceType::Coin);
    const int expBefore = SaveData::GetUserResource(UserResourceType::CharacterExp);
    const int heroUpgrades = Count(AchievementType::HeroUpgrade);
    ASSERT_TRUE(game.Hold("HeroDetail/StatusGroup/LevelUpButton", 0.675 + 0.25 * 3 + 0.1)) << game.LastProblem();
    game.Step(2);
    EXPECT_EQ(SaveData::Team::HeroLv(), heroLv + 4);
    int coins = 0, exp = 0;
    for (int lv = heroLv; lv < heroLv + 4; ++lv) {
        coins += costs->GetDataByLv(lv)->costs[0].price;
        exp += costs->GetDataByLv(lv)->costs[1].price;
    }
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), coinsBefore - coins);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), expBefore - exp);
    EXPECT_EQ(game.TextOf("HeroDetail/StatusGroup/Lv"), std::to_string(heroLv + 4));
    EXPECT_EQ(Count(AchievementType::HeroUpgrade), heroUpgrades + 4);

    // The ring from the list gains a level by a tap, goes on, then comes off again.
    ASSERT_TRUE(TapCell(Facade().HeroDetail->EquipItemList->EquipIconList(), "ring")) << game.LastProblem();
    game.RunSeconds(0.4);  // the dialog opens
    const int equipUpgrades = Count(AchievementType::EquipUpgrade);
    ASSERT_TRUE(game.TapWhenReady("EquipDialog/Panel/LevelUpButton", 3)) << game.LastProblem();
    game.Step(2);
    const auto ring = [] {
        for (const auto& e : SaveData::Team::PossessionEquipList())
            if (e->ownId == "ring") return e;
        return SaveData::LvEntityPtr();
    };
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->lv, 2) << game.VisibleTexts();
    EXPECT_EQ(game.TextOf("EquipDialog/Panel/Lv"), "2");
    EXPECT_EQ(Count(AchievementType::EquipUpgrade), equipUpgrades + 1);
    ASSERT_TRUE(game.TapWhenReady("EquipDialog/Panel/ButtonAttach", 3)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return SaveData::Team::EquipSlot()[2] != nullptr; }, 2));
    EXPECT_EQ(SaveData::Team::EquipSlot()[2]->ownId, "ring");
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapObject(Facade().HeroDetail->EquipSlotIcons[2]->GetObject())) << game.LastProblem();
    game.RunSeconds(0.4);
    ASSERT_TRUE(game.TapWhenReady("EquipDialog/Panel/ButtonDetach", 3)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return SaveData::Team::EquipSlot()[2] == nullptr; }, 2));
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapWhenReady("HeroDetail/ButtonBack", 3)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5));

    // The world's Team button leads to the minions.
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("TeamUI", 5));
    ASSERT_TRUE(Shows("MinionEdit")) << game.VisibleTexts();
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapWhenReady("MinionEdit/MergeButton", 3)) << game.LastProblem();
    ASSERT_TRUE(Shows("MinionMerge"));
    game.RunSeconds(0.3);
    for (const char* id : {"a1", "a2", "a3"}) {
        ASSERT_TRUE(TapCell(Facade().MinionMerge->MinionItemList->MinionList(), id)) << id << ": " << game.LastProblem();
        game.Step(2);
    }
    const int minionMerges = Count(AchievementType::MinionMerge);
    ASSERT_TRUE(game.TapWhenReady("MinionMerge/ButtonMerge", 2)) << game.LastProblem();
    ASSERT_TRUE(Shows("MinionMergeResult"));
    std::vector<std::string> archers;
    for (const auto& m : SaveData::Team::PossessionMinionList())
        if (m->id == Archer) archers.push_back(m->ownId + ":" + std::to_string(m->rank));
    EXPECT_EQ(archers, std::vector<std::string>{"a1:2"});
    EXPECT_EQ(Count(AchievementType::MinionMerge), minionMerges + 1);
    EXPECT_EQ(game.TextOf("MinionMergeResult/Names/Name1"), "Puffcap Archer");
    // Once the clip has played, a tap anywhere returns.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("MinionMergeResult/TapToReturn") != nullptr; }, 5));
    engine::ui::UpdateLayout();
    game.TapAt(engine::ui::ScreenCenterOf(*game.Find("MinionMergeResult/TapToReturn")));
    ASSERT_TRUE(Shows("MinionMerge"));
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapWhenReady("MinionMerge/ButtonBack", 3)) << game.LastProblem();
    ASSERT_TRUE(Shows("MinionEdit"));
    game.RunSeconds(0.3);

    // The rank-2 archer joins the defenders at the first empty place.
    ASSERT_TRUE(TapCell(Facade().MinionEdit->PossessionMinionsList->MinionList(), "a1")) << game.LastProblem();
    game.RunSeconds(0.4);
    ASSERT_TRUE(game.TapWhenReady("MinionDialog/Panel/ButtonAttach", 3)) << game.LastProblem();
    auto merged = [] {
        for (const auto& m : SaveData::Team::PossessionMinionList())
            if (m->ownId == "a1") return m;
        return SaveData::LvEntityPtr();
    };
    ASSERT_TRUE(game.RunUntil([&] { return SaveData::Team::GetPlaceIndex(merged()) >= 0; }, 3));
    ASSERT_TRUE(Shows("MinionEdit"));
    game.RunSeconds(0.3);
    ASSERT_TRUE(game.TapWhenReady("MinionEdit/ButtonBack", 3)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5));

    // The battle fights with the team as it was left.
    ASSERT_TRUE(game.RunUntil([&] { return Defender(Archer) != nullptr; }, 5)) << "the archer never took its place";
    const auto archer = MinionStatus::CreateByEntity(merged());
    EXPECT_EQ(Defender(Archer)->Entity().DefaultStatus().atk, archer->MaxAtk());
    const auto hero = HeroStatus::Create();
    ASSERT_NE(Defender(OffsetID::HeroId), nullptr);
    EXPECT_EQ(Defender(OffsetID::HeroId)->Entity().DefaultStatus().atk, hero->MaxAtk());
}

// Cells outside a long list are reached by dragging it with the pointer: the minion list
// (a grid that scrolls up and down) and the hero's item list (a row that scrolls sideways).
TEST_F(TeamScreenE2E, CellsOutsideALongMinionListAreReachedByDraggingIt) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 20)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    for (int i = 1; i <= 24; ++i)
        SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>(fmt::format("m{}", i), Archer, i, 1));
    game.RunSeconds(1.5);
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("TeamUI", 5));
    ASSERT_TRUE(Shows("MinionEdit")) << game.VisibleTexts();
    game.RunSeconds(0.3);
    ReachBothEndsByDragging(Facade().MinionEdit->PossessionMinionsList->MinionList(), "MinionEdit/ListPanel/Scroll", "MinionDialog",
                            "MinionEdit");
}

TEST_F(TeamScreenE2E, CellsOutsideALongItemListAreReachedByDraggingIt) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 20)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    for (int i = 1; i <= 12; ++i)
        SaveData::Team::AddPossessionEquip(std::make_shared<SaveData::LvEntity>(fmt::format("r{}", i), Ring, i, 1));
    OpenHeroScreenFromQuests();
    if (HasFatalFailure()) return;
    ReachBothEndsByDragging(Facade().HeroDetail->EquipItemList->EquipIconList(), "HeroDetail/EquipList/Scroll", "EquipDialog",
                            "HeroDetail");
}

}  // namespace
