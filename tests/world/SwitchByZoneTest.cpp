// Per-zone scenery and the one-shot animation hider.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "support/Harness.h"
#include "world/towerdefense/infrastructure/DisableOnAnimatorComplete.h"
#include "world/towerdefense/infrastructure/SwitchByZone.h"

namespace {

using namespace Pellmora::World::TowerDefense::Infrastructure;

TEST(SwitchByZoneTest, OnlyTheObjectOfTheZoneShows) {
    test::Harness harness;
    auto* s = engine::Object::Create("Switch")->AddComponent<SwitchByZone>();
    for (int i = 0; i < 3; ++i) s->objects.push_back(engine::Object::Create("Zone"));
    // Zones count from 1 and the list from 0, so zone 2 shows objects[1].
    s->Apply(2);
    EXPECT_FALSE(s->objects[0]->ActiveSelf());
    EXPECT_TRUE(s->objects[1]->ActiveSelf());
    EXPECT_FALSE(s->objects[2]->ActiveSelf());
    // Zone 5 lies beyond the three objects: it hides them all, including the one shown before, and
    // must not index past the end.
    s->Apply(5);
    for (auto* o : s->objects) EXPECT_FALSE(o->ActiveSelf());
}

TEST(SwitchByZoneTest, AnimationHiderWaitsForTheEndOfAOneShotState) {
    test::Harness harness;
    // The two states have the same length and differ only in the loop flag, which decides whether
    // a state ever ends.
    auto controller = engine::AnimatorController::FromJson(
        R"({"states": [{"name": "Pop", "length": 0.5}, {"name": "Spin", "length": 0.5, "loop": true}]})");
    ASSERT_NE(controller, nullptr);
    auto make = [&](const char* state) {
        auto* o = engine::Object::Create(state);
        auto* a = o->AddComponent<engine::Animator>(controller);
        a->Play(state);
        // The hider watches the animator it is handed here, which is already playing the state.
        o->AddComponent<DisableOnAnimatorComplete>()->animator = a;
        return o;
    };
    engine::Object* pop = make("Pop");
    engine::Object* spin = make("Spin");
    // 0.3 seconds is short of the 0.5 second length; the next 0.4 bring the total to 0.7, past the
    // end of the one-shot state.
    harness.RunSeconds(0.3);
    EXPECT_TRUE(pop->ActiveSelf());
    EXPECT_TRUE(spin->ActiveSelf());
    harness.RunSeconds(0.4);
    EXPECT_FALSE(pop->ActiveSelf());
}

}  // namespace
