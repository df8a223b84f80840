// Headless battles on the small tables (2 zones of 3 waves, a boss closing each zone) through
// the arena scene, with a fixed seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"
#include "world/towerdefense/BattleArena.h"

namespace {

namespace TD = Pellmora::World::TowerDefense;
using Pellmora::SaveData::LvEntity;

// Results copied out of the arena, because the arena does not outlive the harness that Play
// creates.
struct Outcome {
    std::vector<std::string> log;
    int cleared = 0;
    int defeated = 0;
    size_t rentedBetweenWaves = 0;
    int32_t zone = 0, wave = 0;
};

// Plays until `waves` waves have ended (or the frame limit).
Outcome Play(uint64_t seed, float attackFactor, int waves) {
    Pellmora::SaveData::ResetForTests();
    Outcome out;
    {
        // The harness lives in this inner block, so everything wanted from the arena is read
        // before the block closes.
        test::Harness harness(seed);
        auto fakes = sdk::FakeServices::Install();
        auto& mm = Pellmora::MasterManager::Instance();
        // Old tables are dropped and the source is switched to the fixtures before loading, so the
        // battle uses the small tables.
        mm.Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        mm.LoadMasters();
        Pellmora::SaveData::Initialize();
        const uint64_t minions[] = {200001, 200002, 200003, 200013};
        for (int i = 0; i < 4; ++i) {
            auto m = std::make_shared<LvEntity>("arena-" + std::to_string(i), minions[i], 1, 1);
            Pellmora::SaveData::Team::AddPossessionMinion(m);
            // Doubling the index puts the four units on places 0, 2, 4 and 6.
            Pellmora::SaveData::Team::SetPlaceMinion(i * 2, m);
        }
        // The start position is set before the scene loads and is cleared again after the run,
        // since it would otherwise carry over into the next one.
        TD::SetArenaStart(1, 1);
        TD::RegisterBattleArenaScene(harness.Engine());
        harness.Engine().LoadSceneImmediate(TD::BattleArenaSceneName);
        auto* arena = engine::Find("BattleArena")->GetComponent<TD::BattleArena>();
        // Set before the first frames are run below, so the factor holds from the first wave on.
        arena->defenderAttackFactor = attackFactor;
        // The limit is 36000 frames, ten minutes at 60 per second. Reaching it is not reported
        // here; the caller sees it as too few waves.
        harness.RunUntil([&] { return arena->WavesPlayed() >= waves; }, 60 * 60 * 10);
        harness.RunSeconds(1.2);  // past the pause after the last wave, when attackers go back
        out.log = arena->EventLog();
        out.cleared = arena->ClearedCount();
        out.defeated = arena->DefeatedCount();
        out.rentedBetweenWaves = arena->RentedBetweenWaves();
        out.zone = Pellmora::SaveData::QuestZone();
        out.wave = Pellmora::SaveData::QuestStage();
        mm.Clear();
        Pellmora::MasterResources::SetTextSource(nullptr);
    }
    TD::SetArenaStart(std::nullopt, std::nullopt);
    Pellmora::SaveData::ResetForTests();
    return out;
}

TEST(BattleArenaTest, StrongDefendersClearEveryWaveTheSameWayWithTheSameSeed) {
    // Six waves are the whole table, two zones of three, so the run ends exactly at the wrap.
    Outcome first = Play(42, 40.f, 6);
    EXPECT_EQ(first.cleared, 6);
    EXPECT_EQ(first.defeated, 0);
    EXPECT_EQ(first.rentedBetweenWaves, 0u);
    // After the last wave of the last zone the position wraps to the start.
    EXPECT_EQ(first.zone, 1);
    EXPECT_EQ(first.wave, 1);
    int bossWarnings = 0;
    // Each match adds 1. With one boss per zone, two warnings are due.
    for (const auto& l : first.log) bossWarnings += l.find("boss warning") != std::string::npos;
    EXPECT_EQ(bossWarnings, 2);

    // Play resets the save on entry, so both runs start alike and the logs have to agree line for
    // line.
    Outcome second = Play(42, 40.f, 6);
    EXPECT_EQ(first.log, second.log);
}

TEST(BattleArenaTest, HarmlessDefendersAreDefeatedAndRetryTheSameWave) {
    // With factor 0 no wave can be won. A defeat leaves the position at 1-1, so both waves played
    // are the same one, and the log names it twice.
    Outcome out = Play(7, 0.f, 2);
    EXPECT_EQ(out.cleared, 0);
    EXPECT_EQ(out.defeated, 2);
    EXPECT_EQ(out.rentedBetweenWaves, 0u);
    EXPECT_EQ(out.zone, 1);
    EXPECT_EQ(out.wave, 1);
    int defeats = 0;
    for (const auto& l : out.log) defeats += l.find("wave 1-1 defeated") != std::string::npos;
    EXPECT_EQ(defeats, 2);
}

}  // namespace
