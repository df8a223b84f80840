// A save whose references point at nothing, or whose values lie outside the tables, is mended
// when the game starts, with a warning naming the key, and the player can always go on: the
// scripted player, resumed from the mended save, clears the next waves of zone 2, and their
// first clears pay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameDriver.h"
#include "PlantedSave.h"
#include "Player.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using e2etest::Entry;
using e2etest::Json;
using e2etest::Position;
using e2etest::Unit;

struct Damage {
    const char* name;
    const char* key;  // the key its warning names
    std::function<void(Json&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

Json& Value(Json& save, const char* key) { return save[key]["value"]; }
void Set(Json& save, const char* key, const char* type, Json value) { save[key] = Entry(type, std::move(value)); }
// The minion or item at an index, in the owned list and on its place or slot alike.
void EditMinion(Json& save, size_t i, const std::function<void(Json&)>& edit) {
    edit(Value(save, "PossessionMinions")[i]);
    edit(Value(save, "MinionSlot")[i]);
}
void EditSword(Json& save, const std::function<void(Json&)>& edit) {
    edit(Value(save, "PossessionEquips")[0]);
    edit(Value(save, "EquipSlotKey")[0]);
}

const Damage kDamages[] = {
    // The battle position and the positions it is measured by.
    {"ZonePastTheTables", "QuestZone", [](Json& s) { Set(s, "QuestZone", "int", 99); }},
    {"WavePastItsZone", "QuestStage", [](Json& s) { Set(s, "QuestStage", "int", 99); }},
    {"ZoneZero", "QuestZone", [](Json& s) { Set(s, "QuestZone", "int", 0); }},
    {"NegativeWave", "QuestStage", [](Json& s) { Set(s, "QuestStage", "int", -4); }},
    {"ZoneOfAnotherType", "QuestZone", [](Json& s) { Set(s, "QuestZone", "string", "two"); }},
    {"BestPastTheTables", "BestWaveProgress", [](Json& s) { Set(s, "BestWaveProgress", "Progress", Position(99, 99)); }},
    {"NegativeBest", "BestWaveProgress", [](Json& s) { Set(s, "BestWaveProgress", "Progress", Position(-1, -1)); }},
    {"RewardedPastTheTables", "MaxRewardedProgress", [](Json& s) { Set(s, "MaxRewardedProgress", "Progress", Position(99, 99)); }},
    {"RewardedPastTheBest", "MaxRewardedProgress", [](Json& s) { Set(s, "MaxRewardedProgress", "Progress", Position(2, 29)); }},
    {"RewardedFarBehindTheBest", "MaxRewardedProgress", [](Json& s) { Set(s, "MaxRewardedProgress", "Progress", Position(1, 3)); }},
    {"RewardedOfAnotherType", "MaxRewardedProgress", [](Json& s) { Set(s, "MaxRewardedProgress", "string", "2-27"); }},
    // Levels and amounts.
    {"PlayerLevelZero", "PlayerLevel", [](Json& s) { Set(s, "PlayerLevel", "int", 0); }},
    {"PlayerLevelPastTheTable", "PlayerLevel", [](Json& s) { Set(s, "PlayerLevel", "int", 9999); }},
    {"NegativePlayerLevel", "PlayerLevel", [](Json& s) { Set(s, "PlayerLevel", "int", -5); }},
    {"HeroLevelZero", "HeroLv", [](Json& s) { Set(s, "HeroLv", "int", 0); }},
    {"NegativeHeroLevel", "HeroLv", [](Json& s) { Set(s, "HeroLv", "int", -20); }},
    {"HeroLevelPastHisRank", "HeroLv", [](Json& s) { Set(s, "HeroLv", "int", 100000); }},
    {"NegativeCoins", "Coin", [](Json& s) { Set(s, "Coin", "int", -500); }},
    {"NegativeEmeralds", "FreeEmerald", [](Json& s) { Set(s, "FreeEmerald", "int", -1); }},
    {"NegativeExtraStamina", "StaminaPlus", [](Json& s) { Set(s, "StaminaPlus", "int", -3); }},
    // Minions: owned once, placed once, known to the tables, within their levels and ranks.
    {"PlaceHoldsAMinionNotOwned", "MinionSlot", [](Json& s) { Value(s, "MinionSlot")[0]["ownId"] = "stranger"; }},
    {"FullPlacesNoneOfThemOwned", "MinionSlot",
     [](Json& s) {
         for (auto& placed : Value(s, "MinionSlot")) placed["ownId"] = "ghost-" + placed["ownId"].get<std::string>();
     }},
    {"AMinionOwnedTwice", "PossessionMinions",
     [](Json& s) { Value(s, "PossessionMinions").push_back(Value(s, "PossessionMinions")[0]); }},
    {"TwoMinionsShareAnOwnId", "PossessionMinions", [](Json& s) { Value(s, "PossessionMinions")[1]["ownId"] = "minion-0"; }},
    {"AMinionOnTwoPlaces", "MinionSlot", [](Json& s) { Value(s, "MinionSlot")[1] = Value(s, "MinionSlot")[0]; }},
    {"AnOwnedMinionWithoutOwnId", "PossessionMinions", [](Json& s) { Value(s, "PossessionMinions")[7]["ownId"] = ""; }},
    {"APlacedMinionWithoutOwnId", "MinionSlot", [](Json& s) { Value(s, "MinionSlot")[2]["ownId"] = ""; }},
    {"MinionAtANegativeLevel", "PossessionMinions", [](Json& s) { EditMinion(s, 0, [](Json& m) { m["lv"] = -3; }); }},
    {"MinionAtLevelZero", "PossessionMinions", [](Json& s) { EditMinion(s, 1, [](Json& m) { m["lv"] = 0; }); }},
    {"MinionPastItsRanksLevels", "PossessionMinions", [](Json& s) { EditMinion(s, 2, [](Json& m) { m["lv"] = 9999; }); }},
    {"MinionOfRankZero", "PossessionMinions", [](Json& s) { EditMinion(s, 3, [](Json& m) { m["rank"] = 0; }); }},
    {"MinionOfRank99", "PossessionMinions", [](Json& s) { EditMinion(s, 4, [](Json& m) { m["rank"] = 99; }); }},
    {"AnUnknownMinion", "PossessionMinions", [](Json& s) { EditMinion(s, 5, [](Json& m) { m["id"] = 209999; }); }},
    {"AnItemAmongTheMinions", "PossessionMinions", [](Json& s) { EditMinion(s, 6, [](Json& m) { m["id"] = 300001; }); }},
    {"APlacedCopyUnlikeTheOwned", "MinionSlot", [](Json& s) {
         Value(s, "MinionSlot")[0]["lv"] = 1;
         Value(s, "MinionSlot")[0]["rank"] = 1;
     }},
    {"ABlankOwnedEntry", "PossessionMinions", [](Json& s) { Value(s, "PossessionMinions").push_back(Json::object()); }},
    {"TwelvePlaces", "MinionSlot",
     [](Json& s) {
         for (int i = 0; i < 4; ++i) Value(s, "MinionSlot").push_back(nullptr);
     }},
    {"PlacesNotAList", "MinionSlot", [](Json& s) { Set(s, "MinionSlot", "int", 3); }},
    // Equipment.
    {"SlotHoldsAnItemNotOwned", "EquipSlotKey", [](Json& s) { Value(s, "EquipSlotKey")[0]["ownId"] = "stranger-sword"; }},
    {"AnItemInTwoSlots", "EquipSlotKey", [](Json& s) { Value(s, "EquipSlotKey")[3] = Value(s, "EquipSlotKey")[0]; }},
    {"AnItemOwnedTwice", "PossessionEquips",
     [](Json& s) { Value(s, "PossessionEquips").push_back(Value(s, "PossessionEquips")[0]); }},
    {"ItemAtANegativeLevel", "PossessionEquips", [](Json& s) { EditSword(s, [](Json& e) { e["lv"] = -1; }); }},
    {"AnUnknownItem", "PossessionEquips", [](Json& s) {
         Value(s, "PossessionEquips")[2]["id"] = 329999;
         Value(s, "EquipSlotKey")[2]["id"] = 329999;
     }},
    // The idle rewards and the achievements.
    {"AnUnknownItemInTheIdleRewards", "OfflineEarningEquipList",
     [](Json& s) { Set(s, "OfflineEarningEquipList", "pair<ulong,int>[]", Json::array({{399999, 1}, {310001, 1}})); }},
    {"AnIdleItemOfRankZero", "OfflineEarningEquipList",
     [](Json& s) { Set(s, "OfflineEarningEquipList", "pair<ulong,int>[]", Json::array({{310001, 0}})); }},
    {"AnUnknownAchievementClaimed", "AchievementCompleteList",
     [](Json& s) { Set(s, "AchievementCompleteList", "ulong[]", Json::array({123})); }},
    {"AnUnknownChestOpened", "AchievementRewardCompleteList",
     [](Json& s) { Set(s, "AchievementRewardCompleteList", "ulong[]", Json::array({456})); }},
    {"CountersBelowNothingOrOfNoKind", "MainAchievementCounter",
     [](Json& s) { Set(s, "MainAchievementCounter", "map<string,int>", Json{{"LogIn", -4}, {"Nonsense", 3}}); }},
};

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsMendedWithAWarningAndTheNextWavesAreCleared) {
    const Damage& d = GetParam();
    e2e::GameDriver game(11, autoplay::DefaultFrameDt);
    Json save = e2etest::MidGameSave();
    d.apply(save);
    e2etest::Plant(game, save);
    autoplay::Options options;
    options.zones = 2;
    options.waves = 3;
    autoplay::Player player(game, options);
    ASSERT_TRUE(player.StartInWorld()) << player.Problem();
    EXPECT_TRUE(game.Harness().Logs().Contains(std::string("\"") + d.key + "\"", engine::log::Level::Warning))
        << "no warning names " << d.key;

    const SaveData::Progress rewardedAtStart = SaveData::MaxRewardedProgress();
    ASSERT_EQ(player.PlayZones(), autoplay::Outcome::Finished) << player.Problem();
    const auto& waves = player.Record().Waves();
    ASSERT_FALSE(waves.empty());
    for (const auto& w : waves) EXPECT_TRUE(w.cleared) << w.zone << "-" << w.wave << " was lost";
    EXPECT_GT(SaveData::MaxRewardedProgress(), rewardedAtStart) << "no first clear paid";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSave, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The undamaged save warns of nothing.
TEST(SoundSave, IsNotMended) {
    e2e::GameDriver game(11, autoplay::DefaultFrameDt);
    e2etest::Plant(game, e2etest::MidGameSave());
    autoplay::Player player(game, {});
    ASSERT_TRUE(player.StartInWorld()) << player.Problem();
    EXPECT_FALSE(game.Harness().Logs().Contains("[SaveData]", engine::log::Level::Warning));
}

}  // namespace
