// A new player's first session, played through pointer input only: a fresh install runs the
// splash and the opening movie, pulls the first sword with the pull-sword tutorial, then plays
// all twenty steps of the first battle's tutorial (the starting minion on place 4, a level-up,
// the shop's free summon, the summoned minion on place 1) until the whole HUD is back and the
// battle runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleTouch.h"
#include "GameDriver.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "sdk/FakeServices.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace {

using Pellmora::TutorialId;
namespace SaveData = Pellmora::SaveData;
namespace Tutorial = Pellmora::SaveData::Tutorial;

class FirstSession : public ::testing::Test {
protected:
    FirstSession() : game(2024, 1.f / 30.f) {}

    bool StepIs(TutorialId id) const { return Tutorial::IsNext(id); }
    // Waits for the tutorial to reach a step, saying where it stood if it never did.
    void WaitForStep(TutorialId id, double seconds) {
        ASSERT_TRUE(game.RunUntil([&] { return StepIs(id); }, seconds))
            << "waited for " << Pellmora::TutorialIdExtension::ToName(id) << ", the tutorial is at "
            << Pellmora::TutorialIdExtension::ToName(Tutorial::NextTutorialId()) << "; on screen: " << game.VisibleTexts();
    }
    void TapWhenReady(const char* control, double seconds = 10) {
        ASSERT_TRUE(game.TapWhenReady(control, seconds)) << game.LastProblem();
    }
    // With PELLMORA_E2E_SHOTS set to a folder, a frame of the session is kept there as name.png.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("PELLMORA_E2E_SHOTS")) {
            EXPECT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png")) << game.LastProblem();
        }
    }
    Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter& Presenter() {
        using Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;
        auto* p = game.FindComponent<TowerDefensePresenter>("TowerDefensePresenter");
        EXPECT_NE(p, nullptr);
        return *p;
    }

    e2e::GameDriver game;
};

TEST_F(FirstSession, ANewPlayerPlaysThroughTheFirstBattlesTutorialByTouch) {
    game.Boot();
    sdk::FakeServices fakes = sdk::FakeServices::Install();

    // The splash and the opening movie lead into the first pull.
    ASSERT_TRUE(game.WaitForScene("PullSword", 60)) << game.LastProblem();
    for (TutorialId step : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        WaitForStep(step, 10);
        game.Step(2);
        game.TapAt({270, 480});
    }
    WaitForStep(TutorialId::TdWorldEscapingPeople, 10);
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("TapArea"); }, 10)) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("TapArea")) << game.LastProblem();
    // Pulled out by holding on.
    game.PressAt({270, 480});
    const bool pulled = game.RunUntil([&] { return game.IsTappable("NextButton"); }, 20);
    game.ReleaseAt({270, 480});
    ASSERT_TRUE(pulled) << game.VisibleTexts();
    TapWhenReady("NextButton");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();

    // The opening: the villagers flee, the hero runs in, the first raider comes and stops.
    WaitForStep(TutorialId::TdWorldAboutTowerDefense, 30);
    game.RunSeconds(2);
    Shot("tutorial_about");
    game.TapAt({270, 600});
    WaitForStep(TutorialId::TdWorldTapToEditButton1, 3);
    TapWhenReady("EditModeButton");
    WaitForStep(TutorialId::TdWorldRelocateMode, 3);
    game.RunSeconds(2);
    Shot("tutorial_place_4");
    ASSERT_NE(game.Find("EnhanceMode"), nullptr);
    ASSERT_TRUE(Presenter().towerDefenseView->IsPause());

    // The starting minion goes on place 4, the only place the tutorial lets through.
    engine::Vec2 elsewhere;
    ASSERT_TRUE(e2e::DefenderPlaceOnScreen(game, 2, elsewhere));
    game.TapAt(elsewhere);
    game.Step(3);
    EXPECT_TRUE(e2e::MinionPanelCells(game).empty()) << "a place the tutorial keeps shut opened the panel";
    ASSERT_TRUE(e2e::TapDefenderPlace(game, 4)) << game.LastProblem();
    WaitForStep(TutorialId::TdMinionSelectFirst, 3);
    ASSERT_TRUE(game.RunUntil([&] { return e2e::MinionPanelCells(game).size() == 1; }, 3)) << game.VisibleTexts();
    game.RunSeconds(2);
    Shot("tutorial_panel");
    ASSERT_TRUE(e2e::TapMinionPanelCell(game, 0)) << game.LastProblem();
    WaitForStep(TutorialId::TdWorldTapToOkButton, 3);
    ASSERT_NE(SaveData::Team::PlaceMinionList()[4], nullptr);
    EXPECT_EQ(Presenter().towerDefenseView->DefenderAgents().size(), 2u);

    // OK: the raider walks on and falls to the hero and the minion.
    TapWhenReady("EnhanceMode/OkButton");
    WaitForStep(TutorialId::TdWorldLetsDefeatFirstEnemy, 3);
    EXPECT_EQ(game.Find("EnhanceMode"), nullptr);
    EXPECT_FALSE(game.IsTappable("EditModeButton"));
    WaitForStep(TutorialId::TdWorldTapToEditButton2, 60);

    // A level-up of the minion in edit mode.
    TapWhenReady("EditModeButton");
    WaitForStep(TutorialId::TdWorldTapToUpgradeButton, 3);
    game.RunSeconds(2);
    Shot("tutorial_level_up");
    const int32_t coins = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    TapWhenReady(e2e::LevelUpButtonPath(4).c_str());
    WaitForStep(TutorialId::TdWorldTapToUpgradeOkButton, 3);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[4]->lv, 2);
    EXPECT_LT(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
    TapWhenReady("EnhanceMode/OkButton");
    WaitForStep(TutorialId::TdWorldLetsDefeat3Enemies, 3);
    ASSERT_TRUE(game.RunUntil([&] { return Presenter().towerDefenseView->AttackerAgents().size() == 3; }, 30));
    WaitForStep(TutorialId::TdWorldTapToStoreButton, 90);
    EXPECT_EQ(SaveData::QuestStage(), 1);  // the tutorial's waves keep the position

    // The shop's free summon, then back to the world.
    TapWhenReady("ShopButton");
    ASSERT_TRUE(game.WaitForScene("Shop", 10)) << game.LastProblem();
    WaitForStep(TutorialId::TdShopTapToMinionGachaSolo, 5);
    TapWhenReady("Minion1Button");
    WaitForStep(TutorialId::TdShopTapToBackButton, 10);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 2u);
    // The summoned card shows until the screen is tapped.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("TapToContinue") != nullptr; }, 10)) << game.VisibleTexts();
    game.RunSeconds(1);
    game.TapAt({270, 480});
    TapWhenReady("BackButton", 20);
    WaitForStep(TutorialId::TdWorldTapToEditButton3, 10);
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("Shop"); }, 10));

    // The summoned minion goes on place 1.
    TapWhenReady("EditModeButton");
    WaitForStep(TutorialId::TdWorldTapToLayoutAgainButton, 3);
    game.RunSeconds(2);
    Shot("tutorial_place_1");
    ASSERT_TRUE(e2e::TapDefenderPlace(game, 1)) << game.LastProblem();
    WaitForStep(TutorialId::TdMinionSelectGotByGacha, 3);
    ASSERT_TRUE(game.RunUntil([&] { return e2e::MinionPanelCells(game).size() == 2; }, 3)) << game.VisibleTexts();
    game.Step(2);
    ASSERT_TRUE(e2e::TapMinionPanelCell(game, 1)) << game.LastProblem();
    WaitForStep(TutorialId::TdWorldTapToEndLayoutAgainButton, 3);
    ASSERT_NE(SaveData::Team::PlaceMinionList()[1], nullptr);
    TapWhenReady("EnhanceMode/OkButton");
    WaitForStep(TutorialId::None, 3);

    // The tutorial is over: the whole HUD, and the battle runs.
    for (const char* control : {"ShopButton", "TeamButton", "EditModeButton"})
        EXPECT_TRUE(game.RunUntil([&] { return game.IsTappable(control); }, 3)) << control;
    EXPECT_FALSE(Presenter().towerDefenseView->IsPause()) << Presenter().Pause().ToString();
    EXPECT_EQ(Presenter().towerDefenseView->DefenderAgents().size(), 3u);
}

}  // namespace
