/*
 * Paints the splash's pictures in code and assembles the objects that show them. The helpers draw
 * on a Painter and turn the result into a sprite, so the scene loads no image file.
 * BuildSplashScene lays the sprites and texts on one canvas, then creates the behaviour on an
 * object of its own and hands it the bar's fill and the canvas. Registering only stores the
 * builder; the painting happens when it runs.
 */
#include "shell/SplashSceneBuilder.h"

#include <string>

#include "art/Painter.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shell/SceneID.h"
#include "shell/SplashSceneBehaviour.h"

namespace Pellmora {
namespace {

using engine::Color;
using engine::Vec2;

using engine::ui::Place;

// Places the image relative to its parent's centre. Size comes before position here but after it
// in CreateRect; both are Vec2, so a mix-up would still compile.
engine::Image* ImageOf(engine::Object* parent, const char* name, engine::SpriteRef sprite, Vec2 size, Vec2 position) {
    return engine::ui::AddImage(engine::ui::CreateRect(name, parent, {0.5f, 0.5f}, position, size), std::move(sprite));
}

// Small on purpose of use: a plain gradient has no detail to lose when the background stretches
// it.
engine::SpriteRef Sky() {
    art::Painter p(54, 96, 1);
    p.FillRoundRectGradient({0, 0, 54, 96}, 0, Color::FromRgb(0x2B5FD9), Color::FromRgb(0x8FD3FF));
    return engine::Sprite::Create(p.ToTexture("SplashSky"), "SplashSky");
}

// The emblem: a sword standing in a stone, on a golden shield.
engine::SpriteRef Logo() {
    constexpr int S = 256;
    art::Painter p(S, S);
    const Color gold = Color::FromRgb(0xFFC233), goldDark = Color::FromRgb(0xC98A12);
    const Color steel = Color::FromRgb(0xE8EEF5), steelDark = Color::FromRgb(0x9AA8B8);
    // Shapes are painted back to front, with y growing downwards. The three shield polygons step
    // inwards by 10 at the left edge (38, 48, 58), which leaves a dark rim and a gold band around
    // the blue.
    p.FillStar({128, 120}, 118, 96, 16, Color(1, 1, 1, 0.25f), 11);
    p.FillPolygon({{38, 40}, {218, 40}, {218, 130}, {128, 236}, {38, 130}}, goldDark);
    p.FillPolygon({{48, 50}, {208, 50}, {208, 128}, {128, 222}, {48, 128}}, gold);
    p.FillPolygon({{58, 60}, {198, 60}, {198, 125}, {128, 208}, {58, 125}}, Color::FromRgb(0x2F7CF6));
    // The blade, point down into the stone.
    p.FillPolygon({{120, 70}, {136, 70}, {136, 160}, {128, 176}, {120, 160}}, steel);
    // Darkens the right half of the blade, x 128 to 136. The stone is painted later from y = 160,
    // so it hides the tip at 176.
    p.FillPolygon({{128, 70}, {136, 70}, {136, 160}, {128, 176}}, steelDark);
    p.FillRoundRect({100, 60, 56, 12}, 5, gold);
    p.FillRoundRect({123, 30, 10, 32}, 4, Color::FromRgb(0x6B4226));
    p.FillCircle({128, 28}, 8, gold);
    // The stone.
    p.FillRoundRect({84, 160, 88, 34}, 14, Color::FromRgb(0x7C8591));
    p.FillRoundRect({92, 164, 60, 12}, 6, Color::FromRgb(0xA2ABB6));
    p.FillStar({168, 84}, 12, 4, 4, Color::White(), 0);
    return engine::Sprite::Create(p.ToTexture("SplashLogo"), "SplashLogo");
}

engine::SpriteRef Bar(int width, int height, Color top, Color bottom, const char* name) {
    art::Painter p(width, height);
    // A radius of half the height rounds the ends fully: 14 for the 28-high bar.
    p.FillRoundRectGradient({0, 0, float(width), float(height)}, height / 2.f, top, bottom);
    return engine::Sprite::Create(p.ToTexture(name), name);
}

}  // namespace

void BuildSplashScene(engine::Scene&, const SplashSceneOptions& options) {
    auto* root = engine::Object::Create("SplashCanvas");
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<engine::Canvas>();

    auto* sky = engine::Object::Create("Background", root);
    Place(sky, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* skyImage = sky->AddComponent<engine::Image>();
    skyImage->sprite = Sky();
    // Keeps the backdrop from catching pointer input.
    skyImage->raycastTarget = false;

    ImageOf(root, "Logo", Logo(), {300, 300}, {0, 120});
    engine::ui::CreateText("Title", root, engine::Application::Settings().productName, {64, Color::White(), true},
                           {0, -90}, {500, 90});
    engine::ui::CreateText("Subtitle", root, "Defend the kingdom!", {24, Color::FromRgb(0xFFF3C4), false}, {0, -145},
                           {500, 40});

    auto* barBack = ImageOf(root, "LoadingBar", Bar(360, 28, Color::FromRgb(0x1B3A7A), Color::FromRgb(0x244C9A), "SplashBarBack"),
                            {360, 28}, {0, -330});
    // Centred in the 360 x 28 back, the 352 x 20 fill leaves a border of 4 on each side.
    auto* fill = ImageOf(&barBack->GetObject(), "Fill",
                         Bar(352, 20, Color::FromRgb(0xFFE066), Color::FromRgb(0xFFA91F), "SplashBarFill"), {352, 20}, {0, 0});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Empty until the behaviour's Update writes its progress; 0.5 would show the left or right 176
    // of 352.
    fill->fillAmount = 0;
    engine::ui::CreateText("LoadingText", root, "Loading...", {22, Color::White(), false}, {0, -372}, {360, 36});

    auto* splashObject = engine::Object::Create("SplashSceneBehaviour");
    auto* splash = splashObject->AddComponent<SplashSceneBehaviour>();
    splash->loadingBarFill = engine::Handle<engine::Image>(fill);
    splash->canvas = engine::Handle<engine::Object>(root);
    // Runs after both handles are set, so the caller can still replace them.
    if (options.configure) options.configure(*splash);
}

void RegisterSplashScene(engine::Engine& engine, SplashSceneOptions options) {
    // The options are captured by value, so they outlive this call.
    engine.RegisterScene(ToString(SceneID::Splash), [options](engine::Scene& scene) { BuildSplashScene(scene, options); });
}

}  // namespace Pellmora
