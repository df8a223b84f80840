// The game binary boots the way a player's first and later launches do: the start-up hooks,
// the splash, then the opening movie the first time and the world afterwards (which, while it
// does not exist yet, is reported in one line while the game stays where it is).
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using test::GameRun;
using test::RunGame;

bool Has(const GameRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }
int CountOf(const GameRun& r, const std::string& text) {
    int n = 0;
    for (size_t at = r.output.find(text); at != std::string::npos; at = r.output.find(text, at + 1)) ++n;
    return n;
}

TEST(Boot, FirstLaunchPlaysTheOpeningMovieAndALaterLaunchHeadsForTheWorld) {
    test::TempDir dir;
    // 6 s at 60 frames a second: past the splash's 4 s and its fade. The scene changes are
    // debug lines.
    const std::string args = "--headless --log-level debug --frames 360 --seed 3 --data-dir " + dir.Path();

    GameRun first = RunGame(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first, "SceneManager LoadScene sceneID:OpeningMovie isAdditive:False teamUIFirstMode:Default"))
        << first.output;
    EXPECT_TRUE(Has(first, "OnActiveSceneChanged previousScene:Splash newScene:OpeningMovie")) << first.output;
    EXPECT_FALSE(Has(first, "sceneID:World")) << first.output;

    GameRun later = RunGame(args);
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_TRUE(Has(later, "SceneManager LoadScene sceneID:World isAdditive:False teamUIFirstMode:Default")) << later.output;
    EXPECT_FALSE(Has(later, "OpeningMovie")) << later.output;
    // The world comes up, or, while its scene does not exist yet, one clear line says so and
    // the splash stays.
    if (!Has(later, "newScene:World")) {
        EXPECT_EQ(CountOf(later, "Scene 'World' does not exist"), 1) << later.output;
    }
}

TEST(Boot, TheOpeningMovieLeadsToThePullSwordScene) {
    test::TempDir dir;
    // Splash (about 4.2 s) and the movie's four cards (10 s), then the fade.
    GameRun r = RunGame("--headless --log-level debug --frames 900 --seed 3 --data-dir " + dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "SceneManager LoadScene sceneID:PullSword isAdditive:False teamUIFirstMode:Default")) << r.output;
}

}  // namespace
