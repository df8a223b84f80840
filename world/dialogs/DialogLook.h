#pragma once
// The look shared by the world screen's dialog templates: glossy plates, bold labels, text and
// close buttons, and the common frame (a dimmed background, a panel with a title ribbon and the
// pop-in opening clip).
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World::DialogLook {

using engine::Color;
using engine::Vec2;

inline constexpr float OpenSeconds = 0.25f;

inline const Color Green1 = Color::FromRgb(0x6BD35A), Green2 = Color::FromRgb(0x3A9A34);
inline const Color Blue1 = Color::FromRgb(0x5AA8F0), Blue2 = Color::FromRgb(0x2E6CC4);
inline const Color Gold1 = Color::FromRgb(0xFFD45A), Gold2 = Color::FromRgb(0xE09A1E);
inline const Color Grey1 = Color::FromRgb(0x9AA3B5), Grey2 = Color::FromRgb(0x626B80);
inline const Color Red1 = Color::FromRgb(0xF0705A), Red2 = Color::FromRgb(0xC23A30);
inline const Color Ink = Color::FromRgb(0x3A2A18);

engine::RectTransform* Rect(engine::Object* o, Vec2 anchor, Vec2 pos, Vec2 size);
// A child anchored at its parent's centre.
engine::Object* Node(const std::string& name, engine::Object* parent, Vec2 pos, Vec2 size);
void Stretch(engine::Object* o);

// A rounded plate with a shadow, a gradient face and a light band on top.
engine::SpriteRef Plate(int w, int h, float radius, Color top, Color bottom, const std::string& name);
engine::SpriteRef Flat(Color c, const std::string& name);
engine::Image* Picture(engine::Object* o, engine::SpriteRef sprite, bool raycast = false);
// A bold centred label.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                    Vec2 box, Color color = Color::White());

engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& caption, Vec2 pos,
                           Vec2 size, Color top, Color bottom, engine::Text** captionOut = nullptr);
// A round close button with a cross at a panel's top-right corner.
engine::Button* CloseButton(engine::Object* panel, Vec2 panelSize);

struct Frame {
    engine::Object* panel = nullptr;
    Vec2 size;
};

// The common frame of a dialog on root: a dimmed full-screen background (a tap on it closes the
// dialog unless closeOnBackground is false), a panel with a title ribbon, and the opening clip
// with its pop-in.
Frame Dialog(engine::Object& root, DialogBase* dialog, const std::string& title, Vec2 size, bool closeOnBackground = true);

// An icon template, hidden, beside a row that lays its copies out.
CommonIcon* IconRow(engine::Object* panel, const std::string& name, Vec2 pos, Vec2 size, engine::RectTransform** rowOut);

}  // namespace Pellmora::World::DialogLook
