// The game binary's command line, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

using test::GameRun;
using test::RunGame;

TEST(CommandLine, HeadlessRunsTheGivenFramesAndExitsZero) {
    test::TempDir dir;
    GameRun r = RunGame("--headless --frames 30 --seed 7 --data-dir " + dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, BadArgumentsPrintUsageAndExitTwo) {
    for (const char* args : {"--no-such-flag", "--frames", "--frames -3", "--seed abc", "--fixed-dt 0"}) {
        GameRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: pellmora"), std::string::npos) << args;
    }
}

// Without a display a windowed start would run unseen: the game and scripts/play say so in one
// line that names --headless, and fail.
TEST(CommandLine, WithoutADisplayAWindowedStartSaysSoInOneLineAndFails) {
    test::TempDir dir;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string play = std::string("\"") + PELLMORA_SOURCE_DIR + "/scripts/play\"";
    for (const std::string& command :
         {noDisplay + "\"" + PELLMORA_BINARY + "\" --frames 30 --data-dir " + dir.Path(), noDisplay + play + " --frames 30"}) {
        SCOPED_TRACE(command);
        GameRun r = test::RunCommand(command);
        EXPECT_NE(r.exitCode, 0);
        ASSERT_FALSE(r.output.empty());
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;  // one line
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
}
