/*
 * Each function describes its pictogram in fractions of the size, as a lambda that Painted runs on
 * a fresh Painter before wrapping the texture in a sprite of the given name.
 */
#include "art/UiSprites.h"

#include "art/Painter.h"
#include "art/Palette.h"

namespace art::UiSprites {

using engine::Color;

namespace {

// The painter keeps what it painted by look (size and colour), so a name asked for again with
// another colour gets the picture in that colour.
template <class Paint>
engine::SpriteRef Painted(const std::string& name, int w, int h, Paint paint) {
    Painter p(w, h);
    paint(p);
    return engine::Sprite::Create(p.ToTexture(name), name);
}

}  // namespace

engine::SpriteRef Star(int size, Color color, const std::string& name) {
    return Painted(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size);
        // The rim goes first, larger and one pixel lower, so the face covers its middle and the
        // dark edge shows more below.
        p.FillStar({s / 2, s / 2 + 1}, s * 0.5f, s * 0.22f, 5, Shade(color, 0.6f));
        p.FillStar({s / 2, s / 2}, s * 0.44f, s * 0.19f, 5, color);
    });
}

engine::SpriteRef UpArrow(int size, Color color, const std::string& name) {
    return Painted(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size);
        p.FillTriangle({s * 0.5f, s * 0.06f}, {s * 0.94f, s * 0.52f}, {s * 0.06f, s * 0.52f}, color);
        // The stem starts at 0.46, above the head's base at 0.52, which hides its rounded top
        // corners inside the head.
        p.FillRoundRect({s * 0.32f, s * 0.46f, s * 0.36f, s * 0.46f}, s * 0.06f, color);
    });
}

engine::SpriteRef Cross(int size, Color color, const std::string& name) {
    return Painted(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size), a = s * 0.22f, b = s * 0.78f, t = s * 0.09f;
        // At size 100 this bar's corners are (13,31), (31,13), (87,69) and (69,87).
        p.FillPolygon({{a - t, a + t}, {a + t, a - t}, {b + t, b - t}, {b - t, b + t}}, color);
        p.FillPolygon({{b - t, a - t}, {b + t, a + t}, {a + t, b + t}, {a - t, b - t}}, color);
    });
}

}  // namespace art::UiSprites
