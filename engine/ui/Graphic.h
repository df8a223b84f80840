#pragma once
// Things the UI draws: images (a sprite, a colour, filled or not), raw images (a texture or a
// camera's render texture) and text (size, colour, alignment, rich-text tags). Every graphic
// lives on an object with a RectTransform and, when raycastTarget is set, catches touches in
// its rectangle, whatever its colour (a clear image still blocks what lies below it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // none: the default look

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // The object's rect transform, added when missing.
    RectTransform& GetRectTransform();
    const RectTransform* FindRectTransform() const;
};

class Image : public Clonable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // For Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const SpriteRef& Sprite() const { return sprite; }
    void SetSprite(SpriteRef s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f);
};

class RawImage : public Clonable<RawImage, Graphic> {
public:
    TextureRef texture;              // a picture, or
    RenderTextureRef renderTexture;  // what a camera draws
    Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// One stretch of text with one look, from rich-text tags.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;
};

class Text : public Clonable<Text, Graphic> {
public:
    std::string text;
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    // The text without its tags (what a typewriter counts and what tests compare).
    std::string PlainText() const;
    // The text split into runs by <color=...>, <b>, <i> and <size=...> tags (colour names or
    // #RRGGBB / #RRGGBBAA). Anything that is not a well-formed tag is shown as written.
    std::vector<TextRun> Runs() const;

    static std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool baseBold);
};

}  // namespace engine
