/*
 * Builds the whole shop scene in code: it paints the sprites, assembles the screen, dialogs and
 * draw animations from small helpers, and hands the finished parts to the controller. Shapes are
 * drawn with a painter and wrapped as sprites, objects are placed by anchor and offset, and
 * components are joined through handles. Clips and animator states carry just a name and a length
 * here; PopWithClip turns their progress into visible motion. Creation order matters, since later
 * siblings lie over earlier ones, and parts that appear on demand are left inactive.
 */
#include "shop/application/ShopSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <string>
#include <vector>

#include "art/Painter.h"
#include "data/MasterManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progression/HeaderBuilder.h"
#include "shell/IconTemplates.h"
#include "shell/MessageBanner.h"
#include "shell/SceneID.h"
#include "shop/application/ShopScene.h"
#include "shop/domain/ShopModel.h"
#include "shop/infrastructure/AnimatorCompleteEventTrigger.h"
#include "shop/presentation/BlackScreen.h"
#include "shop/presentation/EffectService.h"
#include "shop/presentation/GachaAnimation.h"
#include "shop/presentation/ShopDialog.h"
#include "shop/presentation/ShopTutorialGuide.h"
#include "shop/presentation/ShopUI.h"

namespace Pellmora::Shop::Application {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using namespace Presentation;

// Length of the chest's animator state. PopWithClip works in fractions of it, so with openAt at
// 0.65 the chest opens after 0.65 seconds.
constexpr float ChestOpenSeconds = 1.0f;
constexpr float CardsAppearSeconds = 0.6f;

Color Rgb(unsigned rgb) { return Color::FromRgb(rgb); }

// Both anchors are set to one point, so sizeDelta is the full size and pos is an offset from that
// point of the parent. An existing RectTransform is reused.
engine::RectTransform* Rect(Object* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o->GetOrAddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Creates a child placed from the parent's centre unless another anchor is given; positive y goes
// up, unlike in the painter's coordinates.
Object* Node(const std::string& name, Object* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    auto* o = Object::Create(name, parent);
    Rect(o, anchor, pos, size);
    return o;
}

// Stretches over the parent: the anchors sit in opposite corners and sizeDelta adds nothing to the
// span between them. A null parent makes a root object, as for the two canvases.
Object* FullScreen(const std::string& name, Object* parent) {
    auto* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return o;
}

// Pictures ignore touches by default, so decoration on a button does not take its taps. Button
// plates, the backdrop and the dialog panels pass true.
engine::Image* Picture(Object* o, engine::SpriteRef sprite, bool raycast = false) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = raycast;
    return image;
}

// A plain coloured area with no sprite, used where a layer has to dim what lies below or catch
// touches.
engine::Image* Fill(Object* o, Color c, bool raycast) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = c;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
                    Color color = Color::White(), bool bold = true) {
    auto* o = Node(name, parent, pos, box);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Captions lie on top of button plates, so they must let the tap through to the plate.
    t->raycastTarget = false;
    return t;
}

engine::SpriteRef MakeSprite(const art::Painter& p, const std::string& name) {
    return engine::Sprite::Create(p.ToTexture(name), name);
}

// A glossy rounded plate: a soft shadow, a gradient face and a light band on top.
engine::SpriteRef Plate(int w, int h, float radius, Color top, Color bottom, const std::string& name) {
    // The face is 5 pixels shorter than the texture, which leaves the shadow visible along the
    // bottom. At a height of 78 the shadow runs from 3 to 78, the face from 0 to 73, and the light
    // band from 4 to about 30.
    art::Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.FillRoundRect({0, 3, fw, fh - 3}, radius, Color(0, 0, 0, 0.35f));
    p.FillRoundRectGradient({0, 0, fw, fh - 5}, radius, top, bottom);
    p.FillRoundRect({5, 4, fw - 10, (fh - 5) * 0.36f}, radius * 0.8f, Color(1, 1, 1, 0.2f));
    return MakeSprite(p, name);
}

// Corners are fractions of the side, so the same gem can be painted at 26 pixels for a price and
// at 38 for the offer.
engine::SpriteRef Emerald(int s) {
    art::Painter p(s, s);
    const float f = static_cast<float>(s);
    p.FillPolygon({{f * 0.5f, f * 0.05f}, {f * 0.92f, f * 0.38f}, {f * 0.5f, f * 0.95f}, {f * 0.08f, f * 0.38f}},
                  Rgb(0x1FAE6A));
    // The lighter facet shares the top, left and right corners with the gem but ends at 0.45 of
    // the height, so the darker green stays visible as the lower half.
    p.FillPolygon({{f * 0.5f, f * 0.05f}, {f * 0.92f, f * 0.38f}, {f * 0.5f, f * 0.45f}, {f * 0.08f, f * 0.38f}},
                  Rgb(0x6CF0B0));
    p.FillTriangle({f * 0.3f, f * 0.3f}, {f * 0.45f, f * 0.2f}, {f * 0.4f, f * 0.36f}, Color(1, 1, 1, 0.8f));
    return MakeSprite(p, "ShopEmerald" + std::to_string(s));
}

// Paints one of two chest pictures of equal size. The coordinates are fixed for 200 by 170, with y
// growing downwards, so changing W or H means moving the shapes too.
engine::SpriteRef Chest(bool open) {
    constexpr int W = 200, H = 170;
    art::Painter p(W, H);
    const Color wood = Rgb(0xB8692E), woodDark = Rgb(0x7A3F16), gold = Rgb(0xFFC93C), goldDark = Rgb(0xC98A12);
    if (open) {
        p.FillCircle({100, 80}, 70, Color(1, 0.9f, 0.4f, 0.35f));
        p.FillRoundRectGradient({22, 10, 156, 52}, 14, Rgb(0x9C5522), woodDark);  // the lid thrown back
        p.FillRoundRect({30, 58, 140, 24}, 8, Rgb(0xFFE9A0));                      // the glow inside
    } else {
        p.FillRoundRectGradient({18, 34, 164, 58}, 22, Rgb(0xD07C3A), wood);
        p.FillRoundRect({18, 80, 164, 10}, 3, goldDark);
    }
    // The body is common to both pictures and is painted after the lid, so the chest stays in
    // place when the sprite is swapped.
    p.FillRoundRectGradient({18, 84, 164, 80}, 10, wood, woodDark);
    p.FillRoundRect({18, 84, 164, 10}, 3, gold);
    p.FillRoundRect({40, 84, 16, 80}, 3, goldDark);
    p.FillRoundRect({144, 84, 16, 80}, 3, goldDark);
    p.FillRoundRect({84, 78, 32, 40}, 8, gold);
    p.FillCircle({100, 98}, 6, woodDark);
    return MakeSprite(p, open ? "ShopChestOpen" : "ShopChestClosed");
}

// Painted from the back to the front: halo, dark disc, six-pointed star, inner disc, small star.
// Each shape is smaller than the one before, so a rim of every layer stays visible.
engine::SpriteRef SummonCircle() {
    constexpr int S = 220;
    art::Painter p(S, S);
    p.FillCircle({110, 110}, 108, Color(0.55f, 0.35f, 1, 0.35f));
    p.FillCircle({110, 110}, 92, Color(0.2f, 0.1f, 0.45f, 0.9f));
    p.FillStar({110, 110}, 88, 40, 6, Rgb(0xB58CFF));
    p.FillCircle({110, 110}, 38, Rgb(0x3A1F7A));
    p.FillStar({110, 110}, 30, 14, 5, Rgb(0xFFE27A));
    return MakeSprite(p, "ShopSummonCircle");
}

engine::SpriteRef Glow(Color c, const std::string& name) {
    constexpr int S = 160;
    art::Painter p(S, S);
    // Six translucent discs, with radii from 80 down to 25 and alpha from 0.12 up to 0.52, lie on
    // each other, so the colour builds up towards the centre and fades at the rim.
    for (int i = 0; i < 6; ++i) {
        const float r = 80.f - i * 11.f;
        p.FillCircle({80, 80}, r, Color(c.r, c.g, c.b, 0.12f + i * 0.08f));
    }
    return MakeSprite(p, name);
}

// Twelve translucent spikes with a disc over their roots; where the two overlap the colour is
// denser. The caller chooses the tint, gold for the top rank and violet for the effect background.
engine::SpriteRef Rays(Color c, const std::string& name) {
    constexpr int S = 200;
    art::Painter p(S, S);
    p.FillStar({100, 100}, 100, 30, 12, Color(c.r, c.g, c.b, 0.55f));
    p.FillCircle({100, 100}, 50, Color(c.r, c.g, c.b, 0.5f));
    return MakeSprite(p, name);
}

// The lit and dim stars have the same outline and differ in face colour alone, so a lit one laid
// over a dim one covers it exactly.
engine::SpriteRef StarSprite(bool lit) {
    constexpr int S = 40;
    art::Painter p(S, S);
    p.FillStar({20, 21}, 19, 8, 5, Color(0, 0, 0, 0.35f));
    p.FillStar({20, 19}, 17, 7, 5, lit ? Rgb(0xFFD23C) : Rgb(0x55506A));
    return MakeSprite(p, lit ? "ShopStarLit" : "ShopStarDim");
}

// The plate is painted at the button's own size, so size must be in whole pixels to match the
// texture. The corner radius follows the height: a 78 high button gets about 25. The name also
// goes into the sprite's name.
engine::Button* MakeButton(const std::string& name, Object* parent, Vec2 pos, Vec2 size, Color top, Color bottom) {
    auto* o = Node(name, parent, pos, size);
    auto* img = Picture(o, Plate(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.32f, top, bottom, "Shop" + name),
                        true);
    auto* b = o->AddComponent<engine::Button>();
    // Makes the plate the graphic that the button acts on; the same image receives the touches.
    b->targetGraphic = engine::Handle<engine::Graphic>(img);
    return b;
}

// A draw button: how many, and the price in emeralds.
engine::Button* DrawButton(const std::string& name, Object* parent, Vec2 pos, const std::string& caption, int price,
                           Color top, Color bottom) {
    // Draw buttons have a fixed size, and the caption, emerald and price below are placed for it:
    // the caption in the upper half, the gem and the price side by side in the lower half.
    engine::Button* b = MakeButton(name, parent, pos, {200, 78}, top, bottom);
    Object* o = &b->GetObject();
    Label(o, "Caption", caption, 22, {0, 14}, {190, 28});
    Picture(Node("Emerald", o, {-38, -16}, {26, 26}), Emerald(26));
    Label(o, "Price", std::to_string(price), 22, {14, -16}, {90, 28}, Rgb(0xFFF3B0));
    return b;
}

// Scales its object with a clip player's or an animator's progress, so the clips read on screen.
class PopWithClip : public engine::Component {
public:
    engine::Handle<engine::Animation> clip;
    // When set, it takes precedence over clip and also selects the chest's shake and burst instead
    // of the cards' pop.
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> swapImage;  // shows openSprite from openAt on
    engine::SpriteRef closedSprite, openSprite;
    // A fraction of the animator state's length, not seconds.
    float openAt = 0.65f;

protected:
    void LateUpdate() override {
        float t = 1;
        // A stopped player counts as finished, so the object rests at scale 1 rather than at the
        // start of the pop.
        if (auto* a = clip.Get()) t = a->IsPlaying() ? a->NormalizedTime() : 1;
        // Clamped because normalizedTime can run past 1 once the state has played through.
        if (auto* an = animator.Get()) t = std::min(1.f, an->GetCurrentAnimatorStateInfo(0).normalizedTime);
        float s = 1;
        if (animator) {
            // The chest shakes a little, then bursts open.
            s = t < openAt ? 1 + 0.06f * std::sin(t * 40) : 1 + 0.25f * std::max(0.f, 1 - (t - openAt) * 4);
        } else {
            // Grows from 0.2 at the start to 1.2 at 0.7, then settles to 1 at the end. The two
            // halves meet at 1.2, so there is no jump between them.
            s = t < 0.7f ? 0.2f + t / 0.7f * 1.0f : 1.2f - (t - 0.7f) / 0.3f * 0.2f;
        }
        // Overwrites the scale each frame, so a size set on this object elsewhere does not last;
        // use sizeDelta for that.
        GetObject().GetTransform().SetLocalScale({s, s, 1});
        // Uses the same threshold as the burst, so the picture opens in the frame in which the
        // scale jumps to 1.25. As it is chosen anew each frame, a replay shows the closed chest
        // again.
        if (auto* img = swapImage.Get()) img->sprite = t >= openAt ? openSprite : closedSprite;
    }
};

// Breathes its object's scale (glows and the summoning circle).
class Pulse : public engine::Component {
public:
    // Speed is in radians per second, so 3 gives a breath of about 2.1 seconds; amount is the
    // share of the size added and removed, here between 0.92 and 1.08.
    float speed = 3, amount = 0.08f;

protected:
    void Update() override {
        // Adds up frame times, so the rhythm does not depend on the frame rate, and the first
        // swing starts near scale 1.
        time_ += engine::Time::DeltaTime();
        const float s = 1 + amount * std::sin(time_ * speed);
        GetObject().GetTransform().SetLocalScale({s, s, 1});
    }

private:
    float time_ = 0;
};

// Adds a player with a single clip that has a length but no motion of its own; it serves as a
// timer for PopWithClip. The name in the list and the selected name must agree.
engine::Animation* AppearClip(Object* o, float seconds) {
    auto* a = o->AddComponent<engine::Animation>();
    engine::ClipDesc clip;
    clip.name = "Appear";
    clip.length = seconds;
    a->clips.push_back(clip);
    a->clip = "Appear";
    return a;
}

template <class IconT>
IconT* Card(Object* parent, const std::string& name, Vec2 pos, float size, bool minion) {
    Object* o = Node(name, parent, pos, {size, size});
    auto* icon = o->AddComponent<IconT>();
    // The glows are larger than the card so that they show around it: a card of 84 gets about 122,
    // one of 180 gets 261. The top rank's rays are a further fifth larger.
    const float glow = size * 1.45f;
    // The glows are created before the icon, so they lie behind it.
    Object* low = Node("Rank1To3Particle", o, {0, 0}, {glow, glow});
    Picture(low, Glow(Rgb(0x8FD3FF), "ShopGlowLow"));
    Object* mid = Node("Rank4Particle", o, {0, 0}, {glow, glow});
    Picture(mid, Glow(Rgb(0xD08CFF), "ShopGlowMid"));
    mid->AddComponent<Pulse>();
    Object* high = Node("Rank5Particle", o, {0, 0}, {glow * 1.2f, glow * 1.2f});
    Picture(high, Rays(Rgb(0xFFD54A), "ShopRays"));
    high->AddComponent<Pulse>()->amount = 0.12f;
    // Hidden until a result is known; the icon component receives a handle to each, one for every
    // band of ranks.
    for (Object* p : {low, mid, high}) p->SetActive(false);
    icon->rank1To3Particle = engine::Handle<Object>(low);
    icon->rank4Particle = engine::Handle<Object>(mid);
    icon->rank5Particle = engine::Handle<Object>(high);
    // The two icon types have different members, so the choice must be made at compile time; with
    // a plain if, neither instantiation would compile.
    if constexpr (std::is_same_v<IconT, MinionGachaAnimationItemIcon>) {
        CharacterIcon* c = IconTemplates::BuildCharacterIcon(o);
        // Replaces the size that the template builder gave the icon with the card's size.
        c->GetObject().GetOrAddComponent<engine::RectTransform>()->sizeDelta = {size, size};
        icon->characterIcon = engine::Handle<CharacterIcon>(c);
    } else {
        CommonIcon* c = IconTemplates::BuildCommonIcon(o);
        c->GetObject().GetOrAddComponent<engine::RectTransform>()->sizeDelta = {size, size};
        icon->commonIcon = engine::Handle<CommonIcon>(c);
    }
    (void)minion;
    return icon;
}

// The name (three looks by rank) and the stars under a single card.
void NameAndStars(GachaAnimationBase& set, Object* parent) {
    auto* name = Node("ItemName", parent, {0, -150}, {480, 50})->AddComponent<GachaAnimationItemName>();
    struct Look {
        const char* node;
        unsigned color;
        float size;
    };
    // Looks and slots are matched by index, so an entry moved in one array must be moved in the
    // other.
    const Look looks[] = {{"Rank1To3Text", 0xFFFFFF, 30}, {"Rank4Text", 0xE0A8FF, 34}, {"Rank5Text", 0xFFD54A, 38}};
    engine::Handle<Object>* slots[] = {&name->rank1To3Text, &name->rank4Text, &name->rank5Text};
    for (int i = 0; i < 3; ++i) {
        Object* n = Node(looks[i].node, &name->GetObject(), {0, 0}, {480, 50});
        engine::Text* t = Label(n, "Text", "", looks[i].size, {0, 0}, {480, 50}, Rgb(looks[i].color));
        // Appended in the order of looks, so texts holds the low, middle and top rank's label in
        // turn.
        name->texts.emplace_back(t);
        *slots[i] = engine::Handle<Object>(n);
        // Each look starts hidden.
        n->SetActive(false);
    }
    auto* stars = Node("ItemStar", parent, {0, -200}, {240, 44})->AddComponent<GachaAnimationItemStar>();
    for (int i = 0; i < IconTemplates::RankCount; ++i) {
        // Slots are 48 apart starting at -96, so with five of them the last is at 96 and the row
        // is centred.
        Object* slot = Node("Slot" + std::to_string(i), &stars->GetObject(), {-96.f + i * 48.f, 0}, {40, 40});
        Picture(slot, StarSprite(false));
        // The dim star belongs to the slot and stays; the lit one is a child above it, and just
        // that child is handed to the star component. Hiding it uncovers the dim star.
        Object* lit = Node("Star", slot, {0, 0}, {40, 40});
        Picture(lit, StarSprite(true));
        stars->stars.emplace_back(lit);
    }
    set.itemName = engine::Handle<GachaAnimationItemName>(name);
    set.itemStar = engine::Handle<GachaAnimationItemStar>(stars);
}

template <class SetT, class IconT>
SetT* CardSet(Object* parent, const std::string& name, bool ten, bool minion) {
    Object* o = FullScreen(name, parent);
    auto* set = o->AddComponent<SetT>();
    // The cards get a node of their own so that the pop scales them alone; the name, the stars and
    // the tap hint hang on the set's root and keep their size.
    Object* cards = Node("Cards", o, {0, 40}, {540, 420});
    set->animation = engine::Handle<engine::Animation>(AppearClip(o, CardsAppearSeconds));
    auto* pop = cards->AddComponent<PopWithClip>();
    // The set and the pop share one player, so starting the set's animation also moves the cards.
    pop->clip = set->animation;
    std::vector<engine::Handle<IconT>> icons;
    if (ten) {
        for (int i = 0; i < 10; ++i) {
            // Two rows of five, 100 apart, which leaves 16 between cards of 84. Card 7, for
            // instance, has column 2 and the second row, so it sits at 0, -70.
            const float x = -200.f + (i % 5) * 100.f, y = i < 5 ? 70.f : -70.f;
            icons.emplace_back(Card<IconT>(cards, "Card" + std::to_string(i), {x, y}, 84, minion));
        }
    } else {
        // A single draw has room for a large card with its name and stars beneath; the set of ten
        // gets neither.
        icons.emplace_back(Card<IconT>(cards, "Card0", {0, 60}, 180, minion));
        NameAndStars(*set, o);
    }
    // The icon lists have different names in the two set types, so this too is decided at compile
    // time.
    if constexpr (std::is_same_v<SetT, EquipGachaAnimation>) set->equipGachaAnimationIcons = icons;
    else set->minionGachaAnimationIcons = icons;
    Label(o, "TapToContinue", "Tap to continue", 24, {0, -330}, {400, 40}, Rgb(0xCFC8FF));
    o->SetActive(false);
    return set;
}

ShopDialog* Dialog(Object* parent, const std::string& name, const std::string& title, const std::string& body,
                   unsigned headColor) {
    Object* root = FullScreen(name, parent);
    ShopDialog* dialog = nullptr;
    // The object's name selects the component, and a name that matches neither of the first two
    // gets the summons dialog. Renaming a dialog at its call therefore changes its class.
    if (name == "EmeraldShortageDialog") dialog = root->AddComponent<EmeraldShortageDialog>();
    else if (name == "EquipmentChestDetailDialog") dialog = root->AddComponent<EquipmentChestDetailDialog>();
    else dialog = root->AddComponent<SummonsDetailsDialog>();
    Object* bg = FullScreen("BgScreen", root);
    // Starts fully transparent but takes touches, so taps beside the panel do not reach the shop;
    // the dialog gets a handle to the image.
    dialog->bgScreen = engine::Handle<engine::Image>(Fill(bg, Color(0, 0, 0, 0), true));
    Object* panel = Node("Panel", root, {0, 20}, {440, 420});
    Picture(panel, Plate(440, 420, 30, Rgb(0xFFF7E8), Rgb(0xF0DFC4), "ShopDialogPanel"), true);
    Object* head = Node("Head", panel, {0, 170}, {440, 80});
    // The head's colour differs by dialog, so the dialog's name is part of the sprite name, while
    // the panel's plate is the same for each. The lower edge of the gradient is the head colour
    // darkened by a quarter.
    Picture(head, Plate(440, 80, 30, Rgb(headColor), Color::Lerp(Rgb(headColor), Color(0, 0, 0, 1), 0.25f), "ShopDialogHead" + name));
    Label(head, "Title", title, 30, {0, 2}, {420, 60});
    engine::Text* text = Label(panel, "Body", body, 22, {0, 10}, {380, 220}, Rgb(0x4A3A2A), false);
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::Button* close = MakeButton("HideButton", panel, {0, -160}, {200, 66}, Rgb(0x5FD36A), Rgb(0x2F9E45));
    Label(&close->GetObject(), "Caption", "OK", 26, {0, 2}, {180, 40});
    dialog->hideButton = engine::Handle<engine::Button>(close);
    // Player and pop both sit on the panel, so the panel grows while the background behind it
    // keeps covering the screen.
    dialog->appearAnimation = engine::Handle<engine::Animation>(AppearClip(panel, 0.25f));
    panel->AddComponent<PopWithClip>()->clip = dialog->appearAnimation;
    root->SetActive(false);
    return dialog;
}

// One chest on the shop screen: its picture, its details button and its two draw buttons.
Object* ChestPanel(Object* parent, const std::string& name, float y, const std::string& title, engine::SpriteRef picture,
                   unsigned top, unsigned bottom) {
    // Returns the panel so that the caller can add the buttons, whose positions are then relative
    // to the panel's centre. The picture takes the left side and leaves the right for the draw
    // buttons.
    Object* panel = Node(name, parent, {0, y}, {500, 300});
    Picture(panel, Plate(500, 300, 34, Rgb(top), Rgb(bottom), "Shop" + name));
    Object* ribbon = Node("Ribbon", panel, {0, 118}, {300, 52});
    Picture(ribbon, Plate(300, 52, 20, Rgb(0xFFD54A), Rgb(0xE8A21E), "ShopRibbon"));
    Label(ribbon, "Title", title, 26, {0, 2}, {290, 40}, Rgb(0x5A3A12));
    Object* art = Node("Picture", panel, {-110, 10}, {200, 170});
    Picture(art, std::move(picture));
    art->AddComponent<Pulse>()->amount = 0.03f;
    return panel;
}

}  // namespace

// Builds two root canvases, the shop screen and the effects above it, and then the controller that
// uses both. Within the shop canvas the order is backdrop, header, panels, dimming layer, dialogs
// and banner, each over the one before.
ShopScene* BuildShopScene() {
    // Opened on its own (a developer's start), the shop still needs the tables it draws from.
    if (!MasterManager::Instance().GachaMaster()) MasterManager::Instance().LoadMasters();
    Object* canvasObject = FullScreen("ShopCanvas", nullptr);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 20;  // over the world's HUD
    auto* ui = canvasObject->AddComponent<ShopUI>();

    // The backdrop takes every touch, so nothing of the world below reacts.
    Object* backdrop = FullScreen("Backdrop", canvasObject);
    {
        // A small gradient is enough, as the full-screen image stretches it.
        art::Painter p(54, 96, 1);
        p.FillRoundRectGradient({0, 0, 54, 96}, 0, Rgb(0x4B2C91), Rgb(0x1E1446));
        Picture(backdrop, MakeSprite(p, "ShopBackdrop"), true);
    }
    Header::BuildHeader(canvasObject, false);
    Label(Node("TitleBar", canvasObject, {0, -122}, {540, 50}, {0.5f, 1}), "Title", "SHOP", 36, {0, 0}, {400, 56},
          Rgb(0xFFE27A));

    // The two panels are 300 high with centres 315 apart, at 170 and -145, which leaves a gap of
    // 15 between them.
    Object* equip = ChestPanel(canvasObject, "EquipmentChest", 170, "Equipment Chest", Chest(false), 0x3B6FD8, 0x24489E);
    // The price label is built from the model's constant rather than typed in, so a changed cost
    // shows up here too.
    ui->equip1Button = engine::Handle<engine::Button>(
        DrawButton("Equip1Button", equip, {120, 30}, "Open x1", Domain::ShopModel::SingleGachaCost, Rgb(0x4FC3FF), Rgb(0x1E86D6)));
    ui->equip10Button = engine::Handle<engine::Button>(
        DrawButton("Equip10Button", equip, {120, -64}, "Open x10", Domain::ShopModel::TenGachaCost, Rgb(0xFF9F43), Rgb(0xE0641E)));
    ui->equipInfoButton = engine::Handle<engine::Button>(
        MakeButton("EquipInfoButton", equip, {-210, 112}, {48, 48}, Rgb(0xFFFFFF), Rgb(0xD8DDF0)));
    Label(&ui->equipInfoButton->GetObject(), "I", "i", 28, {0, 2}, {40, 40}, Rgb(0x24489E));

    Object* minion = ChestPanel(canvasObject, "SummonMinions", -145, "Summon Minions", SummonCircle(), 0x8A4FD8, 0x5A2A9E);
    ui->minion1Button = engine::Handle<engine::Button>(
        DrawButton("Minion1Button", minion, {120, 30}, "Summon x1", Domain::ShopModel::SingleGachaCost, Rgb(0x4FC3FF), Rgb(0x1E86D6)));
    ui->minion10Button = engine::Handle<engine::Button>(DrawButton(
        "Minion10Button", minion, {120, -64}, "Summon x10", Domain::ShopModel::TenGachaCost, Rgb(0xFF9F43), Rgb(0xE0641E)));
    ui->minionInfoButton = engine::Handle<engine::Button>(
        MakeButton("MinionInfoButton", minion, {-210, 112}, {48, 48}, Rgb(0xFFFFFF), Rgb(0xD8DDF0)));
    Label(&ui->minionInfoButton->GetObject(), "I", "i", 28, {0, 2}, {40, 40}, Rgb(0x5A2A9E));

    // The special offer: the button while it is ready, its countdown while it is not.
    Object* offer = Node("SpecialOffer", canvasObject, {60, 110}, {300, 100}, {0.5f, 0});
    // The dark plate and the countdown belong to the waiting state and stay beneath the button.
    Picture(offer, Plate(300, 100, 30, Rgb(0x2E2A5A), Rgb(0x1E1A40), "ShopOfferPlate"));
    Label(offer, "NextCaption", "Next free emeralds in", 18, {0, 22}, {280, 26}, Rgb(0xB8B0FF), false);
    // The text is a placeholder; the controller's first refresh supplies the remaining time when
    // the offer is not ready.
    ui->timeText = engine::Handle<engine::Text>(Label(offer, "TimeText", "0:00:00", 30, {0, -14}, {280, 40}));
    // As large as the plate and created after the countdown, so while it is active it covers both.
    engine::Button* offerButton = MakeButton("SpecialOfferButton", offer, {0, 0}, {300, 100}, Rgb(0x5FE07A), Rgb(0x23A24A));
    Object* ob = &offerButton->GetObject();
    Label(ob, "Caption", "FREE", 22, {-40, 24}, {180, 28}, Rgb(0xFFFDE0));
    Picture(Node("Emerald", ob, {-80, -14}, {38, 38}), Emerald(38));
    Label(ob, "Amount", std::to_string(Domain::ShopModel::SpecialOfferEmerald), 34, {-10, -14}, {100, 44});
    Object* play = Node("Video", ob, {92, 0}, {64, 64});
    {
        art::Painter p(64, 64);
        p.FillCircle({32, 32}, 30, Color(1, 1, 1, 0.95f));
        // The triangle's corners average to about 33, 32, which makes the play sign look centred
        // in the disc.
        p.FillTriangle({25, 18}, {25, 46}, {48, 32}, Rgb(0x23A24A));
        Picture(play, MakeSprite(p, "ShopVideoGlyph"));
    }
    ui->specialOfferButton = engine::Handle<engine::Button>(offerButton);
    // The controller passes this point to the emerald particles, so they start from the offer
    // button.
    ui->effectOrigin = engine::Handle<engine::RectTransform>(ob->GetComponent<engine::RectTransform>());

    engine::Button* back = MakeButton("BackButton", canvasObject, {-190, 110}, {130, 80}, Rgb(0xFF6B6B), Rgb(0xD23C3C));
    // MakeButton anchors to the centre, so the anchors are moved to the bottom centre afterwards,
    // and the offset of -190, 110 counts from there. That puts the button beside the offer plate,
    // with 35 between them.
    back->GetObject().GetComponent<engine::RectTransform>()->anchorMin = {0.5f, 0};
    back->GetObject().GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 0};
    Label(&back->GetObject(), "Caption", "Back", 26, {0, 2}, {120, 40});
    ui->backButton = engine::Handle<engine::Button>(back);

    // The dimming layer and the three dialogs over it.
    Object* dim = FullScreen("BlackScreen", canvasObject);
    // Takes touches, so the shop's buttons below cannot be tapped while the layer is active.
    Fill(dim, Color(0.03f, 0.02f, 0.08f, 0.7f), true);
    auto* black = dim->AddComponent<BlackScreen>();
    black->canvasGroup = engine::Handle<engine::CanvasGroup>(dim->AddComponent<engine::CanvasGroup>());
    dim->SetActive(false);
    ui->blackScreen = engine::Handle<BlackScreen>(black);
    ui->emeraldShortageDialog = engine::Handle<ShopDialog>(Dialog(canvasObject, "EmeraldShortageDialog", "Not enough emeralds",
                                                                  "Summons and chests are paid\nwith emeralds.\n\nWatch the special offer\nfor free emeralds!",
                                                                  0xE0564A));
    ui->equipmentChestDetailDialog = engine::Handle<ShopDialog>(
        Dialog(canvasObject, "EquipmentChestDetailDialog", "Equipment Chest",
               "Each chest holds one piece\nof equipment, rank 1 to 5.\n\n10 chests for the price of 9!", 0x3B6FD8));
    ui->summonsDetailsDialog = engine::Handle<ShopDialog>(
        Dialog(canvasObject, "SummonsDetailsDialog", "Summon Minions",
               "Each summon calls one minion\nto your team, rank 1 to 5.\n\n10 summons for the price of 9!", 0x8A4FD8));

    // The banner for short messages.
    Object* bannerObject = Node("MessageBanner", canvasObject, {0, 0}, {480, 70});
    Picture(bannerObject, Plate(480, 70, 24, Rgb(0x33304F), Rgb(0x1F1C36), "ShopBanner"));
    auto* banner = bannerObject->AddComponent<MessageBanner>();
    banner->canvasGroup = bannerObject->AddComponent<engine::CanvasGroup>();
    banner->text = Label(bannerObject, "Text", "", 22, {0, 0}, {460, 60});
    // Being the last child made here, the banner lies over the dialogs when it is shown.
    bannerObject->SetActive(false);
    ui->messageBanner = engine::Handle<MessageBanner>(banner);

    // The first battle's two shop steps point at the free summon, then at the way back.
    BuildShopTutorialGuide(ui->minion1Button.Get(), back);

    // The draw animations, over everything else.
    Object* effectObject = FullScreen("EffectCanvas", nullptr);
    auto* effectCanvas = effectObject->AddComponent<engine::Canvas>();
    // Above the shop canvas at 20, so a draw animation covers the whole shop, dialogs and banner
    // included.
    effectCanvas->sortingOrder = 40;
    auto* effects = effectObject->AddComponent<EffectService>();
    Object* bgCanvas = FullScreen("BackGroundCanvas", effectObject);
    // Nearly opaque and a touch target, so during an animation the shop is barely visible and
    // cannot be tapped.
    Fill(bgCanvas, Color(0.05f, 0.03f, 0.14f, 0.92f), true);
    Object* rays = Node("Rays", bgCanvas, {0, 100}, {620, 620});
    Picture(rays, Rays(Rgb(0x7B5CFF), "ShopBackRays"));
    rays->AddComponent<Pulse>()->amount = 0.05f;
    bgCanvas->SetActive(false);
    effects->backGroundCanvas = engine::Handle<Object>(bgCanvas);

    Object* equipParent = FullScreen("EquipGachaAnimation", effectObject);
    Object* chestObject = Node("ChestBox", equipParent, {0, 100}, {260, 220});
    auto* chestImage = Picture(chestObject, Chest(false));
    {
        // A controller with one state, which is also the default, so it plays without a
        // transition. The state has a length and no motion: it times the shake and burst as well
        // as the completion trigger.
        engine::ClipDescriptor d;
        d.name = "ShopChest";
        d.defaultState = "Open";
        engine::AnimatorStateDesc s;
        s.name = "Open";
        s.clip.name = "Open";
        s.clip.length = ChestOpenSeconds;
        d.states.push_back(s);
        auto* animator = chestObject->AddComponent<engine::Animator>(std::make_shared<engine::AnimatorController>(d));
        auto* trigger = chestObject->AddComponent<Infrastructure::AnimatorCompleteEventTrigger>();
        trigger->animator = engine::Handle<engine::Animator>(animator);
        auto* pop = chestObject->AddComponent<PopWithClip>();
        // The pop and the completion trigger read the same animator, so the chest's picture and
        // the event cannot drift apart.
        pop->animator = trigger->animator;
        pop->swapImage = engine::Handle<engine::Image>(chestImage);
        pop->closedSprite = Chest(false);
        pop->openSprite = Chest(true);
        // Switched off once its parts are joined, so the chest stays hidden until the effect
        // service uses it.
        chestObject->SetActive(false);
        effects->chestBoxAnimation = engine::Handle<Infrastructure::AnimatorCompleteEventTrigger>(trigger);
    }
    // Both equipment sets share a parent with the chest. Parent and set are each inactive, so both
    // must be switched on before cards can be seen.
    effects->singleEquipGachaAnimation = engine::Handle<EquipGachaAnimation>(
        CardSet<EquipGachaAnimation, EquipGachaAnimationItemIcon>(equipParent, "SingleEquip", false, false));
    effects->tenEquipGachaAnimation = engine::Handle<EquipGachaAnimation>(
        CardSet<EquipGachaAnimation, EquipGachaAnimationItemIcon>(equipParent, "TenEquips", true, false));
    equipParent->SetActive(false);
    effects->equipGachaAnimationParent = engine::Handle<Object>(equipParent);

    Object* minionParent = FullScreen("MinionGachaAnimation", effectObject);
    Object* summon = Node("SummonAnimation", minionParent, {0, 40}, {380, 380});
    Picture(summon, SummonCircle());
    // A breath of about 0.8 seconds instead of the default 2.1, which makes the circle throb
    // during the summoning.
    summon->AddComponent<Pulse>()->speed = 8;
    summon->SetActive(false);
    effects->summonAnimation = engine::Handle<Object>(summon);
    // The flags are ten and minion in that order; the first picks the layout, while the icon type,
    // not the second flag, decides which icon is built.
    effects->singleMinionGachaAnimation = engine::Handle<MinionGachaAnimation>(
        CardSet<MinionGachaAnimation, MinionGachaAnimationItemIcon>(minionParent, "SingleMinion", false, true));
    effects->tenMinionGachaAnimation = engine::Handle<MinionGachaAnimation>(
        CardSet<MinionGachaAnimation, MinionGachaAnimationItemIcon>(minionParent, "TenMinions", true, true));
    minionParent->SetActive(false);
    effects->minionGachaAnimationParent = engine::Handle<Object>(minionParent);

    // The controller comes last, when the parts it refers to are ready. Its two handles must be
    // filled before its Start runs, since Start subscribes through shopUI and gives up without it.
    Object* controller = Object::Create("ShopScene");
    auto* scene = controller->AddComponent<ShopScene>();
    scene->shopUI = engine::Handle<ShopUI>(ui);
    scene->effectService = engine::Handle<EffectService>(effects);
    return scene;
}

void RegisterShopScene(engine::Engine& engine) {
    // Stores the builder under the scene's name without building anything now; each run of the
    // callback creates a new set of objects.
    engine.RegisterScene(ToString(SceneID::Shop), [](engine::Scene&) { BuildShopScene(); });
}

}  // namespace Pellmora::Shop::Application
