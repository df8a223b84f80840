// Zone 1 against raiders with more hit points than the shipped tables give, so that the plain
// policy loses waves, rolls back and clears waves again before it gets through: each row of
// its record must still be the wave the battle played, and the stored coins what the tables
// paid for every clear, first and repeated, less what the player spent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AutoplayChecks.h"
#include "GameDriver.h"
#include "Player.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace {

// Every attacker but the first battle's tutorial raider grows from these figures.
constexpr double RaiderHitPointFactor = 2.5;
constexpr uint64_t TutorialRaider = 500011;

// The shipped resources in a folder of their own, with the raiders' hit points raised.
class HardRaiderResources {
public:
    HardRaiderResources() {
        namespace fs = std::filesystem;
        fs::copy(PELLMORA_RESOURCES_DIR, dir_.Path(), fs::copy_options::recursive);
        const fs::path table = dir_ / "MasterData/Boss.json";
        std::ifstream in(table);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json bosses = nlohmann::json::parse(text.str());
        for (auto& boss : bosses["bossDataList"])
            if (boss["id"].get<uint64_t>() != TutorialRaider) {
                auto& hp = boss["status"]["hp"];
                hp = static_cast<int>(hp.get<int>() * RaiderHitPointFactor);
            }
        std::ofstream(table, std::ios::trunc) << bosses.dump();
        engine::resources::SetRoot(dir_.Path());
    }
    ~HardRaiderResources() { engine::resources::SetRoot({}); }

private:
    test::TempDir dir_;
};

TEST(HardRaidersAutoplay, DefeatsRollBackAndRepeatClearsAreCreditedToTheWavesTheyHappenedAt) {
    HardRaiderResources resources;
    e2e::GameDriver game(9, autoplay::DefaultFrameDt);
    autoplay::Options options;
    options.zones = 1;
    autoplay::Player player(game, options);
    ASSERT_TRUE(player.StartInWorld()) << player.Problem();
    ASSERT_EQ(player.PlayZones(), autoplay::Outcome::Finished) << player.Problem();

    // The run had what the test is about: defeats, and waves cleared again after a roll-back.
    const auto& rows = player.Record().Waves();
    int defeats = 0, repeats = 0;
    std::set<int> cleared;
    for (const auto& r : rows) {
        defeats += r.cleared ? 0 : 1;
        if (r.cleared && !cleared.insert(r.wave).second) ++repeats;
    }
    EXPECT_GE(defeats, 1);
    EXPECT_GE(repeats, 1);
    ASSERT_EQ(player.Record().Zones().size(), 1u);
    EXPECT_EQ(player.Record().Zones()[0].defeats, defeats);

    e2etest::ExpectEveryWaveCleared(player.Record(), 1);
    e2etest::ExpectRecordFollowsTheGame(player.Record());
    e2etest::ExpectSavedCoinsMatchTheLedger(game, player.Coins());
}

}  // namespace
