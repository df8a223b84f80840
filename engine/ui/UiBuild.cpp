/*
 * Builds UI objects in code by combining small steps: the Create functions make a child object and
 * give it a rectangle, and the Add functions put a graphic on an object that exists. Each returns
 * what it made, so the caller can go on to set the remaining fields.
 */
#include "engine/ui/UiBuild.h"

#include <utility>

namespace engine::ui {

RectTransform* Place(Object* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    // Reusing a present RectTransform lets Place be called again to move an object.
    auto* rt = o->GetOrAddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

Object* CreateRect(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* o = Object::Create(name, parent);
    // One anchor serves as both minimum and maximum, which pins the rectangle to a single point of
    // its parent.
    Place(o, anchor, anchor, size, position);
    return o;
}

Object* CreateStretched(const std::string& name, Object* parent) {
    auto* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* AddImage(Object* o, SpriteRef sprite, bool raycastTarget) {
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = raycastTarget;
    return image;
}

Image* AddImage(Object* o, Color color, bool raycastTarget) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

Text* AddText(Object* o, std::string text, const TextStyle& style) {
    auto* t = o->AddComponent<Text>();
    t->SetText(std::move(text));
    t->fontSize = style.size;
    t->color = style.color;
    t->bold = style.bold;
    t->alignment = style.alignment;
    t->raycastTarget = false;
    return t;
}

Text* CreateText(const std::string& name, Object* parent, std::string text, const TextStyle& style, Vec2 position,
                 Vec2 box) {
    // The anchor is the parent's middle, so position is an offset from there.
    return AddText(CreateRect(name, parent, {0.5f, 0.5f}, position, box), std::move(text), style);
}

}  // namespace engine::ui
