/*
 * Tests small helpers for numbers, vector sequences, object trees, transforms and cancellation
 * sources. The cases dwell on the edges: empty sequences, null pointers, destroyed handles, a
 * malformed pattern and the largest integer. Tree tests share a small hierarchy with an engine
 * beneath it, and helpers that destroy objects are checked after a step, when the destruction has
 * taken effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "shell/NumberExtensions.h"
#include "shell/SceneObjectExtensions.h"
#include "shell/SequenceExtensions.h"
#include "shell/TaskUtility.h"
#include "shell/TransformExtensions.h"

using namespace engine;
using namespace Pellmora;

namespace {

TEST(NumberExtensionTest, ShortDigitStrings) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Digits are cut off and not rounded, so 1999 gives 1K and 999999 gives 999K. T is the last
    // suffix, which leaves 1000T for larger values. Negative numbers are written out in full.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1K"},
        {1500, "1K"},
        {1999, "1K"},
        {999999, "999K"},
        {1000000, "1M"},
        {2500000000LL, "2G"},
        {1000000000000000LL, "1000T"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberExtension::ToShortDigitString(c.value), c.text) << c.value;
    EXPECT_EQ(NumberExtension::ToShortDigitString(int32_t{-1}), "-1");
    // The largest unsigned value must stay unsigned: read as a signed number it would be -1.
    EXPECT_EQ(NumberExtension::ToShortDigitString(uint64_t{18446744073709551615ULL}), "18446744T");
}

TEST(SequenceExtensionsTest, SumAndRandomAt) {
    EXPECT_EQ(SequenceExtensions::Sum({}), Vec3::Zero());
    EXPECT_EQ(SequenceExtensions::Sum({{1, 2, 3}, {4, 5, 6}}), Vec3(5, 7, 9));

    // A fixed seed makes the draws repeatable.
    random::InitState(7);
    auto before = random::Global().GetState();
    // An empty sequence yields the element type's zero value, 0 or null, instead of failing.
    EXPECT_EQ(SequenceExtensions::RandomAt(std::vector<uint64_t>{}), 0u);
    EXPECT_EQ(SequenceExtensions::RandomAt(std::vector<const char*>{}), nullptr);
    // An empty pick must not advance the shared generator, or it would shift the random numbers
    // that follow.
    EXPECT_EQ(random::Global().GetState(), before);  // nothing drawn

    std::vector<int> seen(3, 0);
    // About 100 picks are expected for each of the three values, so the bound of 50 leaves wide
    // room for chance.
    for (int i = 0; i < 300; ++i) ++seen[SequenceExtensions::RandomAt(std::vector<int>{0, 1, 2})];
    for (int n : seen) EXPECT_GT(n, 50);
}

class TreeTest : public ::testing::Test {
protected:
    Engine engine;
    Object* root = nullptr;
    // root
    //   Hand_L (tag Grip)
    //     Sword
    //   Body
    //     Hand_R (tag Grip)
    void SetUp() override {
        root = Object::Create("Root");
        Object* hl = Object::Create("Hand_L", root);
        hl->SetTag("Grip");
        Object::Create("Sword", hl);
        Object* body = Object::Create("Body", root);
        Object::Create("Hand_R", body)->SetTag("Grip");
    }
    // A walk does its work while it is enumerated, so copying the names is what runs it.
    static std::vector<std::string> Names(const TransformExtensions::DescendantWalk& w) {
        std::vector<std::string> out;
        for (Transform* t : w) out.push_back(t->GetObject().Name());
        return out;
    }
};

TEST_F(TreeTest, WalksArePreOrderAndLazy) {
    Transform& t = root->GetTransform();
    // The walk goes down all levels, with a parent before its children, and leaves out the root.
    EXPECT_EQ(Names(TransformExtensions::GetChildren(t)),
              (std::vector<std::string>{"Hand_L", "Sword", "Body", "Hand_R"}));
    EXPECT_EQ(Names(TransformExtensions::FindRecursively(t, "^Hand")), (std::vector<std::string>{"Hand_L", "Hand_R"}));
    // The pattern may match anywhere in a name. "Root" contains an o as well, and its absence
    // shows again that the starting object is not searched.
    EXPECT_EQ(Names(TransformExtensions::FindRecursively(t, "o")), (std::vector<std::string>{"Sword", "Body"}));
    EXPECT_EQ(Names(TransformExtensions::FindRecursivelyWithTag(t, "Grip")),
              (std::vector<std::string>{"Hand_L", "Hand_R"}));

    // Made before the child exists, enumerated after: the walk sees it.
    auto walk = TransformExtensions::FindRecursively(t, "Shield");
    Object::Create("Shield", root);
    EXPECT_EQ(Names(walk), std::vector<std::string>{"Shield"});
    EXPECT_EQ(Names(walk), std::vector<std::string>{"Shield"});  // a second walk starts anew

    log::Capture logs;
    // A pattern that does not compile gives an empty walk and an error in the log, with no
    // exception for the caller.
    EXPECT_TRUE(Names(TransformExtensions::FindRecursively(t, "([")).empty());
    EXPECT_TRUE(logs.Contains("bad pattern", log::Level::Error));
}

TEST_F(TreeTest, LayersActiveSafeAndTransformHelpers) {
    SceneObjectExtensions::SetLayer(root, 5);
    // SetLayer reaches the descendants too, as the walk over all of them shows.
    for (Transform* t : TransformExtensions::GetChildren(root->GetTransform())) EXPECT_EQ(t->GetObject().Layer(), 5);
    SceneObjectExtensions::SetLayerRecursive(root, 6);
    EXPECT_EQ(root->FindChild("Body/Hand_R")->Layer(), 6);

    class Marker : public Component {};
    Object* o = Object::Create("Marked");
    auto* m = o->AddComponent<Marker>();
    Handle<Marker> handle(m);
    // The helper is given a component but switches the object that carries it.
    SceneObjectExtensions::SetActiveSafe(m, false);
    EXPECT_FALSE(o->ActiveSelf());
    // The cast picks the overload for components, where null is accepted and ignored.
    SceneObjectExtensions::SetActiveSafe(static_cast<Component*>(nullptr), true);
    Destroy(o);
    // The step carries out the destruction, after which the handle refers to something that is
    // gone.
    engine.Step(0.02f);
    SceneObjectExtensions::SetActiveSafe(handle, true);  // destroyed: nothing
    // A handle counts as destroyed if it once pointed at something. One that was never set does
    // not.
    EXPECT_TRUE(EngineObjectExtensions::IsDestroyed(handle));
    EXPECT_FALSE(EngineObjectExtensions::IsDestroyed(Handle<Marker>()));

    Transform& t = root->GetTransform();
    TransformExtensions::SetLocalPosition(t, 1, 2, 3);
    // The helpers for one axis leave the other two as they were.
    TransformExtensions::SetLocalPositionY(t, 9);
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 9, 3));
    TransformExtensions::SetLocalScale(t, 2);
    TransformExtensions::SetLocalScaleX(t, 3);
    EXPECT_EQ(t.LocalScale(), Vec3(3, 2, 2));
    TransformExtensions::SetRotation(t, 0, 90, 0);
    TransformExtensions::SetRotationY(t, -195);
    // -195 degrees is the same turn as 165. Measuring the angle between the rotations avoids
    // comparing components, which can differ in sign for the same rotation.
    EXPECT_NEAR(Quat::Angle(t.Rotation(), Quat::Euler(0, 165, 0)), 0, 0.01);
    TransformExtensions::ResetTransform(t);
    EXPECT_EQ(t.LocalScale(), Vec3::One());
    EXPECT_EQ(t.LocalPosition(), Vec3::Zero());

    TransformExtensions::DestroyAllChildren(t);
    engine.Step(0.02f);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST(TaskUtilityTest, CancelAndDispose) {
    task::CancellationTokenSource cts;
    TaskUtility::CancelAndDispose(&cts);
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_TRUE(cts.IsDisposed());
    // Null and an empty optional are both accepted, so callers can clean up without checking
    // whether a source was ever made.
    TaskUtility::CancelAndDispose(static_cast<task::CancellationTokenSource*>(nullptr));
    std::optional<task::CancellationTokenSource> none;
    TaskUtility::CancelAndDispose(none);
}

}  // namespace
