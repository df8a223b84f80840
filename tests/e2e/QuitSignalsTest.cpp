// A terminal closed (SIGHUP), Ctrl-C (SIGINT) or a system shutting down (SIGTERM) ends the game
// as closing its window does: through the quit event, which writes the save, and exit code 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "ArenaSession.h"
#include "support/ChildGame.h"
#include "support/TempDir.h"

namespace {

TEST(QuitSignals, EachEndsTheGameThroughTheQuitEventWhichSaves) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir dir;
        e2etest::PlantStrongTeam(dir / "");
        test::ChildGame game(e2etest::ArenaArgs(dir / "", 4), (dir / "run.log").string());
        ASSERT_TRUE(game.Started());
        // Until the battle has moved on and the save says so.
        int seen = 0;
        const auto start = std::chrono::steady_clock::now();
        while (seen < 1003 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
            if (auto text = e2etest::ReadFile(dir / "save.json"))
                if (auto state = e2etest::ParseSave(*text)) seen = std::max(seen, state->Position());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(seen, 1003) << game.Output();

        game.Signal(signal);
        ASSERT_TRUE(game.Wait(30)) << "still running after the signal";
        EXPECT_TRUE(game.Exited()) << game.Output();
        EXPECT_EQ(game.ExitCode(), 0) << game.Output();
        const std::string output = game.Output();
        EXPECT_NE(output.find("Signal " + std::to_string(signal) + " received; quitting"), std::string::npos) << output;
        auto state = e2etest::ParseSave(e2etest::ReadFile(dir / "save.json").value_or(""));
        ASSERT_TRUE(state);
        EXPECT_GE(state->Position(), seen);
        EXPECT_TRUE(state->installed);
    }
}

}  // namespace
