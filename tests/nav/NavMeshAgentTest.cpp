/*
 * Steps navigation agents at 60 frames a second and checks how they speed up, brake, arrive and
 * stay within the mesh bounds. MakeAgent places an object and sets its limits, SetDestination
 * gives it a path, and each engine step then moves the transform that the tests read back. Speeds
 * and times are worked out from the acceleration and the frame length, and a final pair of runs
 * must match position for position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float Dt = 1.f / 60.f;

NavMeshAgent* MakeAgent(Vec3 at, float speed, float acceleration) {
    auto* o = Object::Create("Agent");
    o->GetTransform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = acceleration;
    // Turning speed is scaled with walking speed, so a faster agent also turns faster: a speed of
    // 4 gives 2000.
    a->angularSpeed = speed * 500;
    return a;
}

TEST(NavMeshAgent, ReachesItsDestinationUnderAcceleration) {
    Engine e;
    NavMeshAgent* a = MakeAgent({0, 0, 10}, 4, 20);
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({0, 5, -10}));  // the height is the ground's
    // The requested height of 5 is dropped, so the distance is the flat 20 from z = 10 to z = -10.
    EXPECT_FLOAT_EQ(a->RemainingDistance(), 20.f);

    std::vector<float> speeds;
    int frames = 0;
    // The frame cap ends the loop if the agent never arrives, so the test fails on its checks
    // instead of hanging.
    while (a->RemainingDistance() > 0 && frames < 1000) {
        e.Step(Dt);
        speeds.push_back(a->Velocity().Length());
        ++frames;
    }
    // Speed grows by at most acceleration × dt a frame, never passes the top speed, and the
    // agent arrives exactly, at rest.
    EXPECT_NEAR(speeds[0], 20 * Dt, 1e-4f);
    for (size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LE(speeds[i] - speeds[i - 1], 20 * Dt + 1e-4f);
        EXPECT_LE(speeds[i], 4.f + 1e-4f);
    }
    Vec3 p = a->GetTransform().Position();
    EXPECT_EQ(p, (Vec3{0, 0, -10}));
    EXPECT_EQ(a->Velocity(), Vec3{});
    // 20 units at 4 per second, plus about 0.2 s lost to speeding up and slowing down.
    EXPECT_GT(frames * Dt, 5.f);
    // Each ramp lasts 4 / 20 = 0.2 s and covers 0.4 units where full speed would cover 0.8, so
    // each end costs about 0.1 s.
    EXPECT_LT(frames * Dt, 5.5f);
    // It turned to face where it walked (towards -z).
    Vec3 f = a->GetTransform().Forward();
    EXPECT_NEAR(f.z, -1.f, 1e-3f);
}

TEST(NavMeshAgent, StoppedAgentBrakesAndKeepsItsPath) {
    Engine e;
    NavMeshAgent* a = MakeAgent({0, 0, 0}, 4, 8);
    a->SetDestination({0, 0, 50});
    // Top speed takes 4 / 8 = 0.5 s to reach, so one second is enough to be cruising.
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_NEAR(a->Velocity().Length(), 4.f, 1e-4f);
    a->SetIsStopped(true);
    e.Step(Dt);
    EXPECT_NEAR(a->Velocity().Length(), 4.f - 8 * Dt, 1e-3f) << "brakes rather than freezes";
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    float z = a->GetTransform().Position().z;
    EXPECT_EQ(a->Velocity(), Vec3{});
    // One more frame at rest: a stopped agent must not creep, although it still has a path to
    // follow.
    e.Step(Dt);
    EXPECT_EQ(a->GetTransform().Position().z, z);
    EXPECT_TRUE(a->HasPath());
    a->SetIsStopped(false);
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    // The kept path is taken up again without a new SetDestination. One second gives about 1 unit
    // of speeding up and 2 at full speed.
    EXPECT_GT(a->GetTransform().Position().z, z + 1);
    a->ResetPath();
    EXPECT_EQ(a->RemainingDistance(), 0.f);
}

TEST(NavMeshAgent, StoppingDistanceAndTimeScale) {
    Engine e;
    NavMeshAgent* a = MakeAgent({0, 0, 0}, 2, 100);
    a->stoppingDistance = 1;
    a->SetDestination({5, 0, 0});
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_EQ(a->GetTransform().Position().x, 0.f) << "agents stand still in stopped game time";
    Time::SetTimeScale(2);
    // Two real seconds at double speed are 4 s of game time, ample for the 4 units at speed 2 that
    // end one stopping distance short of x = 5.
    for (int i = 0; i < 120; ++i) e.Step(Dt);
    float x = a->GetTransform().Position().x;
    EXPECT_GE(x, 3.9f);
    EXPECT_LE(x, 4.01f);
    EXPECT_LT(a->Velocity().Length(), 1e-3f);
}

TEST(NavMeshAgent, BoundsKeepAgentsOnTheMesh) {
    Engine e;
    NavMesh::SetBounds(Rect{-10, -10, 20, 20});  // x and z from -10 to 10
    NavMeshAgent* a = MakeAgent({0, 0, 0}, 5, 50);
    // A target outside the bounds is accepted and pulled to the nearest edge, whereas Warp below
    // refuses such a point and returns false.
    EXPECT_TRUE(a->SetDestination({30, 0, 0}));
    EXPECT_EQ(a->Destination(), (Vec3{10, 0, 0})) << "the nearest walkable point";
    EXPECT_FALSE(a->Warp({0, 0, 40}));
    EXPECT_TRUE(a->Warp({-5, 0, -5}));
    EXPECT_FALSE(a->HasPath()) << "a warp drops the path";
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{-5, 0, -5}));
    Vec3 hit;
    // The last argument limits the search: x = 12 lies 2 from the edge and is found within 3,
    // while x = 20 lies 10 away and is not.
    EXPECT_TRUE(NavMesh::SamplePosition({12, 0, 0}, hit, 3));
    EXPECT_EQ(hit, (Vec3{10, 0, 0}));
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 3));

    NavMeshAgent* off = MakeAgent({0, 0, 25}, 5, 50);
    EXPECT_FALSE(off->IsOnNavMesh());
    EXPECT_FALSE(off->SetDestination({0, 0, 0}));
    off->SetEnabled(false);
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsOnNavMesh()) << "a disabled agent is off the mesh";
}

TEST(NavMeshAgent, RunsRepeatExactly) {
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        Engine e;
        NavMeshAgent* a = MakeAgent({1, 0, 2}, 3.5f, 7);
        a->SetDestination({-4, 0, 9});
        for (int i = 0; i < 200; ++i) {
            // Changes course while the agent is moving, so the comparison also covers turning from
            // one path to another.
            if (i == 50) a->SetDestination({6, 0, -3});
            e.Step(Dt);
            run.push_back(a->GetTransform().Position());
        }
    }
    // Exact equality on purpose: a fresh engine given the same inputs must produce the same
    // positions to the last bit, with no rounding allowance.
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
