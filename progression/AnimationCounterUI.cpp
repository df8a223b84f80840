/*
 * Shows an integer in a text label, either at once or through a short tween that interpolates from
 * the last number to the new one; while a roll runs, _current already holds the number being
 * rolled to, not the figure on screen.
 */
#include "progression/AnimationCounterUI.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"

namespace Pellmora::Header {

void AnimationCounterUI::Set(int32_t n) {
    _tween.Kill();
    _current = n;
    UpdateLabel(n);
}

void AnimationCounterUI::UpdateLabel(int32_t n) {
    if (engine::Text* label = _counterLabel.Get()) label->SetText(std::to_string(n));
}

void AnimationCounterUI::Play(int32_t n) {
    if (n == _current) return;
    if (_tween.IsActive()) _tween.Kill(true);
    // 64-bit, so that to - from cannot overflow: -2147483648 to 2147483647 spans 4294967295.
    const int64_t from = _current;
    const int64_t to = n;
    _current = n;
    _tween = engine::tween::Custom(
                 Duration, [] {},
                 [this, from, to](float t) {
                     UpdateLabel(static_cast<int32_t>(from + std::llround(static_cast<double>(to - from) * t)));
                 })
                 .SetLink(GetObject());
}

}  // namespace Pellmora::Header
