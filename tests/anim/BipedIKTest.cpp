// The arms' two-bone solve and the body's vertical pull of the biped solver.
#include <gtest/gtest.h>

#include "engine/anim/BipedIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "support/VecAsserts.h"

using namespace engine;

namespace {

using test::ExpectNear;

// An arm hanging straight down from the shoulder at (0, 2, 0): 1 to the elbow, 0.8 to the hand.
struct Chain {
    Object* upper = Object::Create("Upper");
    Object* lower = Object::Create("Lower", upper);
    Object* end = Object::Create("End", lower);
    Chain() {
        upper->GetTransform().SetPosition({0, 2, 0});
        lower->GetTransform().SetLocalPosition({0, -1, 0});
        end->GetTransform().SetLocalPosition({0, -0.8f, 0});
    }
    Vec3 Shoulder() const { return upper->GetTransform().Position(); }
    Vec3 Elbow() const { return lower->GetTransform().Position(); }
    Vec3 Hand() const { return end->GetTransform().Position(); }
};

TEST(TwoBoneSolve, ReachesTargetsInReachAndPointsAtTheRestKeepingItsLengths) {
    Engine e;
    struct Case {
        const char* what;
        Vec3 target;
        bool reachable;
    };
    for (const Case& c : {Case{"forward and up", {0, 2.6f, 1.2f}, true}, Case{"close in", {0.3f, 1.7f, 0.4f}, true},
                          Case{"out to the side", {1.5f, 2, 0}, true}, Case{"far away", {0, 5, 4}, false}}) {
        SCOPED_TRACE(c.what);
        Chain arm;
        const Vec3 hint = arm.Shoulder() + Vec3{0, -1, -1};  // the elbow bends down and back
        SolveTwoBone(arm.upper->GetTransform(), arm.lower->GetTransform(), arm.end->GetTransform(), c.target, hint, 1);
        EXPECT_NEAR((arm.Elbow() - arm.Shoulder()).Length(), 1, 1e-3f);
        EXPECT_NEAR((arm.Hand() - arm.Elbow()).Length(), 0.8f, 1e-3f);
        if (c.reachable) {
            ExpectNear(arm.Hand(), c.target, 2e-3f);
            // The elbow is on the hint's side of the line from shoulder to hand.
            const Vec3 dir = (c.target - arm.Shoulder()).Normalized();
            auto across = [&](Vec3 p) {
                Vec3 v = p - arm.Shoulder();
                return v - dir * Vec3::Dot(v, dir);
            };
            EXPECT_GT(Vec3::Dot(across(arm.Elbow()), across(hint)), 0);
        } else {
            // Straight at it, as far as the arm goes.
            ExpectNear(arm.Hand(), arm.Shoulder() + (c.target - arm.Shoulder()).Normalized() * 1.8f, 2e-3f);
        }
    }
}

TEST(TwoBoneSolve, TheWeightBlendsFromThePoseAsItStands) {
    Engine e;
    const Vec3 target{0, 2.5f, 1.2f};
    float previous = 0;
    for (float w : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(w);
        Chain arm;
        const Vec3 rest = arm.Hand();
        SolveTwoBone(arm.upper->GetTransform(), arm.lower->GetTransform(), arm.end->GetTransform(), target,
                     arm.Shoulder() + Vec3{0, -1, -1}, w);
        const float moved = (arm.Hand() - rest).Length();
        if (w == 0) EXPECT_EQ(moved, 0);
        else EXPECT_GT(moved, previous);
        previous = moved;
    }
}

// A figure with a body and two arms, the solver bound to it, hands given targets.
struct Figure {
    Object* root = Object::Create("Hero");
    Object* body = Object::Create("Body", root);
    Chain arms[2];
    Object* targets[2] = {Object::Create("LeftGrip"), Object::Create("RightGrip")};
    BipedIK* ik = nullptr;
    Figure() {
        const char* names[2][3] = {{"LeftUpperArm", "LeftForearm", "LeftHand"}, {"RightUpperArm", "RightForearm", "RightHand"}};
        for (int side = 0; side < 2; ++side) {
            Chain& c = arms[side];
            c.upper->SetParent(body, false);
            c.upper->SetName(names[side][0]);
            c.lower->SetName(names[side][1]);
            c.end->SetName(names[side][2]);
            c.upper->GetTransform().SetLocalPosition({side ? 0.4f : -0.4f, 2, 0});
        }
        ik = root->AddComponent<BipedIK>();
        BipedReferences refs = BipedReferences::AutoDetect(*root);
        EXPECT_TRUE(refs.HasArms());
        ik->SetReferences(refs, BipedIK::DetectRootNode(refs));
        ik->leftHandTarget = targets[0]->GetHandle();
        ik->rightHandTarget = targets[1]->GetHandle();
    }
    void Grip(Vec3 at) {
        targets[0]->GetTransform().SetPosition(at + Vec3{0, 0.1f, 0});
        targets[1]->GetTransform().SetPosition(at - Vec3{0, 0.1f, 0});
    }
};

TEST(BipedIK, HandsFollowTheirTargetsEveryFrameAfterLateUpdate) {
    Engine e;
    Figure f;
    f.ik->SetAllWeights(1);
    f.ik->bodyPullVertical = 0;
    EXPECT_EQ(BipedIK::DetectRootNode(f.ik->references).Get(), f.body);  // a figure without hips hangs from its body
    for (Vec3 grip : {Vec3{0, 1.6f, 1}, Vec3{0, 2.2f, 0.9f}, Vec3{0.2f, 1.2f, 0.8f}}) {
        f.Grip(grip);
        e.Step(1.f / 60);
        ExpectNear(f.arms[0].Hand(), grip + Vec3{0, 0.1f, 0}, 3e-3f);
        ExpectNear(f.arms[1].Hand(), grip - Vec3{0, 0.1f, 0}, 3e-3f);
    }
    // Without weight the arms go back to the pose they were bound in.
    f.ik->SetAllWeights(0);
    e.Step(1.f / 60);
    ExpectNear(f.arms[1].Hand(), {0.4f, 0.2f, 0});
}

TEST(BipedIK, TheBodyFollowsAGripOutOfReachByItsVerticalPullWithoutCreepingAway) {
    Engine e;
    for (float pull : {0.f, 1.f}) {
        SCOPED_TRACE(pull);
        Figure f;
        f.ik->SetAllWeights(1);
        f.ik->bodyPullVertical = pull;
        f.Grip({0, 4.2f, 0.8f});  // high over the shoulders' reach
        e.Step(1.f / 60);
        const Vec3 body = f.body->GetTransform().Position();
        if (pull == 0) {
            EXPECT_EQ(body, Vec3::Zero());
            EXPECT_GT((f.arms[1].Hand() - f.targets[1]->GetTransform().Position()).Length(), 0.1f);
        } else {
            EXPECT_GT(body.y, 0.5f);
            ExpectNear(f.arms[1].Hand(), f.targets[1]->GetTransform().Position(), 0.05f);
        }
        // The pull is taken back before each solve: frames do not add up.
        e.Step(1.f / 60);
        e.Step(1.f / 60);
        ExpectNear(f.body->GetTransform().Position(), body, 1e-4f);
        // A grip back in reach: the body comes back down.
        f.Grip({0, 1.8f, 0.8f});
        e.Step(1.f / 60);
        ExpectNear(f.body->GetTransform().Position(), Vec3::Zero(), 1e-4f);
    }
}

}  // namespace
