// The game binary's command line, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    std::string cmd = std::string("\"") + PELLMORA_BINARY + "\" " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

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
