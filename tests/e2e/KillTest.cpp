// The game killed outright (SIGKILL, a crash, a phone reclaiming memory) at random moments of a
// save-heavy session, its first launch included, twenty times over the same data folder. After
// every kill the save loads, holds at least what the last completed write held, and the first
// launch's gifts are there exactly once or not at all.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "ArenaSession.h"
#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/SaveFile.h"
#include "data/MasterManager.h"
#include "support/ChildGame.h"
#include "support/TempDir.h"

namespace {

using e2etest::SaveState;

// The gifts of a first launch, present exactly once.
void ExpectGiftedOnce(const SaveState& s) {
    EXPECT_EQ(s.freeEmerald, 300);
    EXPECT_EQ(s.characterExp, 200);
    EXPECT_EQ(s.coin, 200);
    EXPECT_EQ(s.startingMinions, 1);
    EXPECT_EQ(s.startingSwords, 1);
}

// The arena starts again from 1-1 after the last zone's last wave, so a lower position that
// follows one in the last zone is a new round, not a lost write.
bool NotBehind(int before, int after, int lastZone) {
    return after >= before || before / 1000 >= lastZone;
}

void ExpectNothingGifted(const SaveState& s) {
    EXPECT_EQ(s.freeEmerald, 0);
    EXPECT_EQ(s.startingMinions, 0);
    EXPECT_EQ(s.startingSwords, 0);
}

TEST(Kill, TheSaveSurvivesKillsAtRandomMomentsAndTheFirstLaunchGiftsComeOnce) {
    test::TempDir dir;
    e2etest::PlantStrongTeam(dir / "");
    auto& masters = Pellmora::MasterManager::Instance();
    if (!masters.WaveMaster()) masters.LoadMasters();
    ASSERT_NE(masters.WaveMaster(), nullptr);
    const int lastZone = masters.WaveMaster()->MaxZone();
    const auto savePath = dir / "save.json";

    const char* seedText = std::getenv("PELLMORA_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 18u;
    SCOPED_TRACE("PELLMORA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Spread over the orders of magnitude, so that kills land in the start-up and the first
    // launch as well as in the battle: 2 ms to 2 s after the start.
    std::uniform_real_distribution<double> exponent(std::log10(2.0), std::log10(2000.0));

    int lastPosition = 0;
    bool everInstalled = false;
    int runsThatBattled = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const double killAfterMs = std::pow(10.0, exponent(random));
        test::ChildGame game(e2etest::ArenaArgs(dir / "", run + 1), (dir / ("run.log")).string());
        ASSERT_TRUE(game.Started());

        // Watch the file while the game runs: whatever can be read is a completed write (each
        // write replaces the file whole), and the state after the kill must not be behind it.
        std::string seen;
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < killAfterMs) {
            if (auto text = e2etest::ReadFile(savePath); text && *text != seen) {
                seen = *text;
                auto state = e2etest::ParseSave(seen);
                ASSERT_TRUE(state) << "a half-written save was visible";
                EXPECT_TRUE(NotBehind(lastPosition, state->Position(), lastZone))
                    << state->Position() << " written after " << lastPosition;
                lastPosition = state->Position();
                everInstalled = everInstalled || state->installed;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        game.Signal(SIGKILL);
        ASSERT_TRUE(game.Wait(10));
        EXPECT_EQ(game.TermSignal(), SIGKILL) << game.Output();

        // The save loads as the game loads it, with nothing to complain about.
        auto text = e2etest::ReadFile(savePath);
        ASSERT_TRUE(text.has_value()) << "the planted save is gone";
        {
            engine::log::Capture logs;
            engine::storage::SaveFile save(std::make_shared<engine::storage::DirectoryFileStore>(dir / ""));
            save.ReadFromStorage();
            EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
            EXPECT_TRUE(save.KeyExists("MinionSlot"));
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir / ""))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

        auto state = e2etest::ParseSave(*text);
        ASSERT_TRUE(state);
        EXPECT_TRUE(NotBehind(lastPosition, state->Position(), lastZone))
            << state->Position() << " is behind the last completed write " << lastPosition;
        if (state->Position() > 1001) ++runsThatBattled;
        lastPosition = state->Position();
        if (everInstalled) {
            EXPECT_TRUE(state->installed) << "the install mark was lost";
        }
        everInstalled = everInstalled || state->installed;
        if (state->installed) ExpectGiftedOnce(*state);
        else ExpectNothingGifted(*state);
    }
    // The session was really one of saves made in battle, not only of start-ups.
    EXPECT_GT(runsThatBattled, 0);
    EXPECT_TRUE(everInstalled);
}

}  // namespace
