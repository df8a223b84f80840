#pragma once
// The player level and its experience bar. A level-up shows the new level at once and rolls
// the bar from empty; with automatic updates it follows the saved values every frame, else it
// waits for a PlayerLevel signal's particles to arrive, and at the latest
// BurstArrivalTimeoutSeconds after it saw the change.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/HeaderDeadline.h"
#include "shell/ParticleAttractorController.h"

namespace Pellmora::Header {

class PlayerLevelUI : public engine::Component {
public:
    static constexpr float Duration = 0.3f;

    engine::Handle<engine::Text> _playerLevelLabel;
    engine::Handle<ParticleAttractorController> _attractor;
    engine::Handle<engine::Slider> _expSlider;
    bool _autoUpdate = false;

    // The level last shown.
    int32_t Level() const { return _level; }
    int32_t Exp() const { return _exp; }
    // Brings level and bar to the saved values (nothing when they are already shown).
    void PlayExpSlider();

protected:
    void Awake() override;
    void Update() override;

private:
    static float BarValue();
    int32_t _exp = 0;
    int32_t _level = 0;
    engine::tween::Tween _tween;
    // A change not shown yet is shown when this is due, whether or not its burst came.
    HeaderDeadline _changeDeadline;
};

}  // namespace Pellmora::Header
