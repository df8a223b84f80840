#pragma once
// Controls the player presses: buttons, toggles and sliders. A control that is not interactable
// (itself, or through a canvas group) still takes the touch, so nothing below it reacts, but
// does not click, toggle or slide.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    // Interactable, enabled and not locked by a canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Clonable<Button, Selectable> {
public:
    Signal<> onClick;
    Signal<> onPointerDown, onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Clicks it as a tap would (only when interactable).
    void Press();
};

class ToggleGroup;

class Toggle : public Clonable<Toggle, Selectable> {
public:
    bool isOn = false;
    Handle<ToggleGroup> group;
    Handle<Graphic> graphic;  // shown while on
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Clonable<ToggleGroup> {
public:
    bool allowSwitchOff = false;
};

class Slider : public Clonable<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;    // stretched from the start to the value
    Handle<RectTransform> handleRect;  // placed at the value
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v);
    void SetMinValue(float v);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine
