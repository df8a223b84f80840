#pragma once
// Where a label's words land on screen, for tests that check texts stay inside their frames and
// clear of each other: one line at the label's font size, grown or shrunk with its object as the
// front end draws it, placed in the label's rect by its alignment. The width is taken generously
// (0.7 of the font size a character, about the widest of the bold face's digits and capitals),
// the height as the font size, about the glyphs' ink.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace test {

inline engine::Rect TextInk(const engine::Text& t) {
    const engine::Rect box = t.GetComponent<engine::RectTransform>()->WorldRect();
    const float scale = std::fabs(t.GetTransform().LossyScale().y);
    const float size = t.fontSize * scale;
    const float w = 0.7f * size * static_cast<float>(engine::CodePointCount(t.PlainText()));
    const float h = size;
    const int a = static_cast<int>(t.alignment);
    const int column = a % 3, row = a / 3;  // row 0 is the upper one
    float x = box.x + (box.width - w) / 2;
    if (column == 0) x = box.x;
    else if (column == 2) x = box.x + box.width - w;
    float y = box.y + (box.height - h) / 2;
    if (row == 0) y = box.y + box.height - h;
    else if (row == 2) y = box.y;
    return {x, y, w, h};
}

// a lies within b, give or take a pixel.
inline bool Inside(const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x - 1 && a.y >= b.y - 1 && a.XMax() <= b.XMax() + 1 && a.YMax() <= b.YMax() + 1;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.XMax(), b.XMax()) > std::max(a.x, b.x) && std::min(a.YMax(), b.YMax()) > std::max(a.y, b.y);
}

}  // namespace test
