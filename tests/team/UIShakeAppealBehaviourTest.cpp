// The shake rocks to and fro until stopped, and the level-up badge without a picture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/task/CancellationToken.h"
#include "team/TeamTestFixture.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UIShakeAppealBehaviour.h"

using namespace Pellmora::Team;

namespace {

// Runs the shake coroutine under simulated time and reads the slot's z rotation at chosen moments.
// Starting gives a task that lasts until StopShake, the caller's token or a newer shake ends it,
// and frames must be stepped before its completion can be seen.
class ShakeTest : public teamtest::TeamTest {
protected:
    UIShakeAppealBehaviour* shake = nullptr;
    void SetUp() override {
        TeamTest::SetUp();
        shake = uitest::MakeRect("Slot", canvas, 100, 100, 80, 80)->AddComponent<UIShakeAppealBehaviour>();
    }
    float AngleZ() const {
        // Angles past 180 are taken as negative, so a tilt read as 356 becomes -4 and both sides
        // can be compared around zero.
        float z = shake->GetTransform().LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(ShakeTest, RocksBetweenBothSidesUntilStopped) {
    auto task = shake->StartShakeAsync();
    // The samples fall at 0.17, 0.47 and 0.77 s, 0.3 s apart, and find the slot at opposite ends
    // of its swing: 4, -4 and 4 degrees.
    harness.RunSeconds(0.17);
    EXPECT_NEAR(AngleZ(), 4, 0.3);
    harness.RunSeconds(0.3);
    EXPECT_NEAR(AngleZ(), -4, 0.3);
    harness.RunSeconds(0.3);
    EXPECT_NEAR(AngleZ(), 4, 0.3);
    EXPECT_TRUE(shake->IsShaking());

    shake->StopShake();
    // The rotation is back at zero inside StopShake itself, before a frame has run. The task needs
    // the following steps to finish.
    EXPECT_NEAR(AngleZ(), 0, 1e-3);
    harness.Step(3);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NEAR(AngleZ(), 0, 1e-3);
    EXPECT_FALSE(shake->IsShaking());
}

TEST_F(ShakeTest, TheCallersTokenEndsItAndANewShakeReplacesTheOld) {
    engine::task::CancellationTokenSource source;
    auto first = shake->StartShakeAsync(source.Token());
    harness.RunSeconds(0.25);
    auto second = shake->StartShakeAsync();
    harness.Step(2);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // Cancelling the first token after the replacement must leave the second shake running, as
    // that one was started without it.
    source.Cancel();  // the first one's token no longer matters
    harness.Step(2);
    EXPECT_FALSE(second.IsCompleted());
    shake->StopShake();
    harness.Step(2);
    EXPECT_TRUE(second.IsCompleted());
}

TEST(UILevelUpIconBehaviourTest, WithoutAPictureItDoesNothing) {
    test::Harness harness;
    auto* badge = engine::Object::Create("Badge")->AddComponent<UILevelUpIconBehaviour>();
    // With Icon unset, Show and SetActive(true) have no picture to switch on, so ActiveSelf stays
    // false and nothing fails.
    badge->Show();
    EXPECT_FALSE(badge->ActiveSelf());
    badge->Hide();
    badge->SetActive(true);
    EXPECT_FALSE(badge->ActiveSelf());

    auto* picture = engine::Object::Create("Icon", &badge->GetObject());
    badge->Icon = picture->AddComponent<engine::Image>();
    badge->SetActive(false);
    // Once a picture is set, the badge's state is carried by that picture's object.
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
    badge->Show();
    EXPECT_TRUE(badge->ActiveSelf());
}

}  // namespace
