#include "world/towerdefense/domain/StatusExtension.h"

#include <algorithm>
#include <memory>

namespace Pellmora::World::TowerDefense::Infrastructure::StatusExtension {

StatusPtr ApplyBossFactor(const Status& status) {
    auto s = std::make_shared<Status>(status);
    s->hp = static_cast<int64_t>(static_cast<float>(status.hp) * 2.5f);
    // A boss is slower than its kind, but one that stops (or walks backwards) would never
    // reach the goal and the wave could never end.
    s->speed = std::max(status.speed - 2, 1);
    return s;
}

StatusPtr ApplyBonusFactor(const Status& status) {
    auto s = std::make_shared<Status>(status);
    s->hp = static_cast<int64_t>(static_cast<double>(status.hp) * 1.5);
    s->atk = static_cast<int64_t>(static_cast<double>(status.atk) * 1.5);
    s->def = static_cast<int64_t>(static_cast<double>(status.def) * 1.5);
    return s;
}

}  // namespace Pellmora::World::TowerDefense::Infrastructure::StatusExtension
