/*
 * Each call builds one command, sets the fields its kind needs and moves it to the end of the
 * list, so the order of calls is the order of drawing. Fields left alone keep their DrawCommand2D
 * defaults. Clip commands sit in the same list as the shapes, so a PushClip must come before what
 * it cuts and be matched by a PopClip after it.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::AddRect(Rect r, Color c) {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::Rect;
    d.rect = r;
    d.color = c;
    commands_.push_back(std::move(d));
}

void DrawList2D::AddSprite(Rect r, SpriteRef sprite, Color tint, Rect uv) {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::Sprite;
    d.rect = r;
    d.sprite = std::move(sprite);
    d.color = tint;
    d.uv = uv;
    commands_.push_back(std::move(d));
}

void DrawList2D::AddRenderTexture(Rect r, RenderTextureRef texture, Color tint, Rect uv) {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::RenderTexture;
    d.rect = r;
    d.renderTexture = std::move(texture);
    d.color = tint;
    d.uv = uv;
    commands_.push_back(std::move(d));
}

void DrawList2D::AddText(Rect r, std::string text, float fontSize, Color c, TextHAlign h, TextVAlign v, bool bold) {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::Text;
    d.rect = r;
    // The whole text becomes one run in one colour; text with several colours has to be built as a
    // command and passed to Add.
    d.runs.push_back({std::move(text), c});
    d.color = c;
    d.fontSize = fontSize;
    d.hAlign = h;
    d.vAlign = v;
    d.bold = bold;
    commands_.push_back(std::move(d));
}

void DrawList2D::PushClip(Rect r) {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::PushClip;
    d.rect = r;
    commands_.push_back(std::move(d));
}

void DrawList2D::PopClip() {
    DrawCommand2D d;
    d.kind = DrawCommand2D::Kind::PopClip;
    commands_.push_back(std::move(d));
}

}  // namespace engine
