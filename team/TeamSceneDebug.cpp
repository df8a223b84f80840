/*
 * Stocks the save with level 1 equipment and minions in random quantity, each unit under a new
 * guid so that copies of one item stay distinct.
 */
#include "team/TeamSceneDebug.h"

#include <memory>

#include "data/LvEntity.h"
#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "engine/random/Entropy.h"
#include "engine/random/Random.h"

namespace Pellmora::TeamSceneDebug {

void InitializeForEditorDebug(Team::UITeamDebug*) {}

void DebugAddEquipForMerge() {
    const uint64_t kinds[] = {OffsetID::EquipOffset::Sword, 310000, 320000, 330000, 340000, 350000};
    for (uint64_t base : kinds) {
        // The upper bound is exclusive, so a kind gets 1 to 3 passes of 2 items at 5 ranks: 10 to
        // 30 units.
        const int32_t n = engine::random::Range(1, 4);
        for (int32_t i = 0; i < n; ++i)
            for (uint64_t id : {base + 1, base + 2})
                for (int32_t rank = 1; rank <= 5; ++rank)
                    SaveData::Team::AddPossessionEquip(
                        std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), id, 1, rank, 0));
    }
}

void DebugAddMinionForMerge() {
    for (uint64_t id = OffsetID::Minion + 1; id <= OffsetID::Minion + 12; ++id) {
        // Here 1 to 5 passes of 5 ranks make 5 to 25 units per minion.
        const int32_t n = engine::random::Range(1, 6);
        for (int32_t i = 0; i < n; ++i)
            for (int32_t rank = 1; rank <= 5; ++rank)
                SaveData::Team::AddPossessionMinion(
                    std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), id, 1, rank, 0));
    }
}

}  // namespace Pellmora::TeamSceneDebug
