#pragma once
// The bar that warns of a boss in the coming wave. It can be paused (hidden, its animation held
// where it stood) while the battle pauses, and resumed from there.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace Pellmora::World {

class BossWarningBar : public engine::Component {
public:
    // Set in the scene; either may be empty.
    engine::Handle<engine::Animator> animator;  // state "Play" is the warning
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float pauseNormalizeTime = 0;

    void Show();
    void Hide();
    void SetVisible(bool visible);
    void Pause();
    void Resume();
};

}  // namespace Pellmora::World
