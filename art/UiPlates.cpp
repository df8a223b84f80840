/*
 * Paints plates in three layers, back to front, and turns the result into a named sprite; a disc
 * is a square plate with a radius of half its side.
 */
#include "art/UiPlates.h"

#include "art/Painter.h"

namespace art {

engine::SpriteRef Plate(int w, int h, float radius, engine::Color top, engine::Color bottom, const std::string& name) {
    Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Runs 4 pixels lower than the face painted over it.
    p.FillRoundRect({0, 2, fw, fh - 2}, radius, engine::Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, fw, fh - 4}, radius, top, bottom);
    p.FillRoundRect({4, 3, fw - 8, (fh - 4) * 0.38f}, radius * 0.8f, engine::Color(1, 1, 1, 0.22f));
    return engine::Sprite::Create(p.ToTexture(name), name);
}

engine::SpriteRef Disc(int size, engine::Color top, engine::Color bottom, const std::string& name) {
    return Plate(size, size, size / 2.f, top, bottom, name);
}

}  // namespace art
