// Zone 1 from a fresh install (the splash, the opening, the first pull and the first battle's
// tutorial), played by the scripted player through pointer input only: its plain policy (claim
// quests and idle earnings, place every owned minion, level the cheapest unit, hero, minion or
// equipped item, whenever it is affordable, roll back after a defeat) until the last wave is
// cleared and the pull-sword scene opens with the zone's sword. The saved coins must be what
// the tables granted for what the player did, less what it paid; the progress must stand at
// the zone's last wave; no agent may stay out of its pool once the battle is gone. Two seeds,
// as a seed decides the raiders' lanes and the chests.
#include <gtest/gtest.h>

#include "AutoplayChecks.h"
#include "GameDriver.h"
#include "Player.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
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

class ZoneOneAutoplay : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ZoneOneAutoplay, ThePlainPolicyClearsZoneOneAndThePullSwordSceneOpensWithItsSword) {
    e2e::GameDriver game(GetParam(), autoplay::DefaultFrameDt);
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

    // Every wave of the zone was cleared once at least, the last one last, and each row of the
    // record is the wave the battle played.
    const auto& waves = player.Record().Waves();
    e2etest::ExpectEveryWaveCleared(player.Record(), 1);
    e2etest::ExpectRecordFollowsTheGame(player.Record());
    ASSERT_EQ(player.Record().Zones().size(), 1u);
    EXPECT_EQ(player.Record().Zones()[0].waves, static_cast<int>(waves.size()));

    const SaveData::Progress best = SaveData::BestProgress(), rewarded = SaveData::MaxRewardedProgress();
    EXPECT_EQ(best.Zone * 100 + best.Wave, 130);
    EXPECT_EQ(rewarded.Zone * 100 + rewarded.Wave, 130);
    e2etest::ExpectSavedCoinsMatchTheLedger(game, player.Coins());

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

INSTANTIATE_TEST_SUITE_P(Seeds, ZoneOneAutoplay, ::testing::Values(2024u, 2025u));

}  // namespace
