#include "art/UiSprites.h"

#include <unordered_map>

#include "art/Painter.h"
#include "art/Palette.h"

namespace art::UiSprites {

using engine::Color;

namespace {

// Painting is slow next to a lookup: every name is painted once per process.
template <class Paint>
engine::SpriteRef Cached(const std::string& name, int w, int h, Paint paint) {
    static std::unordered_map<std::string, engine::SpriteRef> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Painter p(w, h);
    paint(p);
    engine::SpriteRef sprite = engine::Sprite::Create(p.ToTexture(name), name);
    cache.emplace(name, sprite);
    return sprite;
}

}  // namespace

engine::SpriteRef Plate(int width, int height, float radius, Color top, Color bottom, const std::string& name) {
    return Cached(name, width, height, [&](Painter& p) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        p.FillRoundRect({0, 2, w, h - 2}, radius, Color(0, 0, 0, 0.35f));
        p.FillRoundRectGradient({0, 0, w, h - 4}, radius, top, bottom);
        p.FillRoundRect({4, 3, w - 8, (h - 4) * 0.36f}, radius * 0.8f, Color(1, 1, 1, 0.2f));
    });
}

engine::SpriteRef Disc(int size, Color top, Color bottom, const std::string& name) {
    return Plate(size, size, size / 2.f, top, bottom, name);
}

engine::SpriteRef Star(int size, Color color, const std::string& name) {
    return Cached(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size);
        p.FillStar({s / 2, s / 2 + 1}, s * 0.5f, s * 0.22f, 5, Shade(color, 0.6f));
        p.FillStar({s / 2, s / 2}, s * 0.44f, s * 0.19f, 5, color);
    });
}

engine::SpriteRef UpArrow(int size, Color color, const std::string& name) {
    return Cached(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size);
        p.FillTriangle({s * 0.5f, s * 0.06f}, {s * 0.94f, s * 0.52f}, {s * 0.06f, s * 0.52f}, color);
        p.FillRoundRect({s * 0.32f, s * 0.46f, s * 0.36f, s * 0.46f}, s * 0.06f, color);
    });
}

engine::SpriteRef Cross(int size, Color color, const std::string& name) {
    return Cached(name, size, size, [&](Painter& p) {
        const float s = static_cast<float>(size), a = s * 0.22f, b = s * 0.78f, t = s * 0.09f;
        p.FillPolygon({{a - t, a + t}, {a + t, a - t}, {b + t, b - t}, {b - t, b + t}}, color);
        p.FillPolygon({{b - t, a - t}, {b + t, a + t}, {a + t, b + t}, {a - t, b - t}}, color);
    });
}

}  // namespace art::UiSprites
