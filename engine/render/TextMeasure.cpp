/*
 * Estimates text size from the code point count and font size alone, so every character is equally
 * wide.
 */
#include "engine/render/TextMeasure.h"

namespace engine {

int CodePointCount(std::string_view utf8) {
    int n = 0;
    // Unsigned, so bytes above 127 mask predictably; C3 A9 counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Vec2 FixedAdvanceTextMeasurer::Measure(std::string_view utf8, float fontSize, bool bold) const {
    float advance = fontSize * (bold ? 0.65f : 0.6f);
    return {advance * CodePointCount(utf8), LineHeight(fontSize, bold)};
}

float FixedAdvanceTextMeasurer::LineHeight(float fontSize, bool) const { return fontSize * 1.2f; }

}  // namespace engine
