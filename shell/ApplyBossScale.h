#pragma once
// Enlarges a unit while it is a boss.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Pellmora::Boss::Presentation {

class ApplyBossScale : public engine::Clonable<ApplyBossScale> {
public:
    float bossScale = 1.4f;
    engine::Vec3 originalScale{1, 1, 1};  // the unit's normal local scale

    bool IsBoss() const { return isBoss; }
    // Rescales only when the value changes.
    void SetIsBoss(bool value);
    // Scales without looking at the stored flag.
    void SetBossScale(bool value);

private:
    bool isBoss = false;
};

}  // namespace Pellmora::Boss::Presentation
