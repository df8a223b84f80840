// Press-and-hold detection: the first fire after 0.675 s, repeats every 0.25 s, nothing for a
// short tap, and one release per press.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/task/CancellationToken.h"
#include "engine/ui/EventSystem.h"
#include "team/TeamTestFixture.h"
#include "team/UILongTapButtonDetectBehaviour.h"

using namespace Pellmora::Team;

namespace {

// Drives one detector on a real button with fed pointer events and simulated time, counting fires,
// releases and button clicks. The detection loop runs as a forgotten task that ends through the
// token, so a test sets the pointer state, lets the harness run, and then reads the counters.
class LongTapTest : public teamtest::TeamTest {
protected:
    UILongTapButtonDetectBehaviour* detector = nullptr;
    engine::Button* button = nullptr;
    engine::Vec2 at;
    int fires = 0, releases = 0, clicks = 0;
    engine::task::CancellationTokenSource cts;

    void SetUp() override {
        TeamTest::SetUp();
        button = uitest::MakeButton("LvUp", canvas, 270, 300, 200, 80, &clicks);
        detector = button->GetObject().AddComponent<UILongTapButtonDetectBehaviour>();
        // A frame passes before the button's screen centre is taken, since later presses are aimed
        // at that point.
        harness.Step();
        at = engine::ui::ScreenCenterOf(button->GetObject());
        detector->OnLongTapFiredAsObservable().Subscribe([this] { ++fires; });
        detector->OnReleasedTapAsObservable().Subscribe([this] { ++releases; });
        // Both subscriptions exist before the loop starts, so no early event is missed. The step
        // after it gives the loop a frame before the first press.
        detector->LongTapLoopAsync(cts.Token()).Forget();
        harness.Step();
    }
    void TearDown() override {
        // The loop is cancelled and the pointer lifted before the base fixture goes down, so
        // neither a running task nor a held press is left over, even when a test ended in
        // mid-hold.
        cts.Cancel();
        engine::Input::FeedPointerUp(at);
        harness.Step();
        TeamTest::TearDown();
    }
    // Leaves the pointer down on return, so a test can go on holding with RunSeconds until it
    // calls Release.
    void Hold(double seconds) {
        engine::Input::FeedPointerDown(at);
        harness.RunSeconds(seconds);
    }
    void Release() {
        engine::Input::FeedPointerUp(at);
        harness.Step();
    }
};

TEST_F(LongTapTest, TakesTheButtonOnItsObject) {
    EXPECT_EQ(detector->Button(), button);
    EXPECT_FLOAT_EQ(detector->longHoldRepeatTime, 0.25f);
}

// With a first fire at 0.675 s and repeats of 0.25 s, fires fall near 0.675, 0.925, 1.175 and
// 1.425 s. That gives 0 at 0.6 s, 1 at 0.75 s, 2 at 1.0 s and 4 at 1.5 s, with the checks kept
// clear of the firing moments.
TEST_F(LongTapTest, HoldFiresAfterTheMarginThenEveryRepeat) {
    Hold(0.6);
    EXPECT_EQ(fires, 0);
    harness.RunSeconds(0.15);  // 0.75 s
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(detector->HoldFiredInCurrentPress());
    harness.RunSeconds(0.25);  // 1.0 s
    EXPECT_EQ(fires, 2);
    harness.RunSeconds(0.5);   // 1.5 s
    EXPECT_EQ(fires, 4);
    Release();
    harness.RunSeconds(1.0);
    EXPECT_EQ(fires, 4) << "releasing stops the repeats";
    EXPECT_EQ(releases, 1);
}

TEST_F(LongTapTest, ShortTapFiresNothingButEndsThePress) {
    uitest::Tap(harness.Engine(), at);
    harness.RunSeconds(1.0);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(detector->HoldFiredInCurrentPress());
}

TEST_F(LongTapTest, ANewPressStartsUnfiredAndTheLoopWatchesAgain) {
    // 0.8 s lies between the first fire at 0.675 s and the repeat at 0.925 s, so a hold of this
    // length fires once.
    Hold(0.8);
    Release();
    ASSERT_EQ(fires, 1);
    engine::Input::FeedPointerDown(at);
    harness.Step();
    // The flag still stood for the previous hold, so the new press has to reset it before its own
    // margin has passed.
    EXPECT_FALSE(detector->HoldFiredInCurrentPress());
    harness.RunSeconds(0.8);
    Release();
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(releases, 2);
}

TEST_F(LongTapTest, CancellingStopsAHoldUnderWay) {
    Hold(0.8);
    ASSERT_EQ(fires, 1);
    cts.Cancel();
    // The pointer is still down here. Uncancelled, the hold would reach 1.8 s and fire four more
    // times.
    harness.RunSeconds(1.0);
    EXPECT_EQ(fires, 1);
}

}  // namespace
