/*
 * Turns pointer events and code calls into clicks, toggle states and slider values. Pointer
 * handlers and Press test IsInteractable at the moment of the event, while the value setters do
 * not, so code can change a control that the player cannot. Toggle and Slider each funnel changes
 * through a private Set, which stores the new state and refreshes the visuals before it emits, so
 * a handler reads the new value.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && ui::GroupInteractable(GetObject());
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base call has already recorded the press, even on a locked button; only the signal is
    // withheld.
    if (IsInteractable()) onPointerDown.Emit();
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (IsInteractable()) onPointerUp.Emit();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Emit();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    // Refusing here leaves the state untouched and emits nothing, so tapping the only lit toggle
    // of such a group has no effect.
    if (!on && isOn && g && !g->allowSwitchOff) {
        // The last one on in a group stays on unless the group allows none.
        bool other = false;
        // The search starts at the group's object, so a toggle counts only if it sits there or
        // below and its own handle names this group.
        for (auto* t : g->GetObject().GetComponentsInChildren<Toggle>())
            if (t != this && t->group.Get() == g && t->isOn) other = true;
        if (!other) return;
    }
    if (isOn == on) return;
    isOn = on;
    if (Graphic* gr = graphic.Get()) gr->GetObject().SetActive(on);
    // With A on and B tapped, B is already on here; A is then switched off and emits false, and B
    // emits true last.
    if (on && g) {
        for (auto* t : g->GetObject().GetComponentsInChildren<Toggle>(true))
            if (t != this && t->group.Get() == g && t->isOn) {
                t->isOn = false;
                if (Graphic* tg = t->graphic.Get()) tg->GetObject().SetActive(false);
                if (notify) t->onValueChanged.Emit(false);
            }
    }
    if (notify) onValueChanged.Emit(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Sorting the limits lets a slider run backwards: with minValue 10 and maxValue 0, a value of
    // 12 is clamped to 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Needed even when the value is unchanged, as a limit may have moved: at value 1, raising
    // maxValue from 1 to 2 halves the fill without a signal.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Emit(v);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for backward limits: from 10 to 0, a value of 4 gives (4 - 10) / (0 - 10) = 0.6.
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(n)); }

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value_, true);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value_, true);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        // Only the sliding axis is rewritten. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        if (horizontal) { mn.x = reversed ? 1 - n : 0; mx.x = reversed ? 1 : n; }
        else { mn.y = reversed ? 1 - n : 0; mx.y = reversed ? 1 : n; }
        f->anchorMin = mn;
        f->anchorMax = mx;
        f->Sync();
    }
    if (RectTransform* h = handleRect.Get()) {
        float a = reversed ? 1 - n : n;
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        if (horizontal) mn.x = mx.x = a;
        else mn.y = mx.y = a;
        h->anchorMin = mn;
        h->anchorMax = mx;
        h->Sync();
    }
}

void Slider::SetFromPointer(Vec2 p) {
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring the pointer there puts the
    // handle under it. The fill's parent and then the slider's own rectangle are the fallbacks.
    if (RectTransform* h = handleRect.Get(); h && h->GetObject().Parent()) area = h->GetObject().Parent()->GetComponent<RectTransform>();
    if (!area)
        if (RectTransform* f = fillRect.Get(); f && f->GetObject().Parent()) area = f->GetObject().Parent()->GetComponent<RectTransform>();
    if (!area) area = GetObject().GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->WorldRect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = horizontal ? (r.width > 0 ? (p.x - r.x) / r.width : 0) : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    n = math::Clamp01(n);
    // Undoes the mirroring of UpdateVisuals: a pointer at 0.25 on a reversed slider sets 0.75,
    // which is drawn at 1 - 0.75 = 0.25.
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
