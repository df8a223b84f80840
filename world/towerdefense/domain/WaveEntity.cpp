/*
 * Formats an attacker as one line of debug text, with the spawn side by name and the flag as a
 * word.
 */
#include "world/towerdefense/domain/WaveEntity.h"

#include <fmt/format.h>

namespace Pellmora::World::TowerDefense::Domain {

namespace {
const char* SpawnPosName(::Pellmora::SpawnPosType type) {
    switch (type) {
        case ::Pellmora::SpawnPosType::Alternate: return "Alternate";
        case ::Pellmora::SpawnPosType::L: return "L";
        case ::Pellmora::SpawnPosType::R: return "R";
        case ::Pellmora::SpawnPosType::Random: return "Random";
    }
    // Reached by a value outside the four named cases, which then prints as an empty name.
    return "";
}
}  // namespace

// A missing status prints as empty text, so a half-filled entity can be logged too.
std::string WaveEntity::ToString() const {
    return fmt::format("Id: {0}, Zone: {1}, Wave: {2}, Sequence: {3}, Delay: {4}, IsBoss: {5},", Id, Zone, Wave,
                       Sequence, Delay, IsBoss ? "True" : "False") +
           fmt::format(" BossId: {0}, Level: {1}, Rank: {2}, SpawnPosType: {3}, Status: {4}", BossId, Level, Rank,
                       SpawnPosName(SpawnPosType), Status ? Status->ToString() : "");
}

}  // namespace Pellmora::World::TowerDefense::Domain
