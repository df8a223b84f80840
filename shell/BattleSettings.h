#pragma once
// Reach lengths of the attack ranges, shared by both battles.
#include "data/AttackRange.h"

namespace Pellmora::Boss::Presentation {

struct BattleSettings {
    float attackLoopDelaySecMax = 0.05f;
    float closeRangeLength = 2;
    float middleRangeLength = 5;
    float longRangeLength = 9;

    float AttackLoopDelaySecMax() const { return attackLoopDelaySecMax; }
    // 0 for a value outside the three ranges.
    float AttackRangeValue(AttackRange attackRange) const;

    // The settings both battles read.
    static BattleSettings& Default();
};

}  // namespace Pellmora::Boss::Presentation
