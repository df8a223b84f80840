/*
 * Tracks the pulling still to be done and derives the sword's height from it, so Pull and FallDown
 * change the hit points and then call UpdatePos.
 */
#include "pullsword/PullSword.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "shell/TransformExtensions.h"

namespace Pellmora::PullSword {

void PullSword::Init(float hp, float pullLength) {
    _hp = hp;
    _hpMax = hp;
    _pullLength = pullLength;
}

bool PullSword::Pull(float power) {
    _hp = std::max(_hp - power, 0.f);
    UpdatePos(true);
    return _hp <= 0;
}

void PullSword::FallDown(float speed) {
    _hp = std::min(_hp + _hpMax * speed, _hpMax);
    UpdatePos(false);
}

void PullSword::UpdatePos(bool vibrate) {
    float y = PullRate() * _pullLength;
    // Shifts the height by up to 0.01 either way. It is added to a freshly computed y, so the
    // tremble never accumulates.
    if (vibrate) y += (static_cast<float>(engine::random::Global().NextDouble()) - 0.5f) * 0.02f;
    TransformExtensions::SetLocalPositionY(GetTransform(), y);
}

void PullSword::PlayFinishMove(float moveY, float duration, engine::tween::EaseFunction ease) {
    // A second bob would otherwise fight the first over the same y.
    _finishMove.Kill();
    engine::Transform& t = GetTransform();
    const float from = t.LocalPosition().y;
    _finishMove = engine::tween::Virtual<float>(from, from + moveY, duration,
                                                [&t](const float& y) { TransformExtensions::SetLocalPositionY(t, y); });
    if (ease) _finishMove.SetEase(std::move(ease));
    _finishMove.SetLoops(-1, engine::tween::LoopType::Yoyo).SetLink(GetObject());
}

// With 6 of 10 hit points left the rate is 0.4, and a pull length of 2 puts the sword at y 0.8.
float PullSword::PullRate() const { return _hpMax <= 0 ? 0.f : 1.f - _hp / _hpMax; }

}  // namespace Pellmora::PullSword
