/*
 * Builds a list of wave rows from a count alone, numbering them from 1 and spacing their delays
 * with a running clock.
 */
#include "world/towerdefense/domain/MockMaster.h"

namespace Pellmora::World::TowerDefense::Domain::MockMaster {

std::vector<std::shared_ptr<WaveData>> GetDataListByWave(int32_t /*zone*/, int32_t /*wave*/, int32_t mockSequenceCount) {
    std::vector<std::shared_ptr<WaveData>> rows;
    if (mockSequenceCount <= 0) return rows;
    rows.reserve(static_cast<size_t>(mockSequenceCount));
    int32_t delay = 0;
    for (int32_t i = 1; i <= mockSequenceCount; ++i) {
        auto row = std::make_shared<WaveData>();
        row->wave = 1;
        row->sequence = i;
        row->delay = delay;
        row->lv = 1;
        row->rank = 1;
        row->spawnPosType = SpawnPosType::Alternate;
        row->isBoss = i % 10 == 0;
        row->bossId = 500001 + static_cast<uint64_t>(i % 9);
        rows.push_back(std::move(row));
        // Added after the row is stored, so it sets the next row's delay: row 10, a boss, comes at
        // 90 and row 11 at 200.
        delay += (i % 10 == 0) ? 110 : 10;
    }
    return rows;
}

}  // namespace Pellmora::World::TowerDefense::Domain::MockMaster
