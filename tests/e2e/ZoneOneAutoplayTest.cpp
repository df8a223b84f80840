// Zone 1 from a fresh install (the splash, the opening, the first pull and the first battle's
// tutorial), played by the scripted player through pointer input only: its plain policy (claim
// quests and idle earnings, place every owned minion, level the cheapest unit, hero, minion or
// equipped item, whenever it is affordable, roll back after a defeat) until the last wave is
// cleared and the pull-sword scene opens with the zone's sword. The saved coins must be what
// the tables granted for what the player did, less what it paid; the progress must stand at
// the zone's last wave; no agent may stay out of its pool once the battle is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "Player.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/storage/SaveFile.h"
#include "pullsword/PullSwordUtility.h"
#include "world/towerdefense/BattleArenaContent.h"

namespace {

namespace SaveData = Pellmora::SaveData;

uint64_t SwordOfQuest(int zone, int wave) {
    auto quests = Pellmora::MasterManager::Instance().QuestMaster();
    auto quest = quests ? quests->GetData(zone, wave) : nullptr;
    if (!quest) return 0;
    for (const auto& reward : quest->rewards)
        if (reward.id / 10000 == 30) return reward.id;  // swords are 300001 and on
    return 0;
}

TEST(ZoneOneAutoplay, ThePlainPolicyClearsZoneOneAndThePullSwordSceneOpensWithItsSword) {
    e2e::GameDriver game(2024, autoplay::DefaultFrameDt);
    autoplay::Options options;
    options.zones = 1;
    std::vector<std::string> notes;
    options.say = [&](const std::string& line) { notes.push_back(line); };
    autoplay::Player player(game, options);
    ASSERT_TRUE(player.StartFromFreshInstall()) << player.Problem();
    // Three like helmets, as chests would bring them: the player merges them into one.
    constexpr uint64_t Helmet = 310001;
    for (const char* id : {"gift1", "gift2", "gift3"})
        SaveData::Team::AddPossessionEquip(std::make_shared<SaveData::LvEntity>(id, Helmet, 1, 1));
    ASSERT_EQ(player.PlayZones(), autoplay::Outcome::Finished) << player.Problem();

    // The pull-sword scene is up with zone 1's sword, waiting for its tap.
    EXPECT_EQ(game.ActiveSceneName(), "PullSword");
    const uint64_t sword = SwordOfQuest(1, 30);
    ASSERT_NE(sword, 0u) << "the tables name no sword for 1-30";
    EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::SwordId(), sword);
    EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::Zone(), 1);
    EXPECT_TRUE(game.RunUntil([&] { return game.IsTappable("TapArea"); }, 10)) << game.VisibleTexts();

    // Every wave of the zone was cleared once at least, the last one last.
    const auto& waves = player.Record().Waves();
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(waves.back().zone, 1);
    EXPECT_EQ(waves.back().wave, 30);
    EXPECT_TRUE(waves.back().cleared);
    for (int w = 1; w <= 30; ++w)
        EXPECT_TRUE(std::any_of(waves.begin(), waves.end(), [&](const auto& r) { return r.wave == w && r.cleared; })) << "1-" << w;
    ASSERT_EQ(player.Record().Zones().size(), 1u);
    EXPECT_EQ(player.Record().Zones()[0].waves, static_cast<int>(waves.size()));

    const SaveData::Progress best = SaveData::BestProgress(), rewarded = SaveData::MaxRewardedProgress();
    EXPECT_EQ(best.Zone * 100 + best.Wave, 130);
    EXPECT_EQ(rewarded.Zone * 100 + rewarded.Wave, 130);

    // The stored save, as the next start would read it.
    game.RunSeconds(3);
    const auto read = game.Harness().Store().Read(engine::storage::SaveFile::DefaultFileName);
    const nlohmann::json saved = nlohmann::json::parse(read.bytes, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    ASSERT_TRUE(saved.contains("Coin"));
    const autoplay::CoinLedger& coins = player.Coins();
    EXPECT_GT(coins.spent, 0) << "the player never levelled a unit";
    EXPECT_EQ(saved["Coin"]["value"].get<int64_t>(), coins.Expected())
        << "start " << coins.start << " + granted " << coins.granted << " - spent " << coins.spent;

    // Between waves it claimed through the HUD's Quests and idle chest: the coins those paid
    // are in the ledger the saved coins matched.
    const autoplay::Tally& did = player.Record().Counts();
    EXPECT_GT(did.questRows, 0);
    EXPECT_GT(did.idleClaims, 0);
    // The hero's screen opened from the hero on the battlefield, once the tutorials were done,
    // and there the equipped items were levelled through their own dialog.
    EXPECT_GT(did.heroVisits, 0);
    EXPECT_GT(did.itemLevels, 0);
    EXPECT_GE(did.itemMerges, 1);
    std::vector<int> gifts;  // the ranks of the helmets left of the three given
    for (const auto& e : SaveData::Team::PossessionEquipList())
        if (e && e->ownId.rfind("gift", 0) == 0) gifts.push_back(e->rank);
    EXPECT_EQ(gifts, std::vector<int>{2});

    EXPECT_EQ(Pellmora::World::TowerDefense::BattleArenaContent::SharedPoolService()->RentCount(), 0u);
}

}  // namespace
