#pragma once
// A number label that rolls to a new value over 0.3 s.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::Header {

class AnimationCounterUI : public engine::Component {
public:
    static constexpr float Duration = 0.3f;

    engine::Handle<engine::Text> _counterLabel;

    // Shows n at once.
    void Set(int32_t n);
    void UpdateLabel(int32_t n);
    // Rolls to n; a roll under way is finished first and the new one starts from its end.
    void Play(int32_t n);
    int32_t Current() const { return _current; }
    void SetCurrent(int32_t n) { _current = n; }
    bool IsRolling() const { return _tween.IsPlaying(); }

private:
    engine::tween::Tween _tween;
    int32_t _current = 0;
};

}  // namespace Pellmora::Header
