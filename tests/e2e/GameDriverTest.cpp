// The in-process driver plays the real game: a fresh install runs the splash and the opening
// movie into the pull-sword scene, a later launch comes up in the world, and a tap on the
// world's Team button, found by name, opens the team screen over it. A control that lies
// off the screen or under another is refused: no finger could touch it there.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "data/SaveData.h"

namespace {

TEST(GameDriver, PlaysTheFirstLaunchAndTapsThroughTheWorld) {
    e2e::GameDriver game(11);
    game.Boot();
    EXPECT_EQ(game.ActiveSceneName(), "Splash");
    // A control that is not on screen is refused with a reason, and nothing is tapped.
    EXPECT_FALSE(game.Tap("TeamButton"));
    EXPECT_NE(game.LastProblem().find("TeamButton"), std::string::npos);

    ASSERT_TRUE(game.WaitForScene("OpeningMovie", 10)) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("PullSword", 30)) << game.LastProblem();

    game.Relaunch();
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The HUD comes up once the defenders' places are confirmed.
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("TeamUI"); }, 5)) << game.VisibleTexts();
    EXPECT_EQ(game.ActiveSceneName(), "TeamUI");
}

TEST(GameDriver, ATouchOnAControlOffTheScreenOrCoveredIsRefused) {
    e2e::GameDriver game(12);
    game.Boot("World");
    // While the defenders are placed the HUD waits below the screen's bottom edge: its
    // buttons are active, but where they lie there is no screen to touch.
    game.RunSeconds(1);
    ASSERT_NE(game.Find("TeamButton"), nullptr);
    EXPECT_FALSE(game.IsTappable("TeamButton"));
    EXPECT_FALSE(game.Tap("TeamButton"));
    EXPECT_NE(game.LastProblem().find("off the screen"), std::string::npos) << game.LastProblem();
    game.Step(2);
    EXPECT_FALSE(game.IsSceneLoaded("TeamUI"));

    // A zone's first wave begins when the placing is confirmed; the HUD slides in.
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("SettingButton"); }, 10)) << game.VisibleTexts();
    game.RunSeconds(1);
    ASSERT_TRUE(game.Tap("SettingButton")) << game.LastProblem();
    // The settings dialog now lies over the HUD: the Team button under its dimmed background
    // cannot be reached.
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsTappable("TeamButton"); }, 3));
    EXPECT_FALSE(game.Tap("TeamButton"));
    EXPECT_NE(game.LastProblem().find("would reach"), std::string::npos) << game.LastProblem();
    EXPECT_FALSE(game.IsSceneLoaded("TeamUI"));
}

}  // namespace
