#pragma once
// The 2D part of a frame: filled rectangles, sprites, render textures and text in screen
// pixels (bottom-left origin, y up), drawn in order over the 3D cameras. The UI fills one
// each frame; the front end draws it. Clip rectangles nest (scroll views, masks).
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One run of text in one colour (rich-text colour tags split a text into runs).
struct DrawTextRun {
    std::string text;
    Color color = Color::White();
};

struct DrawCommand2D {
    enum class Kind { Rect, Sprite, RenderTexture, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    Rect rect;                    // where, in screen pixels
    Color color = Color::White(); // fill, or tint of a sprite or texture
    SpriteRef sprite;
    RenderTextureRef renderTexture;
    Rect uv{0, 0, 1, 1};          // part of the sprite or texture shown, 0..1, v from the bottom
    float rotation = 0;           // degrees counter-clockwise about the rect's centre
    // Text.
    std::vector<DrawTextRun> runs;
    float fontSize = 24;
    bool bold = false;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
};

class DrawList2D {
public:
    void Clear() { commands_.clear(); }
    const std::vector<DrawCommand2D>& Commands() const { return commands_; }
    void Add(DrawCommand2D c) { commands_.push_back(std::move(c)); }

    void AddRect(Rect r, Color c);
    void AddSprite(Rect r, SpriteRef sprite, Color tint = Color::White(), Rect uv = {0, 0, 1, 1});
    void AddRenderTexture(Rect r, RenderTextureRef texture, Color tint = Color::White(), Rect uv = {0, 0, 1, 1});
    void AddText(Rect r, std::string text, float fontSize, Color c, TextHAlign h = TextHAlign::Center,
                 TextVAlign v = TextVAlign::Middle, bool bold = false);
    void PushClip(Rect r);
    void PopClip();

private:
    std::vector<DrawCommand2D> commands_;
};

}  // namespace engine
