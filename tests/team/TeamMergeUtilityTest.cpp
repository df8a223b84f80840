// The merge rule: which three units may merge, what the merge leaves in the save, and that a
// merge cut short at any write never loses or duplicates a unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"
#include "progression/AchievementUtility.h"
#include "team/TeamMergeUtility.h"
#include "team/TeamTestFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using teamtest::Unit;
using Check = TeamMergeUtility::MergeCheck;

namespace {

// Checks the merge rule on units placed in the saved lists, then the state that a merge leaves in
// memory and in storage. Tests create owned units through the helpers, call the merge, and read
// back the lists, slots, places and achievement counts. For storage, a test saves a starting
// state, merges, and drops everything held in memory, so that the next read shows what a restarted
// game would find. Units obtained before such a restart belong to the old lists and must be
// fetched again.
class TeamMergeTest : public teamtest::TeamTest {
protected:
    static constexpr const char* SaveFileName = "save.json";

    // Returns the unit it hands to the saved list, so a test can merge it by the same pointer and
    // go on watching it.
    static LvEntityPtr OwnMinion(std::string ownId, uint64_t id, int32_t rank, int32_t lv = 1) {
        auto u = Unit(std::move(ownId), id, rank, lv);
        SaveData::Team::AddPossessionMinion(u);
        return u;
    }
    static LvEntityPtr OwnEquip(std::string ownId, uint64_t id, int32_t rank, int32_t lv = 1) {
        auto u = Unit(std::move(ownId), id, rank, lv);
        SaveData::Team::AddPossessionEquip(u);
        return u;
    }
    // Stands for the game being killed and started again: the state in memory is dropped and the
    // same store is set once more, so later reads see what was written and nothing else.
    void Restart() {
        SaveData::ResetForTests();
        engine::storage::SetStore(harness.StorePtr());
    }
    // Turns a list into entries such as "base:3", own id and rank, so one comparison covers who is
    // left, in what order and at which rank. Null entries are skipped.
    static std::vector<std::string> OwnIds(const std::vector<LvEntityPtr>& list) {
        std::vector<std::string> ids;
        for (const auto& e : list)
            if (e) ids.push_back(e->ownId + ":" + std::to_string(e->rank));
        return ids;
    }
};

TEST_F(TeamMergeTest, WhichThreeUnitsMayMerge) {
    const auto a = OwnMinion("a", 200002, 1);
    const auto b = OwnMinion("b", 200002, 1);
    const auto c = OwnMinion("c", 200002, 1);
    const auto rank2 = OwnMinion("r2", 200002, 2);
    const auto other = OwnMinion("other", 200003, 1);
    const auto top1 = OwnMinion("t1", 200002, 5);
    const auto top2 = OwnMinion("t2", 200002, 5);
    const auto top3 = OwnMinion("t3", 200002, 5);
    // Unit() builds without adding to a list, so this one matches a and b in id and rank and fails
    // on ownership alone.
    const auto stranger = Unit("stranger", 200002, 1);  // not owned
    const auto noOwnId = Unit("", 200002, 1);
    const auto sword = OwnEquip("s1", 300001, 1);
    // Several rows break more than one rule, and so fix which refusal wins. The sword also differs
    // in id and is not in the minion list, yet the answer is WrongKind; the unit without an own id
    // is not owned either, yet the answer is NoOwnId.
    struct Case {
        const char* name;
        LvEntityPtr base, m1, m2;
        Check expected;
    } cases[] = {
        {"three alike", a, b, c, Check::Ok},
        {"two units", a, b, nullptr, Check::MissingUnit},
        {"an empty unit", a, b, std::make_shared<teamtest::LvEntity>(), Check::MissingUnit},
        {"mixed ranks", a, b, rank2, Check::Mismatch},
        {"mixed ids", a, b, other, Check::Mismatch},
        {"rank 5", top1, top2, top3, Check::AtMaxRank},
        {"the same unit twice", a, b, b, Check::SameUnitTwice},
        {"the base as a material", a, a, b, Check::SameUnitTwice},
        {"a unit not owned", a, b, stranger, Check::NotOwned},
        {"a unit without own id", a, b, noOwnId, Check::NoOwnId},
        {"another kind", a, b, sword, Check::WrongKind},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeamMergeUtility::CheckMerge(IdType::Minion, c.base, c.m1, c.m2), c.expected) << c.name;

    // A refused merge changes nothing.
    engine::log::Capture log;
    EXPECT_EQ(TeamMergeUtility::MergeMinion(a, b, b), nullptr);
    EXPECT_TRUE(log.Contains("minion merge refused (SameUnitTwice)", engine::log::Level::Warning));
    // The eight are a, b, c, r2, other and the three of rank 5; the sword is in the equipment
    // list, and the stranger and the unit without own id were never added.
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 8u);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionMerge), 0);
}

// An equipped base keeps its slot with the new rank; equipped materials leave theirs.
TEST_F(TeamMergeTest, AMergeRaisesTheBaseInItsSlotAndTakesTheMaterialsAway) {
    // The base's level 7 and experience 40 must come out unchanged: the materials' levels 3 and 1
    // are not added to it.
    const auto base = OwnEquip("base", 320001, 2, 7);
    base->exp = 40;
    const auto m1 = OwnEquip("m1", 320001, 2, 3);
    const auto m2 = OwnEquip("m2", 320001, 2, 1);
    // Same id and rank as the three, but not handed to the merge. It must survive, which shows
    // that materials are removed by own id and not by kind.
    OwnEquip("keep", 320001, 2);
    SaveData::Team::SetEquipSlot(2, base);
    SaveData::Team::SetEquipSlot(4, m1);  // a save may hold a ring in any slot
    const int coins = SaveData::GetUserResource(UserResourceType::Coin);

    const auto merged = TeamMergeUtility::MergeEquip(base, m1, m2);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->ownId, "base");
    EXPECT_EQ(merged->rank, 3);
    EXPECT_EQ(merged->lv, 7);
    EXPECT_EQ(merged->exp, 40u);
    EXPECT_EQ(OwnIds(SaveData::Team::PossessionEquipList()), (std::vector<std::string>{"base:3", "keep:2"}));
    // Compares pointers: the slot holds the very unit the merge returned, not a copy with the old
    // rank.
    EXPECT_EQ(SaveData::Team::EquipSlot()[2], merged);
    EXPECT_EQ(SaveData::Team::EquipSlot()[4], nullptr);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), coins) << "merging is free";
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::EquipMerge), 1);

    const auto placedBase = OwnMinion("pb", 200002, 1);
    const auto placedMaterial = OwnMinion("pm", 200002, 1);
    const auto third = OwnMinion("t", 200002, 1);
    // The same rule for minions, whose places are kept apart from the equipment slots: place 3
    // keeps the base at rank 2, and place 5 is emptied.
    SaveData::Team::SetPlaceMinion(3, placedBase);
    SaveData::Team::SetPlaceMinion(5, placedMaterial);
    const auto minion = TeamMergeUtility::MergeMinion(placedBase, placedMaterial, third);
    ASSERT_NE(minion, nullptr);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[3]->rank, 2);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[5], nullptr);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionMerge), 1);
}

// The merge writes nothing itself: the three units' going and the merged one's coming reach
// storage together, in the one write at the end of the frame (made here by hand, as the saver
// would), so a kill finds the three units or the merged one, never a mix.
TEST_F(TeamMergeTest, AMergeReachesStorageWholeInOneWrite) {
    OwnMinion("base", 200002, 1);
    OwnMinion("m1", 200002, 1);
    OwnMinion("m2", 200002, 1);
    // The unit at index 1 is m1, a material. Its place has to be cleared in the same write as the
    // list, or a restart could find a place naming a unit that is gone.
    SaveData::Team::SetPlaceMinion(0, SaveData::Team::PossessionMinionList()[1]);
    // Puts the three units in storage as the state to fall back on; the write count is taken after
    // it.
    ASSERT_TRUE(SaveData::Save());
    auto& store = harness.Store();
    // Fetches the list on each call, since Restart in between replaces the units with ones read
    // from storage.
    auto merge = [] {
        const auto& owned = SaveData::Team::PossessionMinionList();
        return TeamMergeUtility::MergeMinion(owned[0], owned[1], owned[2]);
    };
    const std::vector<std::string> old{"base:1", "m1:1", "m2:1"}, merged{"base:2"};

    const int writesBefore = store.WriteCount(SaveFileName);
    ASSERT_NE(merge(), nullptr);
    EXPECT_EQ(store.WriteCount(SaveFileName), writesBefore) << "nothing reached storage halfway";
    EXPECT_TRUE(SaveData::SaveAskedForEndOfFrame());
    // No save comes before this, so the merge existed only in memory and the three old units must
    // return, m1 in its place.
    Restart();
    EXPECT_EQ(OwnIds(SaveData::Team::PossessionMinionList()), old) << "killed before the frame ended";
    EXPECT_NE(SaveData::Team::PlaceMinionList()[0], nullptr);

    // The same merge again, on the reloaded units, this time followed by the one save that the end
    // of the frame would make.
    ASSERT_NE(merge(), nullptr);
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(store.WriteCount(SaveFileName), writesBefore + 1);
    Restart();
    EXPECT_EQ(OwnIds(SaveData::Team::PossessionMinionList()), merged);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0], nullptr) << "a material left its place";
}

}  // namespace
