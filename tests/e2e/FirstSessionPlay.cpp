#include "FirstSessionPlay.h"

#include <fmt/format.h>

#include <cstdlib>

#include "BattleTouch.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace e2e {

using Pellmora::TutorialId;
using Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;
namespace SaveData = Pellmora::SaveData;
namespace Tutorial = Pellmora::SaveData::Tutorial;

namespace {
const engine::Vec2 Centre{270, 480};
}

TowerDefensePresenter* FirstSessionPlay::Presenter() const {
    return game_.FindComponent<TowerDefensePresenter>("TowerDefensePresenter");
}

void FirstSessionPlay::WaitForStep(TutorialId id, double seconds) {
    const bool reached = game_.RunUntil(
        [&] {
            if (TowerDefensePresenter* p = Presenter(); p && p->CurrentStateName() == "defeatState") sawDefeat_ = true;
            return Tutorial::IsNext(id) || (sawDefeat_ && !allowDefeat_);
        },
        seconds);
    ASSERT_FALSE(sawDefeat_ && !allowDefeat_) << "the battle was lost on the way to " << Pellmora::TutorialIdExtension::ToName(id)
                                              << "; on screen: " << game_.VisibleTexts();
    ASSERT_TRUE(reached) << "waited for " << Pellmora::TutorialIdExtension::ToName(id) << ", the tutorial is at "
                         << Pellmora::TutorialIdExtension::ToName(Tutorial::NextTutorialId()) << "; on screen: " << game_.VisibleTexts();
}

void FirstSessionPlay::TapWhenReady(const std::string& control, double seconds) {
    ASSERT_TRUE(game_.TapWhenReady(control, seconds)) << game_.LastProblem();
}

void FirstSessionPlay::Shot(const std::string& name) {
    const char* dir = std::getenv("PELLMORA_E2E_SHOTS");
    if (!dir) return;
    const std::string path = fmt::format("{}/{}{:02}_{}.png", dir, shotPrefix_, ++shotCount_, name);
    EXPECT_TRUE(game_.Screenshot(path)) << game_.LastProblem();
}

void FirstSessionPlay::PullTheFirstSword() {
    game_.Boot();
    game_.RunSeconds(1);
    Shot("splash");
    // The splash and the opening movie lead into the first pull.
    ASSERT_TRUE(game_.RunUntil([&] { return game_.ActiveSceneName() == "OpeningMovie"; }, 60)) << game_.LastProblem();
    game_.RunSeconds(2);
    Shot("opening");
    ASSERT_TRUE(game_.WaitForScene("PullSword", 60)) << game_.LastProblem();
    int n = 0;
    for (TutorialId step : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        ASSERT_NO_FATAL_FAILURE(WaitForStep(step, 10));
        game_.RunSeconds(1.5);
        Shot(fmt::format("sword_pull_{}", ++n));
        game_.TapAt(Centre);
    }
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldEscapingPeople, 10));
    ASSERT_TRUE(game_.RunUntil([&] { return game_.IsTappable("TapArea"); }, 10)) << game_.VisibleTexts();
    Shot("pull_start");
    ASSERT_TRUE(game_.Tap("TapArea")) << game_.LastProblem();
    // Pulled out by holding on.
    game_.PressAt(Centre);
    game_.RunSeconds(1);
    Shot("pulling");
    const bool pulled = game_.RunUntil([&] { return game_.IsTappable("NextButton"); }, 20);
    game_.ReleaseAt(Centre);
    ASSERT_TRUE(pulled) << game_.VisibleTexts();
    game_.RunSeconds(1);
    Shot("pull_result");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("NextButton"));
    ASSERT_TRUE(game_.WaitForScene("World", 10)) << game_.LastProblem();
}

void FirstSessionPlay::PlaceTheFirstMinionAndFight() {
    // The opening: the villagers flee, the hero runs in, the first raider comes and stops.
    ASSERT_TRUE(game_.RunUntil([&] { return Presenter() && Presenter()->IsReady(); }, 30));
    game_.RunSeconds(3);
    Shot("escaping_people");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldComingFirstEnemy, 30));
    game_.RunSeconds(1.5);
    Shot("coming_first_enemy");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldAboutTowerDefense, 30));
    game_.RunSeconds(2);
    Shot("about_tower_defense");
    game_.TapAt({270, 600});
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton1, 3));
    game_.RunSeconds(1);
    Shot("tap_to_edit_button_1");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EditModeButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldRelocateMode, 3));
    game_.RunSeconds(2);
    Shot("relocate_mode");
    ASSERT_NE(game_.Find("EnhanceMode"), nullptr);
    ASSERT_TRUE(Presenter()->towerDefenseView->IsPause());

    // The starting minion goes on place 4, the only place the tutorial lets through.
    engine::Vec2 elsewhere;
    ASSERT_TRUE(DefenderPlaceOnScreen(game_, 2, elsewhere));
    game_.TapAt(elsewhere);
    game_.Step(3);
    EXPECT_TRUE(MinionPanelCells(game_).empty()) << "a place the tutorial keeps shut opened the panel";
    ASSERT_TRUE(TapDefenderPlace(game_, 4)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdMinionSelectFirst, 3));
    ASSERT_TRUE(game_.RunUntil([&] { return MinionPanelCells(game_).size() == 1; }, 3)) << game_.VisibleTexts();
    game_.RunSeconds(2);
    Shot("minion_select_first");
    ASSERT_TRUE(TapMinionPanelCell(game_, 0)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToOkButton, 3));
    ASSERT_NE(SaveData::Team::PlaceMinionList()[4], nullptr);
    EXPECT_EQ(Presenter()->towerDefenseView->DefenderAgents().size(), 2u);
    game_.RunSeconds(1);
    Shot("tap_to_ok_button");

    // OK: the raider walks on and falls to the hero and the minion.
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldLetsDefeatFirstEnemy, 3));
    EXPECT_EQ(game_.Find("EnhanceMode"), nullptr);
    EXPECT_FALSE(game_.IsTappable("EditModeButton"));
    game_.RunSeconds(1.5);
    Shot("lets_defeat_first_enemy");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton2, 60));
}

void FirstSessionPlay::LevelUpTheMinion() {
    game_.RunSeconds(1);
    Shot("tap_to_edit_button_2");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EditModeButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToUpgradeButton, 3));
    game_.RunSeconds(2);
    Shot("tap_to_upgrade_button");
    const int32_t coins = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    ASSERT_NO_FATAL_FAILURE(TapWhenReady(LevelUpButtonPath(4)));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToUpgradeOkButton, 3));
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[4]->lv, 2);
    EXPECT_LT(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
    game_.RunSeconds(1);
    Shot("tap_to_upgrade_ok_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldLetsDefeat3Enemies, 3));
}

void FirstSessionPlay::FightTheThreeRaiders(double seconds) {
    ASSERT_TRUE(game_.RunUntil([&] { return Presenter()->towerDefenseView->AttackerAgents().size() == 3; }, 30));
    game_.RunSeconds(2);
    Shot("lets_defeat_3_enemies");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToStoreButton, seconds));
    EXPECT_EQ(SaveData::QuestStage(), 1);  // the tutorial's waves keep the position
}

void FirstSessionPlay::SummonAndPlaceTheSecondMinion() {
    game_.RunSeconds(1);
    Shot("tap_to_store_button");
    // The shop's free summon, then back to the world.
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("ShopButton"));
    ASSERT_TRUE(game_.WaitForScene("Shop", 10)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdShopTapToMinionGachaSolo, 5));
    game_.RunSeconds(1.5);
    Shot("shop_tap_to_minion_gacha_solo");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("Minion1Button"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdShopTapToBackButton, 10));
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 2u);
    // The summoned card shows until the screen is tapped.
    ASSERT_TRUE(game_.RunUntil([&] { return game_.Find("TapToContinue") != nullptr; }, 10)) << game_.VisibleTexts();
    game_.RunSeconds(1);
    game_.TapAt(Centre);
    game_.RunSeconds(1.5);
    Shot("shop_tap_to_back_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("BackButton", 20));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton3, 10));
    ASSERT_TRUE(game_.RunUntil([&] { return !game_.IsSceneLoaded("Shop"); }, 10));
    game_.RunSeconds(1);
    Shot("tap_to_edit_button_3");

    // The summoned minion goes on place 1.
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EditModeButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToLayoutAgainButton, 3));
    game_.RunSeconds(2);
    Shot("tap_to_layout_again_button");
    ASSERT_TRUE(TapDefenderPlace(game_, 1)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdMinionSelectGotByGacha, 3));
    ASSERT_TRUE(game_.RunUntil([&] { return MinionPanelCells(game_).size() == 2; }, 3)) << game_.VisibleTexts();
    game_.RunSeconds(1.5);
    Shot("minion_select_got_by_gacha");
    ASSERT_TRUE(TapMinionPanelCell(game_, 1)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEndLayoutAgainButton, 3));
    ASSERT_NE(SaveData::Team::PlaceMinionList()[1], nullptr);
    game_.RunSeconds(1);
    Shot("tap_to_end_layout_again_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::None, 3));
    game_.RunSeconds(1);
    Shot("tutorial_over");
}

}  // namespace e2e
