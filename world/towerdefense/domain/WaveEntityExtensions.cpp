/*
 * Copies a wave table row field by field into the record the battle spawns from; the status comes
 * from the caller, who looks it up by boss id, rank and level.
 */
#include "world/towerdefense/domain/WaveEntityExtensions.h"

namespace Pellmora::World::TowerDefense::Infrastructure::WaveEntityExtensions {

Domain::WaveEntity ToWaveEntity(const WaveData& row, const StatusPtr& status) {
    Domain::WaveEntity e;
    e.Id = row.id;
    e.Zone = row.zone;
    e.Wave = row.wave;
    e.Sequence = row.sequence;
    e.Delay = row.delay;
    e.IsBoss = row.isBoss;
    e.BossId = row.bossId;
    e.Level = row.lv;
    e.Rank = row.rank;
    e.SpawnPosType = row.spawnPosType;
    e.Status = status;
    return e;
}

}  // namespace Pellmora::World::TowerDefense::Infrastructure::WaveEntityExtensions
