#pragma once
// A timed battle event: what happens, to whom, and how long until it does.
#include <cstdint>

#include "engine/core/Transform.h"

namespace Pellmora::Boss::Domain {

enum class BattleEventKind : int32_t { EnemyDieDown = 0 };

struct BattleEvent {
    float ActionTime = 0;  // seconds until the event's action
    BattleEventKind EventKind = BattleEventKind::EnemyDieDown;
    engine::Transform* TargetTransform = nullptr;
};

}  // namespace Pellmora::Boss::Domain
