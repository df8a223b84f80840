// The battlefield is framed between the world HUD's bars on the default screen and after the
// screen changes: the goal shows above the bottom bar, the lanes' first line under the top bar,
// and attackers come in from beyond the top of the view, not under the bars. With
// PELLMORA_FRAMING_SHOTS set to a folder, each screen is kept there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameDriver.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "world/WorldSceneBuilder.h"

namespace {

struct Screen {
    const char* name;
    int width, height;
    engine::Rect safeArea;  // empty: the whole screen
};

// The part of the screen the battle camera draws into, and where a world point lands on it
// (in pixels, y up).
struct Framing {
    engine::Camera* camera = nullptr;
    engine::Rect view;
    engine::Vec3 Project(e2e::GameDriver& game, const char* object, engine::Vec3 offset = {}) const {
        engine::Object* o = game.Find(object);
        EXPECT_NE(o, nullptr) << object;
        return o ? camera->WorldToScreenPoint(o->GetTransform().Position() + offset) : engine::Vec3{};
    }
};

void ExpectFramedBetweenTheBars(e2e::GameDriver& game, const Screen& screen) {
    SCOPED_TRACE(screen.name);
    Framing f;
    f.camera = engine::Camera::Main();
    ASSERT_NE(f.camera, nullptr);
    f.view = f.camera->PixelRect();
    const engine::Rect safe = engine::Screen::SafeArea();

    // The view fills what the bars leave of the safe area.
    EXPECT_NEAR(f.view.YMax(), safe.YMax() - Pellmora::World::HudTopBarHeight, 1);
    EXPECT_GT(f.view.y, safe.y + 100);
    EXPECT_LT(f.view.y, safe.y + 140);
    EXPECT_NEAR(f.view.width, safe.width, 1);

    // The goal, top and bottom, stands in the view above the bottom bar.
    for (engine::Vec3 at : {f.Project(game, "GateRoof", {0, 0.15f, 0}), f.Project(game, "Gate", {0, -0.8f, 0.4f})}) {
        EXPECT_GT(at.y, f.view.y);
        EXPECT_LT(at.y, f.view.YMax());
    }
    // The first line of stones under the top bar, not behind it.
    const engine::Vec3 firstLine = f.Project(game, "Waypoint_2_0");
    EXPECT_LT(firstLine.y, f.view.YMax() - 20);
    EXPECT_GT(firstLine.y, f.view.y + f.view.height / 2);
    // The spawn line lies just beyond the top of the view: attackers walk into sight below
    // the top bar rather than appear under it.
    for (const char* spawn : {"SpawnPointLeft", "SpawnPointCenter", "SpawnPointRight"}) {
        const engine::Vec3 at = f.Project(game, spawn);
        EXPECT_GT(at.y, f.view.YMax()) << spawn;
        EXPECT_LT(at.y, f.view.YMax() + 150) << spawn;
    }
    // The lanes fit across.
    for (const char* edge : {"Waypoint_0_3", "Waypoint_4_3"}) {
        const engine::Vec3 at = f.Project(game, edge);
        EXPECT_GT(at.x, f.view.x) << edge;
        EXPECT_LT(at.x, f.view.XMax()) << edge;
    }

    if (const char* dir = std::getenv("PELLMORA_FRAMING_SHOTS")) {
        EXPECT_TRUE(game.Screenshot((std::filesystem::path(dir) / (std::string("battlefield_") + screen.name + ".png")).string()));
    }
}

TEST(BattlefieldFraming, TheFieldSitsBetweenTheHudBarsOnTheDefaultScreenAndAfterItChanges) {
    e2e::GameDriver game(31);
    ASSERT_TRUE(game.SetScreen(540, 960)) << game.LastProblem();
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    game.RunSeconds(4);  // the first wave walks in
    ExpectFramedBetweenTheBars(game, {"540x960", 540, 960, {}});

    // A taller screen, then a squarer one: the view follows.
    for (const Screen& s : {Screen{"540x1170", 540, 1170, {}}, Screen{"600x900", 600, 900, {}}}) {
        ASSERT_TRUE(game.SetScreen(s.width, s.height, s.safeArea)) << game.LastProblem();
        game.Step(2);
        ExpectFramedBetweenTheBars(game, s);
    }
}

}  // namespace
