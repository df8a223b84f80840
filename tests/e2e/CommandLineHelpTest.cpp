// What the programs say about themselves: the game's --help names every scene --scene takes,
// read from the scene registration; its standard error holds info lines unless --log-level
// asks for more; the scripted player's --help prints its usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/scenes/GameScenes.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

bool Has(const test::GameRun& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// The name as a word of a list: after a space, before a comma or the line's end.
bool Lists(const test::GameRun& r, const std::string& name) {
    for (size_t at = r.output.find(" " + name); at != std::string::npos; at = r.output.find(" " + name, at + 1)) {
        const char after = at + 1 + name.size() < r.output.size() ? r.output[at + 1 + name.size()] : '\n';
        if (after == ',' || after == '\n') return true;
    }
    return false;
}

TEST(CommandLineHelp, TheGamesHelpNamesEveryRegisteredScene) {
    const app::SceneNames scenes = app::RegisteredSceneNames();
    // The developers' scenes the README lists, so an empty registry cannot pass.
    for (const char* name : {"Gallery", "BattleArena", "Boss", "BossSandbox", "QuestMode", "BattleTestBed"})
        EXPECT_NE(std::find(scenes.developers.begin(), scenes.developers.end(), name), scenes.developers.end()) << name;
    EXPECT_NE(std::find(scenes.screens.begin(), scenes.screens.end(), "World"), scenes.screens.end());

    const test::GameRun r = test::RunGame("--help");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const auto* list : {&scenes.screens, &scenes.developers})
        for (const std::string& name : *list) EXPECT_TRUE(Lists(r, name)) << name << " missing from:\n" << r.output;
    EXPECT_TRUE(Has(r, "--log-level")) << r.output;
}

TEST(CommandLineHelp, StandardErrorHoldsInfoLinesUnlessDebugIsAskedFor) {
    test::TempDir dir;
    // Past the splash into the opening movie: a change of scene is a debug line.
    const std::string args = "--headless --frames 360 --seed 3 --data-dir " + dir.Path();
    const test::GameRun quiet = test::RunGame(args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_FALSE(Has(quiet, "SceneManager LoadScene")) << quiet.output;
    EXPECT_FALSE(Has(quiet, "RewardUtility Add")) << quiet.output;

    test::TempDir again;
    const test::GameRun loud = test::RunGame("--headless --log-level DEBUG --frames 360 --seed 3 --data-dir " + again.Path());
    ASSERT_EQ(loud.exitCode, 0) << loud.output;
    EXPECT_TRUE(Has(loud, "[debug] SceneManager LoadScene sceneID:OpeningMovie")) << loud.output;
    // The first launch's gifts, each with what it grants.
    EXPECT_TRUE(Has(loud, "[debug] RewardUtility Add type:Coin amount:200")) << loud.output;

    const test::GameRun bad = test::RunGame("--log-level chatty");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(Has(bad, "--log-level needs debug, info, warning or error")) << bad.output;
}

TEST(CommandLineHelp, TheScriptedPlayersHelpPrintsItsUsageAndExitsZero) {
    const std::filesystem::path player = std::filesystem::path(PELLMORA_BINARY).parent_path() / "tools" / "pellmora_autoplay";
    ASSERT_TRUE(std::filesystem::exists(player)) << player;
    for (const char* flag : {"--help", "-h"}) {
        const test::GameRun r = test::RunCommand(fmt::format("\"{}\" {}", player.string(), flag));
        EXPECT_EQ(r.exitCode, 0) << flag << "\n" << r.output;
        EXPECT_TRUE(Has(r, "usage: pellmora_autoplay")) << r.output;
        EXPECT_TRUE(Has(r, "--zones N")) << r.output;
        EXPECT_FALSE(Has(r, "missing value")) << r.output;
    }
}

}  // namespace
