/*
 * Builds the scene in which the player pulls a sword out of a rock: a turned stage with rock,
 * sword point, hero and progress effects, then a canvas with the gauge and the start and result
 * screens, and the tutorial overlay. Parts are made first and then passed as handles to the
 * component that drives them, ending with PullSwordScene, whose main loop runs the managers in
 * turn. Zone backgrounds are handed to the game manager as templates rather than placed here.
 * PullGauge polls the sword each frame, while Pulse and SwordIcon look after their own objects.
 * The stage's sizes are derived from one another, so a change to one moves the rest.
 */
#include "pullsword/PullSwordSceneBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/ScenePieces.h"
#include "art/ArtKit.h"
#include "art/ModelMesh.h"
#include "art/Painter.h"
#include "art/ParticleMeshes.h"
#include "data/MasterManager.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/Selectable.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "pullsword/ProgressParticleManager.h"
#include "pullsword/PullHero.h"
#include "pullsword/PullHeroEffect.h"
#include "pullsword/PullHeroIK.h"
#include "pullsword/PullSwordGameManager.h"
#include "pullsword/PullSwordScene.h"
#include "pullsword/PullSwordTutorial.h"
#include "pullsword/PullSwordUiManager.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/SceneID.h"

namespace Pellmora::PullSword {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The rock in the middle, the hero right behind it facing the player, so that his hands meet
// on the hilt in front of him; the whole stage is turned a little, so the arms show.
constexpr Vec3 RockAt{0, 0, 0};
// Applied to the model's parent, so whatever hangs under it, the sweat included, grows by the same
// factor.
constexpr float HeroScale = 1.5f;
// How far in front of the hero the grip is, in his model's units: near enough for both hands
// to stay on the hilt as it rises out of the rock and bobs over his cheering hops.
constexpr float GripReach = 0.18f;
// 0.18 model units x 1.5 puts him 0.27 world units behind the rock. Multiplying by HeroScale keeps
// the grip at the same reach of his arms when he is resized.
constexpr Vec3 HeroAt{0, 0, -GripReach * HeroScale};
// Degrees about the vertical axis, set on the stage object; rock, sword, effects and hero are its
// children and keep their places relative to each other.
constexpr float StageYaw = -24;
constexpr float SwordScale = 1.0f;
// A low boulder, deep enough to hide the stuck half of the blade.
constexpr float RockHeight = 0.55f;
constexpr float RockTop = 0.62f * RockHeight;
// Where the sword's grip starts (the hero's chest, the tip of the blade just inside the rock)
// and how far it rises until the tip is out, in world units, within his arms' reach.
constexpr float SwordTip = 0.74f * SwordScale;
// 0.74 + 0.03 = 0.77, which leaves the tip 0.03 above the ground, well below the rock's top at
// 0.341.
constexpr float SwordStartHeight = SwordTip + 0.03f;
// The 0.03 taken off is the height at which the tip starts. 0.341 + 0.04 - 0.03 = 0.351, so the
// tip goes from 0.03 to 0.381 and ends 0.04 clear of the rock. Change the 0.03 here and in
// SwordStartHeight together.
constexpr float PullHeight = RockTop + 0.04f - 0.03f;
// Where the hands hold the grip, along the sword's own axis (the grip runs from the guard at
// +0.08 down to the pommel at -0.1; the sword hangs upside down): right hand by the guard.
constexpr float RightGripAt = 0.03f;
// Since the sword is upside down, the negative offset is the higher hand: at the start the left
// grip is at 0.77 + 0.06 = 0.83 and the right one at 0.77 - 0.03 = 0.74.
constexpr float LeftGripAt = -0.06f;

Color Rgb(unsigned rgb) { return Color::FromRgb(rgb); }

// Moves the mesh out of m, so call it once, after the last shape has been added; m is not to be
// drawn from again.
engine::MeshRef MeshOf(art::ModelMesh& m) { return std::make_shared<engine::Mesh>(std::move(m.mesh)); }

// ---- 3D: the backgrounds of the zones

struct ZoneLook {
    // Becomes the end of the template's name, as in ZoneBackground_Meadow.
    const char* name;
    // Colours as 0xRRGGBB. The rows of kZones fill them by position and they share one type, so
    // the compiler won't notice two that are swapped.
    unsigned skyTop, skyBottom, ground, groundEdge, hill, hillFar, tree, trunk;
    // True gives trees of stacked cones, false round crowns.
    bool pines;
};

// Row 0 belongs to zone 1. ZoneBackgroundCount must match the number of rows: a larger count would
// leave zeroed rows whose name is null, and ZoneBackground builds a string from that name.
constexpr ZoneLook kZones[ZoneBackgroundCount] = {
    {"Meadow", 0x58B7FF, 0xC9EEFF, 0x7CC85A, 0x5FAE45, 0x5DB24A, 0x8FD27A, 0x3E9B3A, 0x8B5A2B, false},
    {"Forest", 0x3FA7A0, 0xCDEFD9, 0x4FA64A, 0x3C8A3A, 0x2F7A3F, 0x5F9F6A, 0x1F6B3A, 0x6B4226, true},
    {"Desert", 0xFF9E5E, 0xFFE3A8, 0xE8C27A, 0xD2A55E, 0xD79A55, 0xE9BE86, 0x6FA84A, 0x8B5A2B, false},
    {"Snow", 0x7FA8E8, 0xE6F0FF, 0xF2F6FA, 0xD5E0EA, 0xC6D6E8, 0xE3ECF5, 0x2F6F5A, 0x6B4226, true},
    {"Volcano", 0x3A1F4A, 0xFF7A4A, 0x6A5A5A, 0x4F4040, 0x5A3F3F, 0x7A4A4A, 0xC2452D, 0x3A2A2A, true},
};

engine::MeshRef SkyMesh(const ZoneLook& z) {
    // A tall backdrop facing the camera in bands that fade from the top down to the horizon
    // (faces are flat-shaded, so a fade is made of bands).
    constexpr int Bands = 8;
    constexpr float Width = 16, Height = 7;
    engine::Mesh sky;
    // Runs from the horizon up: band 0 is centred at y -3.0625 in pure skyBottom, band 7 at 3.0625
    // in pure skyTop.
    for (int i = 0; i < Bands; ++i) {
        // Bands are spaced 0.875 apart but are 0.885 high; the small overlap keeps gaps from
        // showing between them.
        engine::Mesh band = engine::Mesh::Quad({Width, Height / Bands + 0.01f});
        // Divided by Bands - 1, not Bands, so that the last band reaches t = 1 and the full top
        // colour.
        const float t = float(i) / (Bands - 1);
        band.SetColor(Color::Lerp(Rgb(z.skyBottom), Rgb(z.skyTop), t));
        const float y = -Height / 2 + (i + 0.5f) * Height / Bands;
        sky.Append(band, engine::Mat4::Translate({0, y, 0}));
    }
    return std::make_shared<engine::Mesh>(std::move(sky));
}

// Adds one tree to a mesh shared by the whole wood, with its foot at the given point and every
// size multiplied by s.
void Tree(art::ModelMesh& m, Vec3 at, float s, const ZoneLook& z) {
    m.Cylinder(at, 0.07f * s, 0.05f * s, 0.45f * s, Rgb(z.trunk), {}, 6);
    if (z.pines) {
        // The cones start at 0.3, 0.58 and 0.86 and are 0.5 high, so each one begins inside the
        // one below; their radii shrink from 0.42 to 0.32 to 0.22.
        for (int i = 0; i < 3; ++i)
            m.Cone(at + Vec3{0, (0.3f + i * 0.28f) * s, 0}, (0.42f - i * 0.1f) * s, 0.5f * s, Rgb(z.tree));
    } else {
        m.Sphere(at + Vec3{0, 0.7f * s, 0}, Vec3{0.38f, 0.36f, 0.38f} * s, Rgb(z.tree));
        m.Sphere(at + Vec3{0.2f * s, 0.55f * s, 0.1f * s}, Vec3{0.24f, 0.22f, 0.24f} * s, Rgb(z.tree));
    }
}

// Zones count from 1 and the number is not checked here: it must lie in 1..ZoneBackgroundCount, or
// the table is read out of bounds. The look is captured by value, so the builder function carries
// its own copy.
engine::TemplateRef ZoneBackground(int zone) {
    const ZoneLook& z = kZones[zone - 1];
    return std::make_shared<engine::Template>(std::string("ZoneBackground_") + z.name, [z](Object& root) {
        Object* sky = art::ScenePiece("Sky", &root, SkyMesh(z), art::SceneryMaterial(Color::White(), true), {0, 2.6f, -6});
        sky->GetTransform().SetLocalEulerAngles({0, 180, 0});
        // The sorting orders climb from the back of the picture to the front: sky -300, far hills
        // -250, hills -200, ground -150, clearing -140, trees -100. The rock's shadow, at -50,
        // comes after them. A new layer needs a number between its neighbours.
        sky->GetComponent<engine::MeshRenderer>()->sortingOrder = -300;

        art::ModelMesh far;
        // Odd hills stand 0.3 nearer and 0.4 taller than even ones, which breaks up the row. For a
        // negative odd i, i % 2 is -1, hence the abs, while i & 1 is 1 for either sign.
        for (int i = -4; i <= 4; ++i)
            far.Sphere({i * 1.9f, -0.2f, -5.2f + std::abs(i % 2) * 0.3f}, {1.5f, 1.1f + (i & 1) * 0.4f, 0.6f}, Rgb(z.hillFar));
        art::ScenePiece("FarHills", &root, MeshOf(far), art::SceneryMaterial(Color::White(), true), {}, -250);
        art::ModelMesh hills;
        // The 0.6 shift and the wider spacing keep these hills from lining up with the far ones
        // behind them.
        for (int i = -3; i <= 3; ++i)
            hills.Sphere({i * 2.3f + 0.6f, -0.3f, -4.2f}, {1.6f, 0.9f + (i & 1) * 0.3f, 0.6f}, Rgb(z.hill));
        art::ScenePiece("Hills", &root, MeshOf(hills), art::SceneryMaterial(Color::White()), {}, -200);

        engine::Mesh disc = engine::Mesh::Disc(7, 40);
        disc.SetColor(Rgb(z.ground));
        Object* ground = art::ScenePiece("Ground", &root, std::make_shared<engine::Mesh>(std::move(disc)), art::SceneryMaterial(Color::White(), true),
                               {0, 0, -1.5f}, -150);
        ground->GetTransform().SetLocalEulerAngles({90, 0, 0});
        // The darker patch around the rock lies 0.005 above the ground disc, and the rock's shadow
        // at 0.01, so that the flat layers never share a plane.
        engine::Mesh patch = engine::Mesh::Disc(1.7f, 32);
        patch.SetColor(Rgb(z.groundEdge));
        Object* clearing = art::ScenePiece("Clearing", &root, std::make_shared<engine::Mesh>(std::move(patch)), art::SceneryMaterial(Color::White(), true),
                                 {0, 0.005f, 0.1f}, -140);
        clearing->GetTransform().SetLocalEulerAngles({90, 0, 0});
        clearing->GetTransform().SetLocalScale({1.3f, 0.8f, 1});

        art::ModelMesh trees;
        const Vec3 spots[] = {{-2.3f, 0, -2.6f}, {-1.5f, 0, -3.3f}, {2.2f, 0, -2.4f}, {1.4f, 0, -3.4f}, {2.9f, 0, -1.2f},
                              {-2.9f, 0, -1.0f}, {0.2f, 0, -3.8f}};
        float s = 1.1f;
        for (Vec3 at : spots) {
            Tree(trees, at, s, z);
            // Sizes vary without randomness, so a zone looks the same each time: 1.1, 1.22, 1.34,
            // then back to 0.95, 1.07, 1.19 and 1.31 for the seven spots.
            s = s > 1.3f ? 0.95f : s + 0.12f;
        }
        art::ScenePiece("Trees", &root, MeshOf(trees), art::SceneryMaterial(Color::White()), {}, -100);
    });
}

// ---- 3D: small effects the renderer can show

engine::ParticleSystem* Particles(Object* o, Color color, float speed, float lifetime, float size, float gravity) {
    // Built on the first call and shared by the sparks and the sweat, so changing its shape
    // changes both.
    static const engine::MeshRef ball = std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.5f, 6, 4));
    return art::AddMeshParticles(o, color, ball, speed, lifetime, size, gravity);
}

// A burst of sparks, fired when its object is switched on.
Object* OneShotSparks(Object* parent, int index) {
    // One colour per mark, so index must stay in 0..4.
    static const unsigned colours[] = {0xFFF3A0, 0xFFE066, 0xFFC233, 0xFF9E3C, 0xFFFFFF};
    Object* o = Object::Create("OneShot" + std::to_string(index + 1), parent);
    o->GetTransform().SetLocalPosition({0, RockTop + 0.05f, 0});
    // Turns the object's +Z axis straight up.
    o->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto* ps = Particles(o, Rgb(colours[index]), 2.2f + index * 0.3f, 0.7f, 0.09f, 0.6f);
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->shape.angle = 55;
    // No steady emission: the sparks come from the single burst below alone, which together with
    // loop = false gives one puff per firing. The burst grows with the mark, from 10 sparks at
    // index 0 to 26 at index 4.
    ps->emission.rateOverTime = engine::MinMaxCurve(0);
    ps->emission.bursts = {engine::ParticleBurst{0, 10 + index * 4, 1, 0.01f}};
    return o;
}

// A glowing ring around the rock: one more lights up at each fifth of the pull.
Object* SwitchRing(Object* parent, int index) {
    static const unsigned colours[] = {0x9BE7FF, 0x7CF0C0, 0xFFE066, 0xFFB347, 0xFF6FA8};
    // Later rings are wider and higher: the first has radius 0.62 at height 0.04, the fifth 0.82
    // at 0.52. Index must stay in 0..4 here too.
    engine::Mesh ring = engine::Mesh::Torus(0.62f + index * 0.05f, 0.025f, 28, 4);
    Object* o = art::ScenePiece(("Switch" + std::to_string(index + 1)).c_str(), parent, std::make_shared<engine::Mesh>(std::move(ring)),
                      art::SceneryMaterial(Rgb(colours[index]), true), {0, 0.04f + index * 0.12f, 0});
    // Flattens the ring into an oval, as the rock is less deep than it is wide.
    o->GetTransform().SetLocalScale({1, 1, 0.75f});
    return o;
}

// ---- UI

engine::SpriteRef RoundSprite() {
    // Drawn once and shared by the panels. It is white, so that each panel's own colour tints it.
    static const engine::SpriteRef sprite = [] {
        art::Painter p(64, 64);
        p.FillRoundRect({0, 0, 64, 64}, 22, Color::White());
        auto s = engine::Sprite::Create(p.ToTexture("PullSwordRound"), "PullSwordRound");
        // The border of 24 is wider than the corner radius of 22, so the corners lie wholly in the
        // slices that aren't stretched and stay round at any panel size.
        s->border = {24, 24, 24, 24};
        return s;
    }();
    return sprite;
}

using engine::ui::Place;

// Touches pass through by default, so that a decorative card in front of the start screen's tap
// area doesn't swallow the tap. Only a panel that serves as a button should ask for them.
engine::Image* Panel(Object* o, Color c, bool catchesTouches = false) {
    auto* image = engine::ui::AddImage(o, RoundSprite(), catchesTouches);
    image->type = engine::Image::Type::Sliced;
    image->color = c;
    return image;
}

engine::Text* Label(Object* parent, const char* name, std::string text, float size, Color c, Vec2 at, Vec2 box,
                    bool bold = true) {
    return engine::ui::CreateText(name, parent, std::move(text), {size, c, bold}, at, box);
}

// Pulses a UI object's scale so that a call to action catches the eye.
class Pulse : public engine::Component {
public:
    float speed = 3, amount = 0.06f;

protected:
    // With the defaults the scale swings between 0.94 and 1.06 about every 2.1 seconds. It
    // overwrites the object's scale each frame, so a scale set elsewhere won't last.
    void Update() override {
        t_ += engine::Engine::Current().Time().deltaTime;
        const float s = 1 + amount * std::sin(t_ * speed);
        GetTransform().SetLocalScale({s, s, 1});
    }

private:
    float t_ = 0;
};

// The gauge and hint shown while the player pulls.
class PullGauge : public engine::Component {
public:
    engine::Handle<PullSwordGameManager> game;
    engine::Handle<PullSwordUiManager> ui;
    engine::Handle<UITutorialBehaviour> tutorial;
    engine::Handle<Object> panel;
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> hint;
    float fillWidth = 0;

protected:
    // Shows the panel only while there is a sword and neither a screen nor the tutorial is up,
    // then fits bar, colour and hint to the sword's pull rate. The handles are looked up each
    // frame, so a part that has gone is simply skipped.
    void Update() override {
        PullSwordGameManager* g = game.Get();
        PullSwordUiManager* u = ui.Get();
        PullSword* sword = g ? g->Sword() : nullptr;
        const bool screenUp = u && ((u->_startUI.Get() && u->_startUI->ActiveSelf()) ||
                                    (u->_resultUI.Get() && u->_resultUI->ActiveSelf()));
        const bool tutorialUp = tutorial.Get() && tutorial->GetObject().ActiveSelf();
        const bool show = sword && !screenUp && !tutorialUp;
        // Switches the panel only when its state has to change, not on every frame.
        if (Object* p = panel.Get(); p && p->ActiveSelf() != show) p->SetActive(show);
        if (!show) return;
        const float rate = sword->PullRate();
        if (engine::Image* f = fill.Get()) {
            auto& rt = f->GetRectTransform();
            // Never narrower than 24, the height the bar is built with, so an empty gauge still
            // shows a round dot. The minimum holds below a rate of about 0.064 (24 / 376).
            rt.SetSizeDelta({std::max(24.f, fillWidth * rate), rt.sizeDelta.y});
            // Must follow the resize, as it reads the new width. The bar is anchored at its
            // centre, so it is shifted to keep its left end at -188: at half the pull it is 188
            // wide and sits at -94, at the full pull 376 wide and at 0.
            rt.SetAnchoredPosition({-fillWidth / 2 + rt.sizeDelta.x / 2, 0});
            f->color = Color::Lerp(Rgb(0xFF8A3D), Rgb(0xFFD83D), rate);
        }
        if (engine::Text* h = hint.Get()) h->SetText(rate >= 1 ? "The sword is free!" : "Hold the screen to pull!");
    }
};

// The icon of the sword being pulled, put on the result card when it shows.
class SwordIcon : public engine::Component {
public:
    engine::Handle<engine::Image> image;

protected:
    // Loads the icon each time the object is enabled, so it follows the current sword id.
    void OnEnable() override {
        engine::Image* i = image.Get();
        // The builder sets the image only after adding the component, so an enabling before that
        // must find nothing to do.
        if (!i) return;
        i->sprite = art::LoadIcon("Icon/" + std::to_string(PullSwordUtility::SwordId()));
        // Without a sprite the image is switched off, or it would show as a plain box.
        i->SetEnabled(i->sprite != nullptr);
    }
};

void EnsureMasters() {
    // The splash loads every table; a developer start straight into this scene has not run it.
    MasterManager& mm = MasterManager::Instance();
    // Two tables stand for the whole set: if either is missing everything is loaded, and if both
    // are there nothing is loaded twice.
    if (!mm.EquipMaster() || !mm.TutorialMaster()) mm.LoadMasters();
}

}  // namespace

// Fills the scene being built; objects created without a parent become its roots, so the scene
// argument itself is not needed. The order matters: a part must exist before its handle can be
// given to another.
void BuildPullSwordScene(engine::Scene&) {
    art::RegisterArtKit();
    EnsureMasters();

    // ---- the 3D clearing
    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition({0, 1.6f, 5.4f});
    // Aim only after placing the camera, since the direction depends on where it stands. The
    // tutorial's finger relies on this aim too.
    camObj->GetTransform().LookAt({0, 0.72f, 0});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = 38;
    // Seen behind the stage when the zone has no background; the same blue as the top of the
    // Meadow sky.
    camera->backgroundColor = Rgb(0x58B7FF);
    Object* sun = Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<engine::DirectionalLight>()->ambient = 0.55f;

    Object* stage = Object::Create("PullSwordStage");
    stage->GetTransform().SetLocalEulerAngles({0, StageYaw, 0});
    Object* rock = Object::Create("SwordRock", stage);
    rock->GetTransform().SetLocalPosition(RockAt);
    {
        art::ModelMesh m;
        m.Gem({0, 0.22f, 0}, {0.62f, 0.42f, 0.5f}, Rgb(0x8C96A3));
        m.Gem({-0.28f, 0.12f, 0.2f}, {0.3f, 0.2f, 0.25f}, Rgb(0x9EA8B4));
        m.Gem({0.3f, 0.1f, 0.18f}, {0.28f, 0.18f, 0.22f}, Rgb(0x7D8794));
        m.Sphere({0, 0.5f, 0}, {0.32f, 0.14f, 0.26f}, Rgb(0xA7B1BD));
        m.Sphere({-0.35f, 0.08f, 0.35f}, {0.12f, 0.08f, 0.1f}, Rgb(0x6FBF4A));
        m.Sphere({0.42f, 0.06f, 0.3f}, {0.1f, 0.07f, 0.09f}, Rgb(0x6FBF4A));
        // Only the mesh is squashed, not the SwordRock object, so the shadow beside it keeps its
        // own height and shape.
        art::ScenePiece("Rock", rock, MeshOf(m), art::SceneryMaterial(Color::White()))->GetTransform().SetLocalScale({1, RockHeight, 1});
        engine::Mesh shadow = engine::Mesh::Disc(0.75f, 24);
        Object* s = art::ScenePiece("Shadow", rock, std::make_shared<engine::Mesh>(std::move(shadow)), art::SceneryMaterial(Color(0.05f, 0.08f, 0.12f, 0.3f), true),
                          {0, 0.01f, 0}, -50);
        s->GetTransform().SetLocalEulerAngles({90, 0, 0});
        s->GetTransform().SetLocalScale({1, 0.75f, 1});
    }

    // The sword hangs upside down under this point, blade in the rock, and is scaled up; so the
    // pull runs along its local -Y. Effects under it follow the sword.
    Object* swordParent = Object::Create("SwordParent", stage);
    swordParent->GetTransform().SetLocalPosition(RockAt + Vec3{0, SwordStartHeight, 0});
    // The half turn also flips X, so keep children at x = 0 or expect them mirrored.
    swordParent->GetTransform().SetLocalEulerAngles({0, 0, 180});
    swordParent->GetTransform().SetLocalScale({SwordScale, SwordScale, SwordScale});
    Object* swordGlow = art::ScenePiece("SwordGlow", swordParent, std::make_shared<engine::Mesh>(engine::Mesh::Disc(0.14f, 20)),
                              art::SceneryMaterial(Color(1, 0.95f, 0.6f, 0.35f), true), {0, -0.12f, -0.02f});
    swordGlow->GetComponent<engine::MeshRenderer>()->depthBias = -0.05f;
    // Where the hands go; they move with the sword.
    Object* rightGrip = Object::Create("RightGrip", swordParent);
    rightGrip->GetTransform().SetLocalPosition({0, RightGripAt, 0});
    Object* leftGrip = Object::Create("LeftGrip", swordParent);
    leftGrip->GetTransform().SetLocalPosition({0, LeftGripAt, 0});

    Object* progressObj = Object::Create("ProgressEffects", stage);
    progressObj->GetTransform().SetLocalPosition(RockAt);
    auto* progress = progressObj->AddComponent<ProgressParticleManager>();
    // Entry i of both lists belongs to PullRateTable[i], from 0.2 for the first to 1.0 for the
    // fifth. They are direct children of this object, which is what HideAll and the manager's fade
    // act on.
    for (int i = 0; i < 5; ++i) {
        progress->_oneShotEffects.push_back(OneShotSparks(progressObj, i)->GetHandle());
        progress->_switchEffects.push_back(SwitchRing(progressObj, i)->GetHandle());
    }

    Object* heroObj = Object::Create("PullHero", stage);
    Object* modelParent = Object::Create("HeroModelParent", heroObj);
    modelParent->GetTransform().SetLocalPosition(HeroAt);
    modelParent->GetTransform().SetLocalScale({HeroScale, HeroScale, HeroScale});
    auto* ikObj = Object::Create("PullHeroIK", heroObj);
    auto* ik = ikObj->AddComponent<PullHeroIK>();
    auto* solver = ikObj->AddComponent<engine::BipedIK>();
    // Only the hand targets are known now. The bones belong to the hero model, which is loaded
    // later, and PullHeroIK::Init binds the solver to them.
    solver->leftHandTarget = leftGrip->GetHandle();
    solver->rightHandTarget = rightGrip->GetHandle();
    ik->_ik = engine::Handle<engine::BipedIK>(solver);
    auto* effectObj = Object::Create("PullHeroEffect", heroObj);
    auto* effect = effectObj->AddComponent<PullHeroEffect>();
    Object* sweatObj = Object::Create("Sweat", modelParent);
    // Used only when the loaded model has no "Sweat" point of its own. Under the scaled parent,
    // 1.05 is about 1.58 in world units.
    sweatObj->GetTransform().SetLocalPosition({0.05f, 1.05f, 0.12f});
    sweatObj->GetTransform().SetLocalEulerAngles({-70, 0, 0});
    auto* sweat = Particles(sweatObj, Rgb(0x8FD8FF), 0.9f, 0.6f, 0.05f, 0.5f);
    // Read by PullHeroEffect::Init as the rate of a fully tired hero, so it has to be set before
    // the hero is initialised.
    sweat->emission.rateOverTime = engine::MinMaxCurve(14);
    effect->_sweat = engine::Handle<engine::ParticleSystem>(sweat);
    auto* hero = heroObj->AddComponent<PullHero>();
    hero->_ik = engine::Handle<PullHeroIK>(ik);
    hero->_effect = engine::Handle<PullHeroEffect>(effect);
    hero->_modelParent = modelParent->GetHandle();
    // The hero flushes as he tires: his body's look warms from fresh to red in the face.
    hero->_skinTargetPrefix = "Body";
    // The order is fixed by SkinIndex: 0 fresh, 1 below full stamina, 2 below half. Each name must
    // itself contain "Body": a swap only replaces a material whose name holds the prefix, so a
    // look named otherwise could not be swapped again.
    hero->_skinMaterials = {art::SceneryMaterial(Color::White(), false, "Body_Fresh"), art::SceneryMaterial(Rgb(0xFFE2D6), false, "Body_Tired"),
                            art::SceneryMaterial(Rgb(0xFFB8A8), false, "Body_Exhausted")};

    Object* gameObj = Object::Create("PullSwordGameManager");
    auto* game = gameObj->AddComponent<PullSwordGameManager>();
    game->_pullTime = PullTimeSeconds;
    // Negative because the sword's parent is upside down, so its local -Y points up; the division
    // takes out the parent's scale. At scale 1 this is -0.351.
    game->_pullLength = -PullHeight / SwordScale;
    game->_hero = engine::Handle<PullHero>(hero);
    game->_swordParent = swordParent->GetHandle();
    // Added in zone order, so zone n is found at index n - 1.
    for (int zone = 1; zone <= ZoneBackgroundCount; ++zone) game->_zoneBgTemplates.push_back(ZoneBackground(zone));
    game->_progressParticleManager = engine::Handle<ProgressParticleManager>(progress);
    game->_swordFinishMoveY = 0.12f;
    game->_swordFinishDuration = 0.9f;
    game->_swordFinishEasing = [](float t) { return engine::tween::Evaluate(engine::tween::Ease::InOutSine, t); };

    // ---- the screens
    Object* canvasObj = Object::Create("MainCanvas");
    // Anchors at opposite corners with no extra size stretch the rectangle over its whole parent;
    // the start and result screens are placed the same way.
    Place(canvasObj, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->planeDistance = 5;

    Object* title = Object::Create("Title", canvasObj);
    Place(title, {0.5f, 1}, {0.5f, 1}, {460, 96}, {0, -92});
    Panel(title, Color(0.1f, 0.12f, 0.25f, 0.55f));
    Label(title, "TitleText", "The Legendary Sword", 34, Rgb(0xFFE066), {0, 0}, {440, 80});

    // The gauge while pulling.
    Object* gaugePanel = Object::Create("PullGauge", canvasObj);
    Place(gaugePanel, {0.5f, 0}, {0.5f, 0}, {440, 120}, {0, 150});
    Label(gaugePanel, "Hint", "Hold the screen to pull!", 28, Color::White(), {0, 30}, {440, 44});
    Object* bar = Object::Create("Bar", gaugePanel);
    Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 34}, {0, -22});
    Panel(bar, Color(0.08f, 0.1f, 0.2f, 0.75f));
    Object* fillObj = Object::Create("Fill", bar);
    Place(fillObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {24, 24}, {-188, 0});
    auto* fill = Panel(fillObj, Rgb(0xFF8A3D));

    // The start screen: a touch anywhere starts the pull.
    Object* startUI = Object::Create("StartUI", canvasObj);
    Place(startUI, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Object* tapAreaObj = Object::Create("TapArea", startUI);
    Place(tapAreaObj, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* tapArea = tapAreaObj->AddComponent<engine::Image>();
    // Fully transparent yet still an image, so it can receive the touch that starts the pull
    // without hiding the scene. It is created before the card and therefore lies behind it.
    tapArea->color = Color(0, 0, 0, 0);
    Object* startCard = Object::Create("StartCard", startUI);
    Place(startCard, {0.5f, 0}, {0.5f, 0}, {440, 170}, {0, 170});
    Panel(startCard, Color(0.1f, 0.12f, 0.25f, 0.7f));
    Label(startCard, "HowTo", "Press and hold to pull the sword out!", 24, Color::White(), {0, 36}, {420, 60}, false);
    Object* tapToStart = Object::Create("TapToStart", startCard);
    Place(tapToStart, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 64}, {0, -34});
    Panel(tapToStart, Rgb(0xFF8A3D));
    Label(tapToStart, "Text", "TAP TO START", 30, Color::White(), {0, 0}, {300, 60})->GetObject().AddComponent<Pulse>();

    // The result screen: the sword won, and the way back to the battle.
    Object* resultUI = Object::Create("ResultUI", canvasObj);
    Place(resultUI, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* dim = resultUI->AddComponent<engine::Image>();
    dim->color = Color(0.04f, 0.05f, 0.12f, 0.35f);
    Object* card = Object::Create("ResultCard", resultUI);
    Place(card, {0.5f, 0}, {0.5f, 0}, {460, 340}, {0, 230});
    Panel(card, Color(1, 1, 1, 0.96f));
    Label(card, "Header", "NEW SWORD!", 38, Rgb(0xFF8A3D), {0, 130}, {440, 56});
    Object* iconObj = Object::Create("SwordIcon", card);
    Place(iconObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {104, 104}, {0, 50});
    auto* icon = iconObj->AddComponent<engine::Image>();
    // The icon is mere decoration and must not take touches.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    iconObj->AddComponent<SwordIcon>()->image = engine::Handle<engine::Image>(icon);
    // The {0} is left in place here; the label is handed to the UI manager with it.
    auto* message = Label(card, "Message", "You pulled out the {0}!", 26, Rgb(0x28324A), {0, -30}, {440, 64});
    Object* nextObj = Object::Create("NextButton", card);
    Place(nextObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 72}, {0, -112});
    auto* nextImage = Panel(nextObj, Rgb(0x3DBE5A), true);
    auto* next = nextObj->AddComponent<engine::Button>();
    next->targetGraphic = engine::Handle<engine::Graphic>(nextImage);
    Label(nextObj, "Text", "Next", 32, Color::White(), {0, 0}, {240, 64})->GetObject().AddComponent<Pulse>()->amount = 0.08f;

    Object* uiObj = Object::Create("PullSwordUiManager");
    auto* ui = uiObj->AddComponent<PullSwordUiManager>();
    ui->_startUI = startUI->GetHandle();
    ui->_resultUI = resultUI->GetHandle();
    ui->_tapArea = engine::Handle<engine::Image>(tapArea);
    ui->_resultMessageLabel = engine::Handle<engine::Text>(message);
    ui->_nextButton = engine::Handle<engine::Button>(next);

    // The first pull's tutorial: the guide speaks over the scene, the finger on the rock.
    UITutorialBehaviour* overlay = BuildTutorialOverlay();
    // The camera looks at (0, 0.72, 0), so the middle of the canvas lies over the sword. If the
    // camera's aim changes, this anchor has to move with it.
    Object* fingerAnchor = Object::Create("SwordFingerAnchor", canvasObj);
    Place(fingerAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {10, 0});
    Object* tutorialObj = Object::Create("PullSwordTutorial");
    auto* tutorial = tutorialObj->AddComponent<PullSwordTutorial>();
    tutorial->_uiTutorial = engine::Handle<UITutorialBehaviour>(overlay);
    tutorial->_mainCanvas = engine::Handle<engine::Canvas>(canvas);
    // One binder per step, in the order of the steps; the four share the same anchor, so the
    // finger doesn't wander between them.
    for (TutorialId id : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        auto binder = std::make_shared<TutorialBinder>();
        binder->Id = id;
        binder->FingerAnchor = fingerAnchor->GetHandle();
        tutorial->_tutorials.push_back(binder);
    }

    // Sits on the canvas rather than on the panel it hides: on the panel it would stop updating
    // once hidden and could never show it again.
    auto* gauge = canvasObj->AddComponent<PullGauge>();
    gauge->game = engine::Handle<PullSwordGameManager>(game);
    gauge->ui = engine::Handle<PullSwordUiManager>(ui);
    gauge->tutorial = engine::Handle<UITutorialBehaviour>(overlay);
    gauge->panel = gaugePanel->GetHandle();
    gauge->fill = engine::Handle<engine::Image>(fill);
    // Found by name, so it must match the label created above; the result is not checked for null.
    gauge->hint = engine::Handle<engine::Text>(gaugePanel->FindChild("Hint")->GetComponent<engine::Text>());
    // The 400 wide bar less 12 on each side.
    gauge->fillWidth = 376;
    // Hidden until PullGauge finds a sword with no screen in front of it.
    gaugePanel->SetActive(false);

    Object* sceneObj = Object::Create("PullSwordScene");
    auto* scene = sceneObj->AddComponent<PullSwordScene>();
    // Start runs the main loop, which throws if the game or the UI manager is missing, so both
    // must be set by then. The tutorial is optional: without it the loop goes straight to the
    // start screen.
    scene->_gameManager = engine::Handle<PullSwordGameManager>(game);
    scene->_uiManager = engine::Handle<PullSwordUiManager>(ui);
    scene->_tutorial = engine::Handle<PullSwordTutorial>(tutorial);
}

void RegisterPullSwordScene(engine::Engine& engine) {
    // Registers the builder under the name of the scene id, so a load must use that same name;
    // nothing is built until the engine calls the function.
    engine.RegisterScene(ToString(SceneID::PullSword), [](engine::Scene& scene) { BuildPullSwordScene(scene); });
}

}  // namespace Pellmora::PullSword
