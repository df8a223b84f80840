/*
 * Shows a unit's hit points on a slider and keeps that slider over the unit on the canvas. The
 * fill and the place are independent: SetHp and ResetHp share one tween, while the position calls
 * project the target's world point to the screen and hand it to PlaceAt, which turns it into
 * canvas coordinates. Nothing here runs per frame by itself, so the owner must call a position
 * method whenever the target or camera moves.
 */
#include "shell/HeadUI.h"

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Pellmora::Boss::Presentation {

HeadUI::HeadUI(const HeadUI& o)
    : engine::Clonable<HeadUI>(o),
      rectTransform(o.rectTransform),
      hpSlider(o.hpSlider),
      PositionOffset(o.PositionOffset),
      FollowTarget(o.FollowTarget),
      WorldCamera(o.WorldCamera),
      UICamera(o.UICamera),
      CanvasRect(o.CanvasRect) {
    // The tween is left out of the copy, so a new bar starts with none running.
    rectTransform.Capture(o.GetObject());
    hpSlider.Capture(o.GetObject());
}

void HeadUI::Awake() {
    rectTransform.Rebind(GetObject());
    hpSlider.Rebind(GetObject());
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!hpSlider) hpSlider = GetComponentInChildren<engine::Slider>(true);
    if (hpSlider) hpSlider->SetValueWithoutNotify(1.0f);
}

void HeadUI::OnDestroy() { tween.Kill(); }

void HeadUI::SetHp(float value) {
    // Finishing the old tween first makes the new one start from the old goal: a bar easing from
    // 1.0 to 0.5 that gets 0.3 jumps to 0.5, then eases to 0.3.
    if (tween.IsActive()) tween.Kill(true);
    engine::Slider* slider = hpSlider.Get();
    if (!slider) return;
    // The lambdas hold a raw slider pointer, so each checks this handle before using it.
    engine::Handle<engine::Object> owner(&slider->GetObject());
    tween = engine::tween::To<float>(
                [owner, slider] { return owner ? slider->Value() : 0.0f; },
                [owner, slider](const float& v) {
                    if (owner) slider->SetValueWithoutNotify(v);
                },
                value, HpTweenSec)
                .SetEase(engine::tween::Ease::InOutQuad)
                .SetLink(GetObject());
}

void HeadUI::ResetHp() {
    // Must come before the write, or a running tween would overwrite the full value.
    tween.Kill();
    if (engine::Slider* slider = hpSlider.Get()) slider->SetValueWithoutNotify(1.0f);
}

float HeadUI::Hp() const { return hpSlider ? hpSlider->Value() : 0.0f; }

namespace {
bool InView(const engine::Camera& camera, engine::Vec3 screen) {
    const engine::Rect view = camera.PixelRect();
    // A point behind the camera can still project inside the rectangle, hence the depth test; the
    // edges count as inside.
    return screen.z > 0 && screen.x >= view.x && screen.x <= view.XMax() && screen.y >= view.y && screen.y <= view.YMax();
}
}  // namespace

void HeadUI::UpdatePosition() {
    if (!FollowTarget || !WorldCamera || !CanvasRect || !rectTransform) return;
    PlaceAt(WorldCamera->WorldToScreenPoint(FollowTarget->Position()));
}

void HeadUI::PlaceAt(engine::Vec3 screen) {
    if (!CanvasRect || !rectTransform) return;
    engine::Vec2 local{};
    engine::RectTransform::ScreenPointToLocalPointInRectangle(*CanvasRect, {screen.x, screen.y}, UICamera, local);
    // The offset is in canvas units, added after the conversion.
    const engine::Vec2 p = local + PositionOffset;
    rectTransform->SetLocalPosition({p.x, p.y, 0});
}

bool HeadUI::IsTargetInView() const {
    if (!FollowTarget || !WorldCamera) return false;
    return InView(*WorldCamera, WorldCamera->WorldToScreenPoint(FollowTarget->Position()));
}

bool HeadUI::UpdatePositionInView() {
    if (!FollowTarget || !WorldCamera) return false;
    const engine::Vec3 screen = WorldCamera->WorldToScreenPoint(FollowTarget->Position());
    if (!InView(*WorldCamera, screen)) return false;
    PlaceAt(screen);
    return true;
}

void HeadUI::SetOrder(int index) { GetObject().SetSiblingIndex(index); }

float HeadUI::TargetZ() const { return FollowTarget ? FollowTarget->Position().z : 0.0f; }

}  // namespace Pellmora::Boss::Presentation
