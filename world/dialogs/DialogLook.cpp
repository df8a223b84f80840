/*
 * Builds the parts of a dialog in code, from painted sprites up to a complete frame. Rect, Node
 * and Stretch place objects, Plate and Flat paint sprites, Picture shows them, and the buttons and
 * Dialog combine all of these. Dialog also connects the result to DialogBase by setting the
 * opening animation and, on request, the background, which the base class uses to tell when the
 * dialog is open and where a tap closes it.
 */
#include "world/dialogs/DialogLook.h"

#include "art/Painter.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/IconTemplates.h"

namespace Pellmora::World::DialogLook {

namespace {

// Grows the panel into place while the opening clip runs.
class DialogPopIn : public engine::Clonable<DialogPopIn> {
protected:
    // Starts again from 0.8 whenever the panel is enabled. OutBack overshoots full size briefly
    // before settling, and the link ends the tween together with its object.
    void OnEnable() override {
        engine::Transform& t = GetTransform();
        t.SetLocalScale({0.8f, 0.8f, 1});
        engine::tween::Scale(t, engine::Vec3{1, 1, 1}, OpenSeconds).SetEase(engine::tween::Ease::OutBack).SetLink(GetObject());
    }
};

}  // namespace

engine::RectTransform* Rect(engine::Object* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o->GetOrAddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the real size and not a difference from the
    // parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

engine::Object* Node(const std::string& name, engine::Object* parent, Vec2 pos, Vec2 size) {
    auto* o = engine::Object::Create(name, parent);
    Rect(o, {0.5f, 0.5f}, pos, size);
    return o;
}

void Stretch(engine::Object* o) {
    auto* rt = o->GetOrAddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta give the parent's size and follow it when
    // it changes.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

engine::SpriteRef Plate(int w, int h, float radius, Color top, Color bottom, const std::string& name) {
    art::Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The shadow goes first and stays visible in the 5 pixels the face leaves free. At a height of
    // 64 the shadow spans 3 to 64, the face 0 to 59, and the gloss starts at 4 and is 17.7 high.
    // The width must exceed 10 for the gloss to have any.
    p.FillRoundRect({0, 3, fw, fh - 3}, radius, Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, fw, fh - 5}, radius, top, bottom);
    p.FillRoundRect({5, 4, fw - 10, (fh - 5) * 0.3f}, radius * 0.8f, Color(1, 1, 1, 0.18f));
    return engine::Sprite::Create(p.ToTexture(name), name);
}

engine::SpriteRef Flat(Color c, const std::string& name) {
    // A single colour throughout, so these few pixels can be stretched over a full screen without
    // a visible change.
    art::Painter p(4, 4);
    p.FillRoundRect({0, 0, 4, 4}, 0, c);
    return engine::Sprite::Create(p.ToTexture(name), name);
}

engine::Image* Picture(engine::Object* o, engine::SpriteRef sprite, bool raycast) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos,
                    Vec2 box, Color color) {
    auto* o = Node(name, parent, pos, box);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Text lets taps through to the button or panel behind it.
    t->raycastTarget = false;
    return t;
}

engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& caption, Vec2 pos,
                           Vec2 size, Color top, Color bottom, engine::Text** captionOut) {
    auto* o = Node(name, parent, pos, size);
    // Proportions follow the height: 200 by 60 gives a corner radius of 18, a font size of 24 and
    // a caption box of 188 by 52. The caption sits 2 units up because the face, without its
    // shadow, is centred slightly above the node's middle.
    auto* face = Picture(o, Plate(int(size.x), int(size.y), size.y * 0.3f, top, bottom, "DialogButton" + name), true);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    engine::Text* t = Label(o, "Caption", caption, size.y * 0.4f, {0, 2}, {size.x - 12, size.y - 8});
    // Null when the caller has no use for the label.
    if (captionOut) *captionOut = t;
    return b;
}

// A round close button with a cross at a panel's top-right corner.
engine::Button* CloseButton(engine::Object* panel, Vec2 panelSize) {
    // The centre lies 18 inside the corner and half the size is 26, so the button overhangs the
    // panel by 8 on both sides. A panel of 600 by 800 puts it at (282, 382).
    auto* o = Node("CloseButton", panel, {panelSize.x / 2 - 18, panelSize.y / 2 - 18}, {52, 52});
    art::Painter p(52, 52);
    // Painted back to front: shadow, rim, face, then the two bars of the cross.
    p.FillCircle({26, 27}, 25, Color(0, 0, 0, 0.3f));
    p.FillCircle({26, 25}, 23, Red2);
    p.FillCircle({26, 24}, 20, Red1);
    p.FillPolygon({{16, 19}, {19, 16}, {36, 33}, {33, 36}}, Color::White());
    p.FillPolygon({{33, 16}, {36, 19}, {19, 36}, {16, 33}}, Color::White());
    auto* face = Picture(o, engine::Sprite::Create(p.ToTexture("DialogClose"), "DialogClose"), true);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    return b;
}

// The common frame: a dimmed full-screen background (a tap on it closes the dialog), a panel
// with a title ribbon, and the opening clip with its pop-in.
Frame Dialog(engine::Object& root, DialogBase* dialog, const std::string& title, Vec2 size, bool closeOnBackground) {
    Stretch(&root);
    auto* bg = engine::Object::Create("BgScreen", &root);
    Stretch(bg);
    // Takes taps even when closeOnBackground is false, so they do not reach what lies underneath.
    // _bgScreen then stays unset, and DialogBase wires no closing tap.
    engine::Image* dim = Picture(bg, Flat(Color(0.02f, 0.03f, 0.08f, 0.66f), "DialogDim"), true);
    if (closeOnBackground) dialog->_bgScreen = engine::Handle<engine::Graphic>(dim);

    // The panel takes taps as well; otherwise a tap beside a button would fall through to the
    // background and close the dialog.
    auto* panel = Node("Panel", &root, {0, 0}, size);
    Picture(panel, Plate(int(size.x), int(size.y), 28, Color::FromRgb(0xFFF4DC), Color::FromRgb(0xF0D9A8), "DialogPanel"),
            true);
    // The centre is 6 below the panel's top edge, so 26 of the ribbon's 64 units stand out above
    // it.
    auto* ribbon = Node("Title", panel, {0, size.y / 2 - 6}, {size.x * 0.72f, 64});
    Picture(ribbon, Plate(int(size.x * 0.72f), 64, 22, Color::FromRgb(0x4F7BD8), Color::FromRgb(0x2D4FA8), "DialogRibbon"));
    Label(ribbon, "Text", title, 28, {0, 2}, {size.x * 0.7f, 56});
    // Added to the panel and not the root, so the dimmed background keeps covering the screen
    // while the panel grows.
    panel->AddComponent<DialogPopIn>();

    auto* anim = root.AddComponent<engine::Animation>();
    // DialogBase announces the opening once this clip no longer plays. Sharing OpenSeconds with
    // DialogPopIn keeps that moment in step with the end of the growth.
    anim->clips = {engine::ClipDesc{"Open", OpenSeconds, false, {}}};
    anim->clip = "Open";
    dialog->_openAnimation = engine::Handle<engine::Animation>(anim);
    return {panel, size};
}

// An icon template, hidden, under a row that lays its copies out.
CommonIcon* IconRow(engine::Object* panel, const std::string& name, Vec2 pos, Vec2 size, engine::RectTransform** rowOut) {
    // rowOut is written without a check and must not be null, unlike captionOut in TextButton.
    auto* row = Node(name, panel, pos, size);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Five icons must fit the panel's width.
    row->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
    *rowOut = row->GetComponent<engine::RectTransform>();
    CommonIcon* icon = IconTemplates::BuildCommonIcon(panel, name + "IconTemplate");
    // Handed back inactive, so whoever copies it has to switch the copies on.
    icon->GetObject().SetActive(false);
    return icon;
}

}  // namespace Pellmora::World::DialogLook
