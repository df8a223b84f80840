#pragma once
// The hit-point bar over a unit's head: follows the unit on screen and eases to each new value.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/ChildRef.h"

namespace Pellmora::Boss::Presentation {

class HeadUI : public engine::Clonable<HeadUI> {
public:
    static constexpr float HpTweenSec = 0.4f;

    HeadUI() = default;
    HeadUI(const HeadUI& o);

    // Set in the template.
    ChildRef<engine::RectTransform> rectTransform;
    ChildRef<engine::Slider> hpSlider;
    // Set by whoever places the bar.
    engine::Vec2 PositionOffset{};
    engine::Transform* FollowTarget = nullptr;
    engine::Camera* WorldCamera = nullptr;
    engine::Camera* UICamera = nullptr;
    engine::RectTransform* CanvasRect = nullptr;

    // Completes a running bar tween at once, then eases to value.
    void SetHp(float value);
    // Full at once, as a new bar: for a bar that follows a new life of a pooled unit.
    void ResetHp();
    float Hp() const;
    // Over the follow target as the world camera sees it; nothing without a target.
    void UpdatePosition();
    // The follow target lies in front of the world camera and inside the part of the screen it
    // draws into (false without a target or camera).
    bool IsTargetInView() const;
    // UpdatePosition for a target in view (one projection for both); false, and the bar left
    // where it was, for one out of view.
    bool UpdatePositionInView();
    void SetOrder(int index);
    // The follow target's world depth; 0 without one.
    float TargetZ() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The bar's place for a target at that screen point.
    void PlaceAt(engine::Vec3 screen);

    engine::tween::Tween tween;
};

}  // namespace Pellmora::Boss::Presentation
