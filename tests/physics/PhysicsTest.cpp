/*
 * Checks overlap queries, raycasts, contact events and body movement in small scenes whose
 * distances can be worked out by hand. Unit builds a standing capsule, Names turns found colliders
 * into object names, and Probe logs the events its object receives, so results compare as lists in
 * which order matters. Queries are answered directly, while contacts and movement need engine
 * steps to run fixed steps, which come every 0.02 s of game time and therefore do not match the
 * 1/60 s frames one to one.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float Dt = 1.f / 60.f;

Object* Unit(const std::string& name, Vec3 at, int layer, float radius = 0.5f) {
    auto* o = Object::Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = 2;
    // Raises the capsule by half its height, so the object's position is at its feet and the shape
    // spans y from 0 to 2 above it.
    c->center = {0, 1, 0};
    return o;
}

// Takes a span so that both the returned vector and the filled part of a caller's buffer can be
// passed. The order found is kept.
std::vector<std::string> Names(std::span<Collider* const> found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->GetObject().Name());
    return out;
}

TEST(OverlapSphere, ResultsComeInRegistrationOrderUnderLayerMasks) {
    Engine e;
    // Made far to near, on two layers, so neither distance nor layer gives the order.
    Unit("far10", {0, 0, 9}, 10);
    Unit("mid11", {0, 0, 5}, 11);
    Unit("near10", {0, 0, 1}, 10);
    Unit("outside10", {0, 0, 30}, 10);
    Unit("mid10", {3, 0, 3}, 10);
    struct Case {
        int mask;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1 << 10, {"far10", "near10", "mid10"}},
        {1 << 11, {"mid11"}},
        {(1 << 10) | (1 << 11), {"far10", "mid11", "near10", "mid10"}},
        {1 << 3, {}},
        {Physics::AllLayers, {"far10", "mid11", "near10", "mid10"}},
    };
    std::array<Collider*, 100> buffer{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, buffer, c.mask);
        // Only the first n entries belong to this query. The buffer is reused between cases, so
        // later slots may still hold earlier results.
        EXPECT_EQ(Names(std::span(buffer.data(), size_t(n))), c.expected);
    }
    // A short buffer keeps the first ones of the same order.
    std::array<Collider*, 2> small{};
    // Three colliders match the mask but two fit. The count returned is what was written, and
    // "mid10", registered last, is left out.
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, small, 1 << 10);
    EXPECT_EQ(Names(std::span(small.data(), size_t(n))), (std::vector<std::string>{"far10", "near10"}));
}

TEST(OverlapSphere, OnlyLiveCollidersAreSeen) {
    Engine e;
    auto* a = Unit("a", {0, 0, 0}, 0);
    auto* b = Unit("b", {1, 0, 0}, 0);
    auto* c = Unit("c", {2, 0, 0}, 0);
    auto* d = Unit("d", {3, 0, 0}, 0);
    b->SetActive(false);
    c->GetComponent<Collider>()->SetEnabled(false);
    // A trigger remains visible to queries by default. It drops out only when the query asks to
    // ignore triggers, as the second check does.
    d->GetComponent<Collider>()->isTrigger = true;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10)), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"a"}));
    // Re-enabled, a collider keeps its first place.
    b->SetActive(true);
    c->GetComponent<Collider>()->SetEnabled(true);
    Destroy(a);
    // Destroy takes effect during a step, so one is run before "a" is expected to be gone from the
    // results.
    e.Step(Dt);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10)), (std::vector<std::string>{"b", "c", "d"}));
}

TEST(OverlapSphere, ShapesMeetAtTheirSurfaces) {
    Engine e;
    auto* s = Object::Create("sphere");
    s->AddComponent<SphereCollider>()->radius = 1;
    s->GetTransform().SetPosition({5, 0, 0});
    auto* b = Object::Create("box");
    b->AddComponent<BoxCollider>()->size = {2, 2, 2};
    b->GetTransform().SetPosition({0, 0, 5});
    b->GetTransform().SetEulerAngles({0, 45, 0});
    auto* k = Unit("capsule", {0, 0, -5}, 0);
    k->GetTransform().SetLocalScale({2, 1, 2});  // radius 1 after scaling
    struct Case {
        Vec3 at;
        float r;
        std::vector<std::string> expected;
    };
    // Each pair sits just short of and just past a surface. The sphere's side is at x = 4: from
    // 2.9 a radius of 1 reaches 3.9 and misses, while 1.15 reaches 4.05. The box's corner lies at
    // √2 = 1.414 from its centre, leaving a gap of 0.2. The capsule is hit at x = 1.9 because its
    // scaled radius is 1; at 0.5 it would be out of reach.
    const Case cases[] = {
        {{2.9f, 0, 0}, 1, {}},
        {{2.9f, 0, 0}, 1.15f, {"sphere"}},
        {{0, 0, 5 + 1.414f + 0.2f}, 0.3f, {"box"}},      // the rotated box's corner points along z
        {{0, 0, 5 + 1.414f + 0.2f}, 0.1f, {}},
        {{1.9f, 1.5f, -5}, 1, {"capsule"}},
        {{0, 3.5f, -5}, 0.4f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z << " r " << c.r);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.at, c.r)), c.expected);
    }
}

TEST(Raycast, NearestHitOnTheMask) {
    Engine e;
    auto* ground = Object::Create("ground");
    ground->SetLayer(8);
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    // The box is 1 thick, so centring it at -0.5 puts its top at y = 0, level with the unit's
    // feet.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    Unit("unit", {0, 0, 0}, 10);
    RaycastHit hit;
    Ray down({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "unit");
    EXPECT_NEAR(hit.distance, 8.f, 1e-4f);  // the capsule is 2 tall from the ground
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // With the unit's layer masked out the same ray passes through it and reaches the ground.
    ASSERT_TRUE(Physics::Raycast(down, hit, Physics::Infinity, 1 << 8));
    EXPECT_EQ(hit.collider->GetObject().Name(), "ground");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(down, hit, 5.f)) << "beyond the distance";
    // The origin lies within the unit's own capsule. The next ray comes from outside and meets the
    // surface at x = -0.5.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), hit, 10.f, 1 << 10)) << "starting inside misses";
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), hit, 10.f, 1 << 10));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
}

// Counts what the physics world tells an object.
class Probe : public Component, public PhysicsEventReceiver {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& o) override { log.push_back("trigger enter " + o.GetObject().Name()); }
    void OnTriggerExit(Collider& o) override { log.push_back("trigger exit " + o.GetObject().Name()); }
    void OnCollisionEnter(const Collision& c) override { log.push_back("collision enter " + c.gameObject->Name()); }
    void OnCollisionExit(const Collision& c) override { log.push_back("collision exit " + c.gameObject->Name()); }
    // Counted instead of logged, since a stay repeats every fixed step and would bury the enter
    // and exit entries that the tests compare.
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

TEST(Contacts, EnterStayAndExitOncePerFixedStep) {
    Engine e;
    auto* zone = Object::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    auto* wall = Object::Create("Wall");
    wall->AddComponent<BoxCollider>()->size = {1, 4, 4};
    wall->GetTransform().SetPosition({0, 0, 6});
    auto* unit = Unit("Unit", {0, 0, -4}, 10);
    auto* body = unit->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    auto* probe = unit->AddComponent<Probe>();
    auto* relay = zone->AddComponent<PhysicsEventRelay>();
    int zoneEnters = 0;
    // The zone hears of the same contact from its own side, so the callback must name the unit and
    // not the zone.
    relay->onTriggerEnter.Connect([&](Collider& c) { EXPECT_EQ(c.GetObject().Name(), "Unit"); ++zoneEnters; });

    body->SetVelocity({0, 3, 5});  // y is locked
    for (int i = 0; i < 120; ++i) e.Step(Dt);  // 2 s: 10 units along z
    EXPECT_EQ(unit->GetTransform().Position().y, 0.f);
    // The wall spans z from 4 to 8, so the unit ends inside it: contacts are reported but do not
    // push the body back. It travels the full 10 units from z = -4.
    EXPECT_NEAR(unit->GetTransform().Position().z, 6.f, 1e-3f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone", "collision enter Wall"}));
    EXPECT_EQ(zoneEnters, 1);
    // 2.5 units of trigger (-2.5 .. 2.5 of the capsule against the 4-wide zone) at 0.1 a step.
    EXPECT_GT(probe->stays, 40);
    EXPECT_LT(probe->stays, 60);

    // Sleep clears the velocity, so the position set next is not carried on by the old movement.
    body->Sleep();
    EXPECT_EQ(body->Velocity(), Vec3{});
    unit->GetTransform().SetPosition({0, 0, -20});
    // Two frames' worth, about 0.033 s, so that at least one 0.02 s fixed step runs and notices
    // the separation.
    e.Step(Dt * 2);
    EXPECT_EQ(probe->log.back(), "collision exit Wall");
}

// Pairs are found whatever the colliders' order along x: a long zone meets every unit along
// it (one reaching in past its left end), none of those beside it, and follows units moved
// along x out of it and into it.
TEST(Contacts, ALongZoneMeetsEveryUnitAlongItAndNoneBesideIt) {
    Engine e;
    auto* zone = Object::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {20, 4, 2};  // x from -10 to 10
    // The body is on the zone, not on the units, so the zone is the moving side of every pair and
    // its probe receives the events.
    zone->AddComponent<Rigidbody>();
    auto* probe = zone->AddComponent<Probe>();
    // Made in an order unlike their order along x; the Off ones stand beside the zone.
    const std::pair<const char*, Vec3> units[] = {{"In9", {9, 0, 0}},     {"Off0", {0, 0, 5}},
                                                  {"InMinus9", {-9, 0, 0}}, {"In0", {0, 0, 0}},
                                                  {"Off5", {5, 0, -5}},     {"Left", {-10.4f, 0, 0}},
                                                  {"Far", {30, 0, 0}}};
    std::map<std::string, Object*> made;
    for (const auto& [name, at] : units) made[name] = Unit(name, at, 10);
    e.Step(Dt * 2);
    // Enters follow the order the units were made in, not their x order. "Left" counts because its
    // radius of 0.5 carries it from -10.4 to -9.9, just past the zone's end at -10.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"trigger enter In9", "trigger enter InMinus9",
                                                    "trigger enter In0", "trigger enter Left"}));
    probe->log.clear();
    made["In9"]->GetTransform().SetPosition({30, 0, 0});
    made["Far"]->GetTransform().SetPosition({5, 0, 0});
    e.Step(Dt * 2);
    // When both happen in one step the new contact is logged before the ended one.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"trigger enter Far", "trigger exit In9"}));
}

TEST(Contacts, NoFixedStepsAtTimeScaleZero) {
    Engine e;
    auto* unit = Unit("Unit", {0, 0, 0}, 10);
    auto* body = unit->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_EQ(unit->GetTransform().Position().x, 0.f);
    Time::SetTimeScale(1);
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    // One second at speed 1. The tolerance leaves room for one fixed step of 0.02 to fall on
    // either side of the last frame.
    EXPECT_NEAR(unit->GetTransform().Position().x, 1.f, 0.03f);
    body->constraints = RigidbodyConstraints::FreezeAll;
    body->SetAngularVelocity({0, 3, 0});
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    // The velocity of 1 was never cleared, so it is the constraints that hold the position, and
    // they hold the rotation against the spin as well.
    EXPECT_NEAR(unit->GetTransform().Position().x, 1.f, 0.03f);
    EXPECT_EQ(unit->GetTransform().Rotation(), Quat::Identity());
}

}  // namespace

namespace {

TEST(Contacts, ADestroyedPartnerEndsTheContactQuietly) {
    Engine e;
    auto* a = Unit("A", {0, 0, 0}, 10);
    a->AddComponent<Rigidbody>();
    auto* probe = a->AddComponent<Probe>();
    auto* b = Unit("B", {0.5f, 0, 0}, 10);
    auto* relay = b->AddComponent<PhysicsEventRelay>();
    // B dies at its first touch, as a unit does on its last hit.
    relay->onCollisionEnter.Connect([b](const Collision&) { Destroy(b); });
    for (int i = 0; i < 10; ++i) e.Step(Dt);
    // No exit is logged: a contact that ends because the partner was destroyed is dropped in
    // silence, so receivers are not handed a dead object.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"collision enter B"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5).size(), 1u);
}

TEST(Rigidbody, MovesAsToldAtTheNextFixedStep) {
    Engine e;
    auto* o = Unit("U", {0, 0, 0}, 10);
    auto* body = o->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->SetVelocity({5, 0, 0});  // ignored by a kinematic body
    body->MovePosition({1, 0, 2});
    body->MoveRotation(Quat::Euler(0, 90, 0));
    // Both moves are requests: the transform stays as it was until a fixed step applies them.
    EXPECT_EQ(o->GetTransform().Position(), Vec3{});
    e.Step(0.02f);
    EXPECT_EQ(o->GetTransform().Position(), (Vec3{1, 0, 2}));
    // A turn of 90 degrees about y swings forward from +z to +x.
    EXPECT_NEAR(o->GetTransform().Forward().x, 1.f, 1e-4f);
    e.Step(0.02f);
    // The move is applied once and does not repeat. Had the velocity of 5 counted, this second
    // step would have added 0.1 to x.
    EXPECT_EQ(o->GetTransform().Position(), (Vec3{1, 0, 2}));
}

}  // namespace
