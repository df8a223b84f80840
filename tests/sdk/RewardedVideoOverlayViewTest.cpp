/*
 * Runs the desktop ad service in the test harness and watches the overlay it puts up for a
 * rewarded video. The fixture starts the service and loads an ad first, so a test can go straight
 * to ShowRewardedAd. What the service reports is gathered as strings in one list, which lets a
 * test compare the order of events as well as their kind. The overlay itself is looked up by
 * object path, and input goes in as pointer taps, a button press or the back key.
 */
#include "sdk/RewardedVideoOverlayView.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "sdk/DesktopAdService.h"
#include "sdk/ServiceSettings.h"
#include "sdk/Services.h"
#include "support/Harness.h"

namespace {

struct RewardedVideoOverlayViewTest : ::testing::Test {
    test::Harness h;
    std::shared_ptr<sdk::DesktopAdService> ads;
    const std::string unit = sdk::ServiceSettings::Placeholders().rewardedAdUnitId;
    std::vector<std::string> events;

    // The handlers are connected before the service starts, so no event is missed. Loading follows
    // one frame after InitializeSdk, and the 1.1 seconds outlast the one-second load time, so the
    // ad is ready when a test begins.
    RewardedVideoOverlayViewTest() {
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        ads = std::make_shared<sdk::DesktopAdService>();
        sdk::Services().ads = ads;
        ads->OnAdHidden.Connect([this](const std::string&, const sdk::AdInfo&) { events.push_back("hidden"); });
        ads->OnAdReceivedReward.Connect([this](const std::string&, const sdk::AdInfo&) { events.push_back("reward"); });
        ads->InitializeSdk();
        h.Step();
        ads->LoadRewardedAd(unit);
        h.RunSeconds(1.1);
    }
    // Drops the settings forced in the constructor, so that the next test does not inherit them.
    ~RewardedVideoOverlayViewTest() override { sdk::ReloadSettings(); }

    // An object already marked for destruction counts as gone, even while the engine still lists
    // it.
    engine::Object* Find(const std::string& path) {
        for (auto& o : h.Engine().Objects())
            if (o->Path() == path && !o->IsDestroyRequested()) return o.get();
        return nullptr;
    }
    // Press and release are fed in separate frames, so the UI handles one before it sees the
    // other.
    void Tap(engine::Vec2 p) {
        engine::Input::FeedPointerDown(p);
        h.Step();
        engine::Input::FeedPointerUp(p);
        h.Step();
    }
};

TEST_F(RewardedVideoOverlayViewTest, ShowsTheCountdownAndTheCloseButtonClosesIt) {
    ads->ShowRewardedAd(unit, "rv_reward");
    h.Step();
    auto* title = Find("RewardedVideoOverlay/Panel/Title");
    auto* countdown = Find("RewardedVideoOverlay/Panel/Countdown");
    ASSERT_TRUE(title && countdown);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Rewarded video");
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "5");
    h.RunSeconds(2.5);
    // The countdown rounds up: with about 2.5 of the 5 seconds left it reads 3.
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "3");

    Find("RewardedVideoOverlay/Panel/CloseButton")->GetComponent<engine::Button>()->Press();
    // The event is raised inside Press, before another frame runs. No reward comes with it, as the
    // video was cut short.
    EXPECT_EQ(events, std::vector<std::string>{"hidden"});
    h.Step(2);
    EXPECT_EQ(Find("RewardedVideoOverlay"), nullptr);
}

TEST_F(RewardedVideoOverlayViewTest, TheOverlayIsModal) {
    // A button of the game filling the screen beneath.
    auto* canvas = engine::Object::Create("GameCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* full = engine::Object::Create("Full", canvas);
    auto* rt = full->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    full->AddComponent<engine::Image>();
    int clicks = 0;
    full->AddComponent<engine::Button>()->onClick.Connect([&] { ++clicks; });

    // This first tap proves that the button can be reached at this point, so a count that stays at
    // 1 later is the overlay's doing.
    Tap({20, 20});
    ASSERT_EQ(clicks, 1);
    ads->ShowRewardedAd(unit, "rv_reward");
    h.Step();
    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    h.RunSeconds(5.5);  // watched to the end: the overlay goes by itself
    // The reward must come before the close, since a listener settles the result when the video is
    // hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
    Tap({20, 20});
    EXPECT_EQ(clicks, 2);
}

TEST_F(RewardedVideoOverlayViewTest, TheBackKeyClosesTheVideoEarlyAndGoesNoFurther) {
    // A dialog of the game beneath that would close on the key.
    auto* canvas = engine::Object::Create("GameCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    canvas->AddComponent<engine::Image>();
    int beneath = 0;
    // The subscription is tied to the canvas and ends with it.
    engine::ui::OnBackAsObservable(*canvas).Subscribe([&] { ++beneath; }).AddTo(*canvas);
    ads->ShowRewardedAd(unit, "rv_reward");
    h.Step();

    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    EXPECT_EQ(events, std::vector<std::string>{"hidden"});
    EXPECT_EQ(Find("RewardedVideoOverlay"), nullptr);
    EXPECT_EQ(beneath, 0);
}

}  // namespace
