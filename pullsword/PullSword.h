#pragma once
// The sword stuck in the ground. Its hit points are the seconds of pulling still needed; the
// sword rises with the share already pulled and sinks back as it recovers.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Pellmora::PullSword {

class PullSword : public engine::Component {
public:
    void Init(float hp, float pullLength);
    // Takes power off the hit points (never below 0) and places the sword with a tremble;
    // true once the sword is out.
    bool Pull(float power);
    // Gives back speed x the full hit points (never above them) and places it still.
    void FallDown(float speed);
    // Local y from the pulled share; vibrate adds a small random tremble.
    void UpdatePos(bool vibrate);
    // The finished sword bobs by moveY forever, back and forth.
    void PlayFinishMove(float moveY, float duration, engine::tween::EaseFunction ease);
    // 1 - hp / hpMax; 0 when there is nothing to pull.
    float PullRate() const;

    float Hp() const { return _hp; }
    void SetHp(float hp) { _hp = hp; }
    float HpMax() const { return _hpMax; }
    float PullLength() const { return _pullLength; }

private:
    float _hp = 0;
    float _hpMax = 0;
    float _pullLength = 0;
    engine::tween::Tween _finishMove;
};

}  // namespace Pellmora::PullSword
