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
