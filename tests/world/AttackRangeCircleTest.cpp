// The reach circle of edit mode and the defender places' tap targets.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "support/Harness.h"
#include "world/towerdefense/ui/AttackRangeCircle.h"

namespace {

using namespace Pellmora::World::TowerDefense::Presentation;

// Show turns on one circle, hides the other two, and moves the chosen one to the place in x and z
// only.
TEST(AttackRangeCircleTest, ShowsTheCircleOfTheRangeOnThePlaceGrowingToItsDiameter) {
    test::Harness harness;
    auto* circle = engine::Object::Create("Circle")->AddComponent<AttackRangeCircle>();
    for (int i = 0; i < 3; ++i) {
        circle->circles[static_cast<size_t>(i)] = engine::Object::Create("C", &circle->GetObject());
        circle->circles[static_cast<size_t>(i)]->GetTransform().SetPosition({0, 0.6f, 0});
    }
    // Place k lies at (k, 0, 2k), so place 3 must give x 3 and z 6; mixed-up axes or a wrong index
    // would show.
    for (int k = 0; k < 9; ++k) {
        auto* p = engine::Object::Create("Place");
        p->GetTransform().SetPosition({float(k), 0, float(k) * 2});
        circle->positions.push_back(p);
    }
    struct Case {
        Pellmora::AttackRange range;
        int shown;
        float diameter;
    } cases[] = {{Pellmora::AttackRange::Close, 0, 4}, {Pellmora::AttackRange::Middle, 1, 10}, {Pellmora::AttackRange::Long, 2, 18}};
    for (const auto& c : cases) {
        circle->Show(3, c.range);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(circle->circles[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown);
        engine::Transform& t = circle->circles[static_cast<size_t>(c.shown)]->GetTransform();
        EXPECT_FLOAT_EQ(t.Position().x, 3);
        EXPECT_FLOAT_EQ(t.Position().z, 6);
        EXPECT_FLOAT_EQ(t.Position().y, 0.6f);  // keeps its own height
        // Runs just past the growth time, as the full diameter is reached only at its end.
        harness.RunSeconds(circle->duration + 0.1);
        EXPECT_NEAR(t.LocalScale().x, c.diameter, 1e-3);
    }
    // 7 matches none of the three ranges, so every circle must go dark, including the Long one
    // left on by the last case.
    circle->Show(3, static_cast<Pellmora::AttackRange>(7));
    for (auto* c : circle->circles) EXPECT_FALSE(c->ActiveSelf());
}

TEST(AttackRangeCircleTest, PlaceTargetTextNamesItsPlaces) {
    test::Harness harness;
    auto* t = engine::Object::Create("Target")->AddComponent<DefenderPlaceRayTarget>();
    // Only the index is set; the -1 and False in the text are the values a new target starts with.
    t->index = 7;
    EXPECT_EQ(t->ToString(), "DefenderPlaceRayTarget Index: 7, MinionIndex: -1, TargetEnable: False");
}

}  // namespace
