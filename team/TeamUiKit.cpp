/*
 * Paints the team screen's panels, buttons and pictograms at run time and assembles them into UI
 * objects. Larger pieces rest on smaller ones: a button is a node with a painted panel, a Button
 * component and a label, and the level-up control adds its behaviours to such a button. Panels,
 * stars, status pictograms and the badge are painted on first use and then shared through static
 * storage. That storage has no lock, so these calls belong on one thread.
 */
#include "team/TeamUiKit.h"

#include <map>
#include <tuple>

#include "art/Painter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconBase.h"

namespace Pellmora::Team::TeamUiKit {

namespace {

// Packs a colour into 32 bits, red highest and alpha lowest, for use in cache keys. Channels are
// clamped to 0..1 and rounded: black at 0.35 alpha gives 89.25 + 0.5, cut to 89, so the key is
// 0x00000059.
uint32_t Key(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(engine::math::Clamp01(v) * 255.f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

}  // namespace

engine::Object* Node(const std::string& name, engine::Object* parent, Vec2 size, Vec2 position, Vec2 anchor) {
    // CreateRect takes anchor, position and size, the reverse of this function's order. All three
    // are Vec2, so a mix-up would still compile.
    return engine::ui::CreateRect(name, parent, anchor, position, size);
}

engine::Object* Stretch(const std::string& name, engine::Object* parent) {
    return engine::ui::CreateStretched(name, parent);
}

// Looks the panel up by size, radius and colours and paints it only when it is not there yet, so
// callers asking for the same look share one sprite.
engine::SpriteRef PanelSprite(int w, int h, float radius, Color top, Color bottom, Color lip) {
    using K = std::tuple<int, int, int, uint32_t, uint32_t, uint32_t>;
    static std::map<K, engine::SpriteRef> cache;
    const K key{w, h, static_cast<int>(radius), Key(top), Key(bottom), Key(lip)};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    art::Painter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The lip is painted first and the face over it. At height 56 the lip runs from 4 to 56 and
    // the face from 0 to 50, which leaves 6 pixels of lip showing below. The width must be over 12
    // and the height over 6 for the face and shine to have any area.
    p.FillRoundRect({0, 4, fw, fh - 4}, radius, lip);
    p.FillRoundRectGradient({0, 0, fw, fh - 6}, radius, top, bottom);
    // A soft shine along the top third.
    p.FillRoundRect({6, 4, fw - 12, (fh - 6) * 0.28f}, radius * 0.7f, Color(1, 1, 1, 0.16f));
    // Entries are never removed, so the cache size gives each new panel its own number, starting
    // at TeamPanel0.
    const std::string name = "TeamPanel" + std::to_string(cache.size());
    auto sprite = engine::Sprite::Create(p.ToTexture(name), name);
    cache.emplace(key, sprite);
    return sprite;
}

engine::Image* PanelImage(engine::Object* o, Vec2 size, float radius, Color top, Color bottom, Color lip, bool raycast) {
    return engine::ui::AddImage(o, PanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, top, bottom, lip),
                                raycast);
}

engine::Image* Fill(engine::Object* o, Color color, bool raycast) { return engine::ui::AddImage(o, color, raycast); }

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                    Vec2 position, Color color, bool bold, engine::TextAnchor alignment) {
    // Position comes before box in CreateText, the other way round from this function's
    // parameters.
    return engine::ui::CreateText(name, parent, text, {size, color, bold, alignment}, position, box);
}

// Builds the node, face, Button and caption in that order, since the Button needs the face as its
// target graphic. The face takes raycasts so that taps land on it.
engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& caption, Vec2 size,
                           Vec2 position, Color top, Color bottom, Color lip, engine::Text** captionOut, Vec2 anchor) {
    auto* o = Node(name, parent, size, position, anchor);
    // Corners scale with the height up to a limit: a height of 40 gives a radius of 14, while 60
    // would give 21 and is held at 20.
    engine::Image* face = PanelImage(o, size, std::min(20.f, size.y * 0.35f), top, bottom, lip, true);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    // The caption sits 3 units up because the face ends 6 pixels above the panel's bottom, which
    // puts its middle 3 higher. LevelUpControl finds this child by the name "Label", so the two
    // must change together.
    engine::Text* text = Label(o, "Label", caption, std::min(28.f, size.y * 0.42f), {size.x - 12, size.y - 8}, {0, 3},
                               Color::White());
    if (captionOut) *captionOut = text;
    return b;
}

engine::Button* BackButton(engine::Object* view, const std::string& name) {
    // Anchored to the view's top left corner, at the same 124 units down as the title ribbon, so
    // both sit on one row.
    auto* o = Node(name, view, {64, 64}, {46, -124}, {0, 1});
    art::Painter p(64, 64);
    // Each disc is smaller and a little higher than the one before, so the darker ones show mostly
    // below. Their lower edges fall at 64, 59 and 53; painting them in another order would hide
    // the lighter ones.
    p.FillCircle({32, 34}, 30, Palette::RedLip);
    p.FillCircle({32, 31}, 28, Palette::Red2);
    p.FillCircle({32, 29}, 24, Palette::Red1);
    p.FillPolygon({{16, 30}, {32, 15}, {32, 24}, {46, 24}, {46, 36}, {32, 36}, {32, 45}}, Color::White());
    auto* face = engine::ui::AddImage(o, engine::Sprite::Create(p.ToTexture("TeamBack"), "TeamBack"), true);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    return b;
}

void TitleRibbon(engine::Object* view, const std::string& title, Color top, Color bottom) {
    auto* ribbon = Node("Title", view, {300, 56}, {0, -124}, {0.5f, 1});
    // The panel keeps the default of no raycasts, so the ribbon does not take taps.
    PanelImage(ribbon, {300, 56}, 26, top, bottom, Color(0, 0, 0, 0.35f));
    Label(ribbon, "Text", title, 28, {290, 48}, {0, 3}, Color::White());
}

// The behaviour sits on the holder, which stays active, while the dot with its mark is the part
// that gets hidden.
UILevelUpIconBehaviour* Badge(engine::Object* parent, Vec2 position) {
    auto* holder = Node("LevelUpIcon", parent, {34, 34}, position);
    auto* dot = Node("Badge", holder, {34, 34}, {0, 0});
    static engine::SpriteRef sprite = [] {
        art::Painter p(34, 34);
        // The white disc reaches 3 pixels past the red one and forms its rim.
        p.FillCircle({17, 17}, 16, Color::White());
        p.FillCircle({17, 17}, 13, Color::FromRgb(0xFF3B5C));
        return engine::Sprite::Create(p.ToTexture("TeamBadge"), "TeamBadge");
    }();
    auto* image = engine::ui::AddImage(dot, sprite);
    Label(dot, "Mark", "!", 20, {34, 34}, {0, 1}, Color::White());
    auto* badge = holder->AddComponent<UILevelUpIconBehaviour>();
    badge->Icon = image;
    dot->SetActive(false);
    return badge;
}

engine::SpriteRef StarSprite(int size, Color color) {
    static std::map<std::pair<int, uint32_t>, engine::SpriteRef> cache;
    const auto key = std::make_pair(size, Key(color));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    art::Painter p(size, size);
    const float c = static_cast<float>(size) / 2;
    // A faint dark star goes down first, one pixel lower and larger, as the shadow. At size 16 its
    // outer radius is 8 and that of the coloured star is 7.
    p.FillStar({c, c + 1}, c, c * 0.45f, 5, Color(0, 0, 0, 0.3f));
    p.FillStar({c, c}, c - 1, c * 0.42f, 5, color);
    auto sprite = engine::Sprite::Create(p.ToTexture("TeamStar"), "TeamStar");
    cache.emplace(key, sprite);
    return sprite;
}

engine::SpriteRef StatusSprite(int kind) {
    static engine::SpriteRef sprites[3];
    // This check must come before the array is read; a kind outside 0 to 2 gives a null sprite.
    if (kind < 0 || kind > 2) return nullptr;
    if (sprites[kind]) return sprites[kind];
    art::Painter p(40, 40);
    switch (kind) {
        case 0:  // a sword
            p.FillCircle({20, 20}, 19, Color::FromRgb(0xE63946));
            p.FillPolygon({{27, 8}, {31, 9}, {32, 13}, {17, 28}, {13, 24}}, Color::White());
            p.FillPolygon({{9, 24}, {12, 21}, {20, 29}, {17, 32}}, Color::FromRgb(0xFFD23F));
            p.FillPolygon({{10, 29}, {12, 27}, {14, 29}, {12, 32}}, Color::FromRgb(0x6D4C41));
            break;
        case 1:  // a shield
            p.FillCircle({20, 20}, 19, Color::FromRgb(0x2E86DE));
            p.FillPolygon({{20, 8}, {31, 12}, {29, 24}, {20, 32}, {11, 24}, {9, 12}}, Color::White());
            p.FillPolygon({{20, 12}, {27, 15}, {25, 23}, {20, 28}}, Color::FromRgb(0xBFD7F5));
            break;
        // Only kind 2 can get here, after the range check above.
        default:  // a heart
            p.FillCircle({20, 20}, 19, Color::FromRgb(0x2ECC71));
            p.FillCircle({15, 17}, 6, Color::White());
            p.FillCircle({25, 17}, 6, Color::White());
            p.FillPolygon({{9.5f, 19}, {30.5f, 19}, {20, 31}}, Color::White());
            break;
    }
    sprites[kind] = engine::Sprite::Create(p.ToTexture("TeamStatus"), "TeamStatus");
    return sprites[kind];
}

engine::SpriteRef ResourceSprite(uint64_t resourceId) { return IconBase::LoadIconSprite(std::to_string(resourceId)); }

// Prepares a single burst and leaves it switched off. Play in TeamState activates the object and
// starts its systems.
engine::UIParticle* Sparkles(engine::Object* parent, const std::string& name, Vec2 position, Color color, int count,
                             float speed) {
    auto* o = Node(name, parent, {10, 10}, position);
    auto* system = o->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = 0.8f;
    system->main.startLifetime = 0.8f;
    system->main.startSpeed = speed;
    system->main.startSize = 12;
    system->main.startColor = color;
    // With no steady rate, the burst at time 0 is the only source of particles.
    system->emission.rateOverTime = 0;
    system->emission.bursts.push_back(engine::ParticleBurst{0, count, 1, 0.01f});
    system->shape.shapeType = engine::ParticleSystem::ShapeModule::Type::Circle;
    system->shape.radius = 24;
    auto* effect = o->AddComponent<engine::UIParticle>();
    // The star is white so that its colour can come from startColor, and effects of every colour
    // share one sprite.
    effect->sprite = StarSprite(16, Color::White());
    o->SetActive(false);
    return effect;
}

}  // namespace Pellmora::Team::TeamUiKit

#include "team/LevelUpButtonBehaviour.h"
#include "team/UILongTapButtonDetectBehaviour.h"

namespace Pellmora::Team::TeamUiKit {

LevelUpButtonBehaviour* LevelUpControl(engine::Object* parent, const std::string& name, Vec2 size, Vec2 position,
                                       engine::Button** buttonOut) {
    engine::Button* button = TextButton(parent, name, "LEVEL UP", size, position, Palette::Green1, Palette::Green2,
                                        Palette::GreenLip);
    engine::Object& o = button->GetObject();
    auto* detector = o.AddComponent<UILongTapButtonDetectBehaviour>();
    detector->TargetButton = button;
    // Relies on TextButton having named its caption "Label"; the result of FindChild is used
    // without a check.
    detector->TextMeshLabel = o.FindChild("Label")->GetComponent<engine::Text>();
    auto* control = o.AddComponent<LevelUpButtonBehaviour>();
    control->LongTapButtonDetectBehaviour = detector;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // The same formula as in TextButton, so the green sprite below is the cached one already on
    // the button's face. The grey one has the same size and corners, so a swap changes only the
    // colours.
    const float radius = std::min(20.f, size.y * 0.35f);
    control->InteractiveTrueSprite = PanelSprite(w, h, radius, Palette::Green1, Palette::Green2, Palette::GreenLip);
    control->InteractiveFalseSprite =
        PanelSprite(w, h, radius, Color::FromRgb(0xB8BEC9), Color::FromRgb(0x8A93A3), Color::FromRgb(0x5E6675));
    if (buttonOut) *buttonOut = button;
    return control;
}

// Lays the picture at the left and the text in the rest. With width 160 the icon's centre is at
// -60, and the text box is 116 wide around 22, ending at the entry's right edge at 80. The width
// must be over 44 to leave room for text, which starts empty for the caller to fill.
engine::Text* CostEntry(engine::Object* parent, const std::string& name, uint64_t resourceId, Vec2 position, float width,
                        engine::Object** entryOut) {
    auto* entry = Node(name, parent, {width, 40}, position);
    auto* icon = Node("Icon", entry, {36, 36}, {-width / 2 + 20, 0});
    engine::ui::AddImage(icon, ResourceSprite(resourceId));
    engine::Text* text = Label(entry, "Text", "", 24, {width - 44, 40}, {22, 0}, Palette::Ink, true,
                               engine::TextAnchor::MiddleLeft);
    if (entryOut) *entryOut = entry;
    return text;
}

}  // namespace Pellmora::Team::TeamUiKit
