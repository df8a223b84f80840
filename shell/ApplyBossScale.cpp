/*
 * Switches a unit between originalScale and bossScale times it, computed from originalScale so
 * that repeated calls do not compound.
 */
#include "shell/ApplyBossScale.h"

#include "engine/core/Transform.h"

namespace Pellmora::Boss::Presentation {

void ApplyBossScale::SetIsBoss(bool value) {
    if (value == isBoss) return;
    isBoss = value;
    SetBossScale(value);
}

void ApplyBossScale::SetBossScale(bool value) {
    GetTransform().SetLocalScale(value ? originalScale * bossScale : originalScale);
}

}  // namespace Pellmora::Boss::Presentation
