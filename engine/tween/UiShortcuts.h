#pragma once
// Ready-made tweens of UI elements, each bound to its element's life: anchored position,
// canvas-group fade, graphic colour and fade, slider value and the typewriter into a text.
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::tween {

Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
// Moves the slider without sending its change event.
Tween Value(Slider& slider, float end, float duration);
// Types text into the label from empty (linear, rich-text tags kept whole).
Tween TypeText(Text& label, std::string text, float duration, bool richText = true);

}  // namespace engine::tween
