// World positions, rotations and scales are kept between reads: a change at any level above an
// object, or a new parent, must reach what the object reads next.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

// World values worked out from the local ones, up the whole chain.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose FromLocals(const Object& o) {
    const Transform& t = o.GetTransform();
    if (!o.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    Pose p = FromLocals(*o.Parent());
    return {p.position + p.rotation * Vec3::Scale(p.scale, t.LocalPosition()), (p.rotation * t.LocalRotation()).Normalized(),
            Vec3::Scale(p.scale, t.LocalScale())};
}

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformCache, ChangesAboveAnObjectReachItsWorldValues) {
    Engine engine;
    Object* root = Object::Create("Root");
    Object* arm = Object::Create("Arm", root);
    Object* hand = Object::Create("Hand", arm);
    Object* other = Object::Create("Other");
    arm->GetTransform().SetLocalPosition({1, 0, 0});
    hand->GetTransform().SetLocalPosition({0, 2, 0});
    other->GetTransform().SetLocalPosition({-5, 0, 0});
    other->GetTransform().SetLocalEulerAngles({0, 90, 0});
    struct Case {
        std::string what;
        std::function<void()> change;
    } cases[] = {
        {"root moved", [&] { root->GetTransform().SetPosition({3, 0, 0}); }},
        {"root turned", [&] { root->GetTransform().SetLocalEulerAngles({0, 0, 90}); }},
        {"middle scaled", [&] { arm->GetTransform().SetLocalScale({2, 2, 2}); }},
        {"middle turned by world rotation", [&] { arm->GetTransform().SetRotation(Quat::Euler(30, 0, 0)); }},
        {"object moved in world space", [&] { hand->GetTransform().SetPosition({7, 7, 7}); }},
        {"middle re-parented, world kept", [&] { arm->SetParent(other, true); }},
        {"object re-parented, local kept", [&] { hand->SetParent(root, false); }},
        {"object made a root", [&] { hand->SetParent(nullptr, false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        (void)hand->GetTransform().Position();  // what is kept from before the change
        (void)arm->GetTransform().Rotation();
        c.change();
        for (Object* o : {root, arm, hand}) {
            Pose want = FromLocals(*o);
            ExpectNear(o->GetTransform().Position(), want.position);
            ExpectNear(o->GetTransform().LossyScale(), want.scale);
            EXPECT_NEAR(std::fabs(Quat::Dot(o->GetTransform().Rotation(), want.rotation)), 1.f, 1e-5f);
            ExpectNear(o->GetTransform().TransformPoint({1, 1, 1}),
                       want.position + want.rotation * Vec3::Scale(want.scale, Vec3{1, 1, 1}));
        }
    }
    // A world position set and read back goes through the kept values of the parents.
    hand->SetParent(arm, false);
    hand->GetTransform().SetPosition({4, 5, 6});
    ExpectNear(hand->GetTransform().Position(), {4, 5, 6});
}

}  // namespace
