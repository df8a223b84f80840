/*
 * Builds tweens that read and write a UI element through a plain pointer captured by their
 * functions. SetLink ends the tween when the element is destroyed, which keeps that pointer from
 * being used afterwards.
 */
#include "engine/tween/UiShortcuts.h"

#include "engine/tween/Shortcuts.h"

namespace engine::tween {

Tween AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    // The getter runs when the tween first plays, so a tween queued in a sequence starts from
    // wherever the element is by then.
    return To<Vec2>([r] { return r->AnchoredPosition(); }, [r](const Vec2& v) { r->SetAnchoredPosition(v); }, end,
                    duration)
        .SetLink(rect);
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetLink(group);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return To<float>([g] { return g->GetColor().a; },
                     [g](const float& a) {
                         // The colour is read afresh on every step and only its alpha replaced, so
                         // a change made to red, green or blue meanwhile is kept.
                         Color c = g->GetColor();
                         c.a = a;
                         g->SetColor(c);
                     },
                     endAlpha, duration)
        .SetLink(graphic);
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return To<Color>([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, end, duration)
        .SetLink(graphic);
}

Tween Value(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return To<float>([s] { return s->Value(); }, [s](const float& v) { s->SetValueWithoutNotify(v); }, end, duration)
        .SetLink(slider);
}

Tween TypeText(Text& label, std::string text, float duration, bool richText) {
    Text* t = &label;
    return Typewriter([t](const std::string& s) { t->SetText(s); }, std::move(text), duration, richText).SetLink(label);
}

}  // namespace engine::tween
