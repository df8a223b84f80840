#pragma once
// Small helpers for screens that build their UI in code: place a RectTransform, make a
// rectangle object, put an image or a text on an object. They set only what they are given;
// everything else keeps the component's own default.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// How a text looks. Screen texts are centred white by default.
struct TextStyle {
    float size = 24;
    Color color = Color::White();
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Sets the object's anchors, size and position, adding a RectTransform when it has none.
RectTransform* Place(Object* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position);

// A new child with a RectTransform anchored at one point of its parent.
Object* CreateRect(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size);

// A new child filling its parent.
Object* CreateStretched(const std::string& name, Object* parent);

// An image on the object; decoration by default, so it lets touches through.
Image* AddImage(Object* o, SpriteRef sprite, bool raycastTarget = false);
// A plain coloured image (no sprite), likewise letting touches through by default.
Image* AddImage(Object* o, Color color, bool raycastTarget = false);

// A text on the object. Texts never take touches.
Text* AddText(Object* o, std::string text, const TextStyle& style);

// A new centred child of the given box holding a text.
Text* CreateText(const std::string& name, Object* parent, std::string text, const TextStyle& style, Vec2 position,
                 Vec2 box);

}  // namespace engine::ui
