#pragma once
// Text measurement for UI layout. The front end measures with the real fonts; headless runs
// without a front end use a fixed-advance estimate, so layout stays deterministic in tests.
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width and height of one line of plain UTF-8 text (no rich-text tags) at a font size in
    // canvas pixels.
    virtual Vec2 Measure(std::string_view utf8, float fontSize, bool bold = false) const = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(float fontSize, bool bold = false) const = 0;
};

// 0.6 of the font size per character (code point), 1.2 of it per line.
class FixedAdvanceTextMeasurer final : public ITextMeasurer {
public:
    Vec2 Measure(std::string_view utf8, float fontSize, bool bold = false) const override;
    float LineHeight(float fontSize, bool bold = false) const override;
};

// The number of code points of UTF-8 text (bytes that do not continue a sequence).
int CodePointCount(std::string_view utf8);

}  // namespace engine
