#pragma once
// The two battle factors. Each returns a new status and leaves its argument alone, since a
// wave row's status is shared with the boss table. They sit with the model that applies them
// and keep the battle's infrastructure namespace.
#include "data/Status.h"

namespace Pellmora::World::TowerDefense::Infrastructure::StatusExtension {

// hp x 2.5 in single precision, truncated; speed - 2, but never below 1 so a boss always walks.
StatusPtr ApplyBossFactor(const Status& status);
// hp, atk and def x 1.5 in double precision, truncated; speed kept.
StatusPtr ApplyBonusFactor(const Status& status);

}  // namespace Pellmora::World::TowerDefense::Infrastructure::StatusExtension
