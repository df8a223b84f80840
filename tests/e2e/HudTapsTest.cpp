// Quick taps on the world's HUD as a player makes them: the bar and the left column slide back
// in when edit mode closes, and a tap aimed at a button's place while they slide must find it
// there (the Team button right after the hero's screen, three quick taps on Quests).
#include <gtest/gtest.h>

#include "BattleTouch.h"
#include "GameDriver.h"
#include "engine/ui/EventSystem.h"
#include "sdk/FakeServices.h"
#include "world/towerdefense/ui/EditModeUI.h"

namespace {

class HudTaps : public ::testing::Test {
protected:
    HudTaps() : game(5, 1.f / 60.f) {}

    // The world at its first wave, the wave begun, the HUD in place.
    void StartTheBattle() {
        game.Boot("World");
        ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
        game.RunSeconds(2);
    }
    engine::Vec2 PlaceOf(const char* control) {
        engine::ui::UpdateLayout();
        engine::Object* o = game.Find(control);
        EXPECT_NE(o, nullptr) << control;
        return o ? engine::ui::ScreenCenterOf(*o) : engine::Vec2{};
    }

    e2e::GameDriver game;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

TEST_F(HudTaps, TheTeamButtonTakesATapAtItsPlaceRightAfterTheHerosScreen) {
    ASSERT_NO_FATAL_FAILURE(StartTheBattle());
    const engine::Vec2 team = PlaceOf("TeamButton");
    // The hero's screen, from a tap on the hero, and back to edit mode.
    ASSERT_TRUE(e2e::TapDefenderPlace(game, Pellmora::World::TowerDefense::UI::EditModeUI::HeroPlaceIndex)) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("TeamUI", 3));
    ASSERT_TRUE(game.TapWhenReady("HeroDetail/ButtonBack", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 10));
    ASSERT_TRUE(game.TapWhenReady("EnhanceMode/OkButton", 5)) << game.LastProblem();
    // At once, where the button is at rest: the bar is still on its way up.
    game.QuickTapAt(team);
    EXPECT_TRUE(game.WaitForScene("TeamUI", 3)) << "the Team button refused the tap";
}

TEST_F(HudTaps, ThreeQuickTapsOnQuestsAsEditModeClosesOpenTheQuests) {
    ASSERT_NO_FATAL_FAILURE(StartTheBattle());
    const engine::Vec2 quests = PlaceOf("AchievementButton");
    ASSERT_TRUE(game.TapWhenReady("EditModeButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("EnhanceMode/OkButton", 5)) << game.LastProblem();
    for (int i = 0; i < 3; ++i) {
        game.QuickTapAt(quests);
        game.Step(2);
    }
    game.RunSeconds(1);
    EXPECT_EQ(game.FindAll("AchievementDialog").size(), 1u) << game.VisibleTexts();
}

}  // namespace
