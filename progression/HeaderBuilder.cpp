/*
 * Builds the header's object tree from code: a strip along the top edge, the player level badge
 * with its experience bar, and a row of resource counters. One template assembles each resource
 * counter from a background, an icon, a rolling label, a particle attractor and the counter
 * component that drives them. The root stays inactive until all handles and flags are set, since
 * the components read them on waking, and is activated as the last step.
 */
#include "progression/HeaderBuilder.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "progression/ResourceCounterUI.h"
#include "shell/IconBase.h"
#include "shell/ParticleAttractorController.h"

namespace Pellmora::Header {

namespace {

using engine::ui::AddImage;
using engine::ui::CreateRect;

// Counter texts start at zero; the counters write the real figure when they wake.
engine::Text* Label(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                    engine::TextAnchor alignment) {
    // The size and alignment matter to the caller, as the text is replaced later by figures of
    // other lengths.
    return engine::ui::CreateText(name, parent, "0", {fontSize, engine::Color::White(), false, alignment}, pos, size);
}

// The resource's icon where the art has one, else a square of its colour.
void ResourceIcon(engine::Object* icon, engine::Color color, int resourceId) {
    // The coloured square is made first and stays as it is when the id is 0 or less or no sprite
    // loads, so a counter is never left without an icon.
    engine::Image* image = AddImage(icon, color);
    if (resourceId <= 0) return;
    if (engine::SpriteRef sprite = IconBase::LoadIconSprite(std::to_string(resourceId))) {
        image->SetSprite(sprite);
        // White replaces the placeholder colour, which would otherwise remain on the image
        // together with the sprite.
        image->color = engine::Color::White();
    }
}

// Counter must be a component with the fields _animCounter, _attractor and _autoUpdate. The x
// position is measured from the strip's left edge, and autoUpdate is handed on unchanged.
template <class Counter>
Counter* ResourceCounter(engine::Object* strip, const std::string& name, float x, engine::Color iconColor, int resourceId,
                         bool autoUpdate) {
    engine::Object* o = CreateRect(name, strip, {0, 0.5f}, {x, 0}, {118, 44});
    AddImage(o, engine::Color{0, 0, 0, 0.35f});
    engine::Object* icon = CreateRect("Icon", o, {0, 0.5f}, {20, 0}, {34, 34});
    ResourceIcon(icon, iconColor, resourceId);
    // The rolling label is a separate component on the same object; the counter reaches it through
    // a handle, so it has to exist before the counter's fields are filled.
    auto* animCounter = o->AddComponent<AnimationCounterUI>();
    animCounter->_counterLabel = Label(o, "Count", {14, 0}, {80, 40}, 20, engine::TextAnchor::MiddleRight);
    auto* counter = o->AddComponent<Counter>();
    counter->_animCounter = engine::Handle<AnimationCounterUI>(animCounter);
    // The icon is passed along with the counter's own object, and the burst takes the same colour
    // as the placeholder square.
    counter->_attractor = engine::Handle<ParticleAttractorController>(BuildParticleAttractor(o, icon, iconColor));
    counter->_autoUpdate = autoUpdate;
    return counter;
}

}  // namespace

HeaderUI* BuildHeader(engine::Object* parent, bool autoUpdate) {
    auto* root = engine::Object::Create("Header", parent);
    // Built inactive: the counters read their fields when they wake.
    root->SetActive(false);
    auto* rt = root->AddComponent<engine::RectTransform>();
    // Both anchors lie on the parent's top edge, from its left to its right end. With a width
    // delta of 0 the strip is as wide as the parent, and the pivot at the top makes its 86 units
    // hang downwards.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, HeaderHeight};
    rt->anchoredPosition = {0, 0};
    AddImage(root, engine::Color{0.12f, 0.14f, 0.24f, 0.85f});
    auto* header = root->AddComponent<HeaderUI>();

    // Player level: a badge with the number and the experience bar beside it.
    engine::Object* level = CreateRect("PlayerLevel", root, {0, 0.5f}, {56, 0}, {96, 60});
    engine::Object* badge = CreateRect("Badge", level, {0, 0.5f}, {24, 0}, {44, 44});
    AddImage(badge, engine::Color{0.98f, 0.78f, 0.2f, 1.f});
    engine::Text* levelLabel = Label(badge, "Level", {0, 0}, {44, 44}, 20, engine::TextAnchor::MiddleCenter);
    // Label() creates white text; the dark brown keeps the number readable on the yellow badge.
    levelLabel->color = engine::Color{0.25f, 0.15f, 0.05f, 1.f};
    // A light track in a dark rim, so the bar reads as a bar at any fill, empty included.
    engine::Object* bar = CreateRect("ExpSlider", level, {0, 0.5f}, {73, -15}, {50, 16});
    AddImage(bar, engine::Color{0.04f, 0.05f, 0.1f, 1.f});
    engine::Object* track = engine::ui::CreateStretched("Track", bar);
    // An inset of 2 on each side turns the 50 x 16 bar into a 46 x 12 track and leaves the dark
    // image behind it visible as the rim.
    track->GetComponent<engine::RectTransform>()->Stretch({2, 2}, {-2, -2});
    AddImage(track, engine::Color{0.32f, 0.36f, 0.55f, 1.f});
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider is display only; its value is set from code and not by dragging.
    slider->interactable = false;
    // A child of the track rather than of the bar, so that the fill stays inside the rim.
    engine::Object* fill = engine::ui::CreateStretched("Fill", track);
    AddImage(fill, engine::Color{0.45f, 0.95f, 0.4f, 1.f});
    slider->fillRect = engine::Handle<engine::RectTransform>(fill->GetComponent<engine::RectTransform>());
    auto* levelUI = level->AddComponent<PlayerLevelUI>();
    levelUI->_playerLevelLabel = engine::Handle<engine::Text>(levelLabel);
    levelUI->_expSlider = engine::Handle<engine::Slider>(slider);
    levelUI->_attractor =
        engine::Handle<ParticleAttractorController>(BuildParticleAttractor(level, badge, engine::Color{0.6f, 0.9f, 1.f, 1.f}));
    // Has to be set before the root is activated: PlayerLevelUI reads it once in Awake to decide
    // whether to subscribe to signals.
    levelUI->_autoUpdate = autoUpdate;
    header->_playerLevelUI = engine::Handle<PlayerLevelUI>(levelUI);

    // The ids 1, 2 and 6 select the icons. Stamina passes 0 and so keeps its coloured square; it
    // also shares x = 420 with RedGem, so the two overlap when both are active.
    ResourceCounter<CoinUI>(root, "Coin", 170, engine::Color{1.f, 0.82f, 0.15f, 1.f}, 1, autoUpdate);
    ResourceCounter<EmeraldUI>(root, "Emerald", 295, engine::Color{0.2f, 0.85f, 0.5f, 1.f}, 2, autoUpdate);
    ResourceCounter<RedGemUI>(root, "RedGem", 420, engine::Color{0.9f, 0.22f, 0.3f, 1.f}, 6, autoUpdate);
    // Stamina only shows in the manual quest mode, which has no character experience to count.
    auto* stamina = ResourceCounter<StaminaUI>(root, "Stamina", 420, engine::Color{0.3f, 0.6f, 1.f, 1.f}, 0, autoUpdate);
    stamina->_staminaMaxLabel = engine::Handle<engine::Text>(
        Label(&stamina->GetObject(), "Max", {50, 0}, {40, 40}, 14, engine::TextAnchor::MiddleLeft));
    stamina->_timeLabel = engine::Handle<engine::Text>(
        Label(&stamina->GetObject(), "Time", {0, -30}, {80, 20}, 14, engine::TextAnchor::MiddleCenter));

    // From here on the components can wake, with their labels, attractors and flags in place.
    root->SetActive(true);
    return header;
}

}  // namespace Pellmora::Header
