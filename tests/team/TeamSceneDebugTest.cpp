// The developer fill of the owned lists: every kind gets whole sets of ranks 1 to 5.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "team/TeamSceneDebug.h"
#include "team/TeamTestFixture.h"

using namespace Pellmora;

namespace {

// Runs both merge fills, then reads the two owned lists back and tallies them into one map of
// records per id and one set of own ids. Sharing the map and the set across equipment and minions
// means a clash between the two kinds would upset the totals.
class TeamSceneDebugTest : public teamtest::TeamTest {};

TEST_F(TeamSceneDebugTest, MergeFillsGiveWholeRankSetsWithOwnIds) {
    TeamSceneDebug::DebugAddEquipForMerge();
    TeamSceneDebug::DebugAddMinionForMerge();
    std::map<uint64_t, int> perId;
    std::set<std::string> ownIds;
    for (const auto& e : SaveData::Team::PossessionEquipList()) {
        ++perId[e->id];
        ownIds.insert(e->ownId);
        EXPECT_EQ(e->lv, 1);
    }
    for (const auto& e : SaveData::Team::PossessionMinionList()) {
        ++perId[e->id];
        ownIds.insert(e->ownId);
    }
    EXPECT_EQ(perId.size(), 6u * 2u + 12u);
    for (const auto& [id, count] : perId) {
        const bool equip = OffsetID::GetType(id) == IdType::Equip;
        // With the bounds below, equipment may hold 5, 10 or 15 records of an id, other units up
        // to 25.
        EXPECT_EQ(count % 5, 0) << id;
        EXPECT_GE(count, 5) << id;
        EXPECT_LE(count, equip ? 15 : 25) << id;
    }
    // The set drops repeats, so the sizes match only if no own id occurs twice across both lists.
    EXPECT_EQ(ownIds.size(), SaveData::Team::PossessionEquipList().size() + SaveData::Team::PossessionMinionList().size());
}

}  // namespace
