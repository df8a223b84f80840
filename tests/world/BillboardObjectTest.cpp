// Hit-point bars keep facing the camera while their agents turn, however many bars come and go.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "support/Harness.h"
#include "world/towerdefense/infrastructure/BillboardObject.h"

namespace {

using Pellmora::World::TowerDefense::Infrastructure::BillboardObject;

// Makes an agent turned by yaw with a bar as its child and returns the bar. The child inherits the
// agent's turn, so a bar left alone would face along yaw and not with the camera.
engine::Object* BarOnTurningAgent(const char* name, float yaw) {
    engine::Object* agent = engine::Object::Create(name);
    agent->GetTransform().SetEulerAngles({0, yaw, 0});
    engine::Object* bar = engine::Object::Create("HpBar", agent);
    bar->AddComponent<BillboardObject>();
    return bar;
}

TEST(BillboardObjectTest, ABarLeavingDoesNotStopTheOthersFacingTheCamera) {
    test::Harness harness;
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetEulerAngles({60, 0, 0});
    const engine::Vec3 facing = cam->GetTransform().Forward();

    engine::Object* dying = BarOnTurningAgent("Dying", 40);
    engine::Object* living = BarOnTurningAgent("Living", -70);
    harness.Step();
    dying->SetActive(false);  // its agent died
    // Turning the agent after the other bar has gone spoils the direction reached in the first
    // step; the bar matches the camera again only if it is still updated.
    living->Parent()->GetTransform().SetEulerAngles({0, 120, 0});
    harness.Step();
    const engine::Vec3 f = living->GetTransform().Forward();
    EXPECT_NEAR(f.x, facing.x, 1e-4);
    EXPECT_NEAR(f.y, facing.y, 1e-4);
    EXPECT_NEAR(f.z, facing.z, 1e-4);

    // A camera gone with its scene is replaced by the next main camera.
    engine::Destroy(cam);
    // One step runs with no main camera at all, which the bar must get through before it finds the
    // next.
    harness.Step();
    engine::Object* next = engine::Object::Create("Main Camera 2");
    next->SetTag("MainCamera");
    next->AddComponent<engine::Camera>();
    next->GetTransform().SetEulerAngles({30, 90, 0});
    harness.Step();
    const engine::Vec3 g = living->GetTransform().Forward();
    const engine::Vec3 want = next->GetTransform().Forward();
    // The new camera's yaw of 90 moves the horizontal direction from the z axis to the x axis, so
    // a bar keeping the old facing fails on both.
    EXPECT_NEAR(g.x, want.x, 1e-4);
    EXPECT_NEAR(g.z, want.z, 1e-4);
}

}  // namespace
