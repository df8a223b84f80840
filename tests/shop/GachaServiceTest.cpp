// The draws: what can be drawn, how often each rank comes, replay from the entropy seed, and
// tables that cannot give a draw.
#include "shop/domain/GachaService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/OffsetID.h"
#include "engine/random/Entropy.h"
#include "shop/domain/DebugNoRandomGachaService.h"
#include "ShopFixture.h"

namespace shoptest {
namespace {

using Pellmora::EquipSlot;
using Pellmora::Shop::Domain::DebugNoRandomGachaService;
using Pellmora::Shop::Domain::GachaResult;
using Pellmora::Shop::Domain::GachaService;
namespace OffsetID = Pellmora::OffsetID;

using GachaServiceTest = ShopTest;

// Works on its own copy, so the service's shuffled table keeps its order while a test compares
// only the contents.
std::vector<uint64_t> Sorted(std::vector<uint64_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(GachaServiceTest, TablesHoldEveryEligibleItemAndEachRankByItsWeight) {
    // Each row is a rank and its weight. The weight is the number of times the rank stands in the
    // table, here 70 + 25 + 5 = 100 entries.
    SetGachaRows({{1, 70}, {2, 25}, {5, 5}});
    AddEquipRecord(360001, "Odd Trinket");      // outside every slot block: still equipment
    AddEquipRecord(200013, "Misfiled Squire");  // not an equipment id: would be paid and refused
    GachaService gacha(MasterManager::Instance());

    std::map<int32_t, int> counts;
    for (int32_t r : gacha.RankTable()) ++counts[r];
    EXPECT_EQ(counts, (std::map<int32_t, int>{{1, 70}, {2, 25}, {5, 5}}));
    // A shuffle of these 100 entries could come out sorted by chance, but the odds are far too
    // small to matter.
    EXPECT_FALSE(std::is_sorted(gacha.RankTable().begin(), gacha.RankTable().end())) << "the table is shuffled";

    // The odd 360001 is in, the misfiled 200013 is not, and no id of the sword block appears.
    EXPECT_EQ(Sorted(gacha.EquipIdTables()), (std::vector<uint64_t>{310001, 310002, 320001, 330001, 340001, 350001, 360001}));
    EXPECT_EQ(Sorted(gacha.MinionIdTables()), (std::vector<uint64_t>{200001, 200002, 200003, 200013}));
}

// With 20000 independent draws the standard error is about 0.0015 for the 5 % rank and 0.0032 for
// the 70 % one. The tolerances lie more than four of these away, so a fair draw hardly ever fails.
TEST_F(GachaServiceTest, RanksFollowTheirWeightsAndItemsAreEquallyLikely) {
    SetGachaRows({{1, 70}, {2, 25}, {5, 5}});
    GachaService gacha(MasterManager::Instance());
    constexpr int Draws = 20000;
    std::map<int32_t, int> ranks;
    std::map<uint64_t, int> items;
    for (int i = 0; i < Draws; ++i) {
        auto r = gacha.GetSingleEquip();
        ASSERT_TRUE(r.has_value());
        ++ranks[r->Rank()];
        ++items[r->Id()];
        ASSERT_NE(OffsetID::GetEquipSlotType(r->Id()), EquipSlot::Sword);
    }
    EXPECT_NEAR(ranks[5] / double(Draws), 0.05, 0.01);
    EXPECT_NEAR(ranks[2] / double(Draws), 0.25, 0.015);
    EXPECT_NEAR(ranks[1] / double(Draws), 0.70, 0.015);
    // The count comes first because an item that was never drawn has no entry in the map, and the
    // loop below would not miss it.
    ASSERT_EQ(items.size(), 6u);
    for (const auto& [id, n] : items) EXPECT_NEAR(n / double(Draws), 1.0 / 6, 0.015) << id;
}

TEST_F(GachaServiceTest, TenDrawsAreTenIndependentNamedResults) {
    GachaService gacha(MasterManager::Instance());
    bool duplicate = false;
    for (int round = 0; round < 20; ++round) {
        auto list = gacha.GetTenMinions();
        ASSERT_EQ(list.size(), 10u);
        std::set<uint64_t> ids;
        for (const auto& r : list) {
            ids.insert(r.Id());
            EXPECT_EQ(r.Name(), MasterManager::Instance().MinionMaster()->GetDataById(r.Id())->name);
            EXPECT_GE(r.Rank(), 1);
            EXPECT_LE(r.Rank(), 5);
        }
        // Ten draws from four minions hold at most four different ids, so the first round already
        // sets this. The other rounds widen the checks on name and rank.
        duplicate = duplicate || ids.size() < list.size();
    }
    EXPECT_TRUE(duplicate) << "four minions in ten draws must repeat";
    auto equips = gacha.GetTenEquips();
    ASSERT_EQ(equips.size(), 10u);
    for (const auto& r : equips) EXPECT_EQ(OffsetID::GetType(r.Id()), Pellmora::IdType::Equip);
}

TEST_F(GachaServiceTest, TheEntropySeedDecidesEveryDraw) {
    // The seed is set before the service is made, and both kinds are joined into one list, so a
    // single comparison covers twenty results.
    auto drawWithSeed = [](uint64_t seed) {
        engine::random::SetEntropySeed(seed);
        GachaService gacha(MasterManager::Instance());
        auto list = gacha.GetTenEquips();
        auto minions = gacha.GetTenMinions();
        list.insert(list.end(), minions.begin(), minions.end());
        return list;
    };
    const auto first = drawWithSeed(11);
    EXPECT_EQ(drawWithSeed(11), first);
    EXPECT_NE(drawWithSeed(12), first);
}

TEST_F(GachaServiceTest, TheSeedIsFourEntropyBytesReadLittleEndian) {
    engine::random::SetEntropySeed(99);
    uint8_t bytes[4];
    engine::random::FillEntropy(bytes, sizeof bytes);
    // The first byte is the lowest: 1, 2, 3, 4 would give 0x04030201. The last byte is widened to
    // unsigned before the shift, since 128 or more shifted by 24 does not fit a signed 32-bit int.
    const uint32_t expected = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
    // Filling the bytes above used up the start of the entropy stream, so the seed is set again
    // for GenerateSeed to read the same four.
    engine::random::SetEntropySeed(99);
    EXPECT_EQ(static_cast<uint32_t>(GachaService::GenerateSeed()), expected);
}

// Rows are pairs of rank and weight. An empty usableRanks also tells the test to expect that
// neither kind can be drawn.
struct BrokenTableCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> rows;
    std::vector<int32_t> usableRanks;  // what the rank table may still hold
};

TEST_F(GachaServiceTest, UnusableWeightsAreLeftOutAndATableWithoutWeightGivesNoDraw) {
    // The last sum is 2147483647 + 2147483647 + 2 = 4294967296, which wraps to exactly 0 in 32
    // bits. In the case before it the sum would fit, yet the table is refused for its size, and
    // the small second row goes with it.
    const BrokenTableCase cases[] = {
        {"no rows", {}, {}},
        {"every weight zero", {{1, 0}, {2, 0}}, {}},
        {"negative weight and rank 0 skipped", {{1, -5}, {0, 10}, {3, 2}}, {3}},
        {"weights too large to hold", {{1, 2000000000}, {2, 5}}, {}},
        {"weights whose sum overflows 32 bits", {{1, 2147483647}, {2, 2147483647}, {3, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGachaRows(c.rows);
        // Cleared before the service is made, so that a message found below belongs to this case
        // and not to an earlier one.
        h.Logs().Clear();
        GachaService gacha(MasterManager::Instance());
        std::set<int32_t> ranks(gacha.RankTable().begin(), gacha.RankTable().end());
        EXPECT_EQ(ranks, std::set<int32_t>(c.usableRanks.begin(), c.usableRanks.end()));
        EXPECT_EQ(gacha.CanDrawEquip(), !c.usableRanks.empty());
        EXPECT_EQ(gacha.CanDrawMinion(), !c.usableRanks.empty());
        if (c.usableRanks.empty()) {
            EXPECT_FALSE(gacha.GetSingleEquip().has_value());
            EXPECT_FALSE(gacha.GetSingleMinion().has_value());
            EXPECT_TRUE(gacha.GetTenEquips().empty());
            EXPECT_TRUE(gacha.GetTenMinions().empty());
            EXPECT_TRUE(h.Logs().Contains("no draw can be made") || h.Logs().Contains("no rank can be drawn"));
        } else {
            // Rank 3 is the only one left in the table, so the draw's rank is certain.
            EXPECT_EQ(gacha.GetSingleMinion()->Rank(), 3);
        }
    }
}

TEST_F(GachaServiceTest, AKindWithoutEligibleItemsCannotBeDrawnButTheOtherStillCan) {
    // Only the items of one kind are removed. The ranks are shared and stay usable, which is why
    // equipment can still be drawn.
    MasterManager::Instance().MinionMaster()->minionList.clear();
    GachaService gacha(MasterManager::Instance());
    EXPECT_FALSE(gacha.CanDrawMinion());
    EXPECT_FALSE(gacha.GetSingleMinion().has_value());
    EXPECT_TRUE(gacha.GetTenMinions().empty());
    EXPECT_TRUE(gacha.CanDrawEquip());
    EXPECT_EQ(gacha.GetTenEquips().size(), 10u);
    EXPECT_TRUE(h.Logs().Contains("no minion can be drawn"));
}

TEST_F(GachaServiceTest, TheDebugServiceCyclesRanksAndRepeatsTheRankFiveMinion) {
    DebugNoRandomGachaService debug(MasterManager::Instance());
    std::vector<GachaResult> singles;
    for (int i = 0; i < 11; ++i) singles.push_back(*debug.GetSingleMinion());
    // The ranks run 1, 2, 3, 4, 5 and start over: the sixth draw, at index 5, has rank 1 again.
    for (size_t i = 0; i < singles.size(); ++i) EXPECT_EQ(singles[i].Rank(), int32_t(i % 5 + 1)) << i;
    // The draw after each rank 5 repeats that minion's id, although its own rank is 1.
    EXPECT_EQ(singles[5].Id(), singles[4].Id());
    EXPECT_EQ(singles[10].Id(), singles[9].Id());

    // A ten-draw starts its own sequence; the singles carry on from where they were.
    auto ten = debug.GetTenEquips();
    ASSERT_EQ(ten.size(), 10u);
    for (size_t i = 0; i < ten.size(); ++i) {
        EXPECT_EQ(ten[i].Rank(), int32_t(i % 5 + 1));
        EXPECT_NE(OffsetID::GetEquipSlotType(ten[i].Id()), EquipSlot::Sword);
    }
    // Single draws are counted for each kind apart. No single equipment was drawn yet, so it
    // starts at 1, while eleven minions went before, so the twelfth gets 11 % 5 + 1 = 2.
    EXPECT_EQ(debug.GetSingleEquip()->Rank(), 1);
    EXPECT_EQ(debug.GetTenMinions().front().Rank(), 1);
    EXPECT_EQ(debug.GetSingleMinion()->Rank(), 2);
}

TEST(GachaResultTest, DumpListsIdNameAndRank) {
    // The fields are parted by carriage returns, and only the id has a space after it.
    EXPECT_EQ(GachaResult(200001, 2, "Bramble Knight").Dump(), "GachaResult\rId: 200001 \rName: Bramble Knight\rRank: 2");
}

}  // namespace
}  // namespace shoptest
