#pragma once
// The bar that warns of a boss in the coming wave. It can be paused (hidden, its animation held
// where it stood) while the battle pauses, and resumed from there.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace Pellmora::World {

class BossWarningBar : public engine::Component {
public:
    // Set in the scene; either may be empty.
    engine::Handle<engine::Animator> animator;  // state "Play" is the warning
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float pauseNormalizeTime = 0;
    // Without an animator the bar fades in, stays this long, fades out and hides itself.
    float holdSeconds = 2.f;

    void Show();
    void Hide();
    void SetVisible(bool visible);
    void Pause();
    void Resume();

protected:
    void OnDestroy() override { playing_.Kill(); }

private:
    engine::tween::Tween playing_;
};

}  // namespace Pellmora::World
