// The fade overlay runs on real time: the same length at any game speed, dark when its
// fade-out actions run, clear again a fade time later, and gone one frame after that.
#include "shell/Fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/Harness.h"

namespace {

struct FadeTiming : ::testing::TestWithParam<float> {
    test::Harness h;
    FadeTiming() { Fade::ResetForTests(); }
};

TEST_P(FadeTiming, OutInTakesTwoFadeTimesOfRealTimeWhateverTheTimeScale) {
    engine::Time::SetTimeScale(GetParam());
    constexpr double frame = test::Harness::FrameDt;
    h.Step();
    const double begun = engine::Time::UnscaledTime();

    struct Seen {
        double at = -1;
        float alpha = -1;
        Fade::Mode mode = Fade::Mode::Wait;
        double startTime = -1;
    } dark, clear;
    std::vector<int> order;
    Fade* fade = Fade::OutIn()
                     ->AddOnFadeOutComplete([&](Fade& f) {
                         dark = {engine::Time::UnscaledTime(), f.Alpha(), f.GetMode(), f.startTime};
                         order.push_back(1);
                     })
                     ->AddOnFadeOutComplete([&](Fade&) { order.push_back(2); })
                     ->AddOnFadeInComplete([&](Fade& f) {
                         clear = {engine::Time::UnscaledTime(), f.Alpha(), f.GetMode(), f.startTime};
                     });
    EXPECT_TRUE(Fade::IsFading());
    EXPECT_EQ(fade->GetObject().Name(), "~Fade");
    EXPECT_EQ(fade->GetObject().GetComponent<engine::Canvas>()->sortingOrder, 100);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);

    // Part way: partly dark.
    h.Step(4);
    EXPECT_GT(fade->Alpha(), 0.2f);
    EXPECT_LT(fade->Alpha(), 1.f);

    ASSERT_TRUE(h.RunUntil([] { return !Fade::IsFading(); }, 200));
    const double ended = engine::Time::UnscaledTime();

    // Dark after one fade time (the clock starts the frame after the overlay was made).
    EXPECT_NEAR(dark.at - begun, 0.1 + frame, frame + 1e-6);
    EXPECT_FLOAT_EQ(dark.alpha, 1);
    // The first fade-out action was the fade-in itself: the clock restarts on the next frame.
    EXPECT_EQ(dark.mode, Fade::Mode::FadeIn);
    EXPECT_EQ(dark.startTime, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    EXPECT_NEAR(clear.at - dark.at, 0.1 + frame, frame + 1e-6);
    EXPECT_FLOAT_EQ(clear.alpha, 0);
    EXPECT_EQ(clear.mode, Fade::Mode::End);
    // The overlay goes one frame after it is clear: about 0.2 s plus three frames in all.
    EXPECT_NEAR(ended - clear.at, frame, 1e-6);
    EXPECT_NEAR(ended - begun, 0.2 + 3 * frame, 2 * frame);
    EXPECT_EQ(Fade::InstanceCount(), 0);
    EXPECT_EQ(engine::Find("~Fade"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FadeTiming, ::testing::Values(0.f, 1.f, 2.f));

TEST(Fade, OverlaySurvivesASceneLoadAndIsCountedDownWhenTheEngineGoes) {
    Fade::ResetForTests();
    {
        test::Harness h;
        h.Engine().RegisterScene("A", [](engine::Scene&) { engine::Object::Create("InA"); });
        h.Engine().LoadSceneImmediate("A");
        Fade::Out()->SetFadeTime(10);
        h.Engine().LoadScene("A");
        h.Step(3);
        EXPECT_NE(engine::Find("~Fade"), nullptr);
        EXPECT_EQ(Fade::InstanceCount(), 1);
    }
    EXPECT_FALSE(Fade::IsFading());
}

TEST(Fade, OverlayTakesTouchesMeantForTheUiBeneathUntilItHasGone) {
    Fade::ResetForTests();
    test::Harness h;
    auto* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    canvas->AddComponent<engine::Canvas>();
    auto* buttonObject = engine::Object::Create("Button", canvas);
    buttonObject->AddComponent<engine::RectTransform>()->Stretch();
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.Connect([&] { ++clicks; });
    auto tap = [&] {
        engine::Input::FeedPointerDown({270, 480});
        engine::Input::FeedPointerUp({270, 480});
        h.Step();
    };
    h.Step();
    tap();
    EXPECT_EQ(clicks, 1);

    Fade::OutIn();
    h.Step();
    tap();
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(h.RunUntil([] { return !Fade::IsFading(); }, 200));
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
