#include "sdk/DesktopAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ServiceSettings.h"
#include "support/Harness.h"

namespace {

const std::string Unit = "00000000000000a1";

// The service is not built until Start, so a test can change settings first. The handlers write to
// events, which is declared after ads and would be destroyed before it; the destructor therefore
// drops the service explicitly while events still exists.
struct DesktopAdServiceTest : ::testing::Test {
    test::Harness h;
    sdk::ServiceSettings settings = sdk::ServiceSettings::Placeholders();
    std::unique_ptr<sdk::DesktopAdService> ads;
    std::vector<std::string> events;

    // Settings go in before the service is constructed, and handlers are connected before
    // initialisation so that its event cannot be missed. The load begins after the step, so a
    // test's waiting time counts from the end of this call.
    void Start() {
        sdk::SetSettings(settings);
        ads = std::make_unique<sdk::DesktopAdService>();
        ads->OnSdkInitialized.Connect([this] { events.push_back("initialized"); });
        ads->OnAdLoadFailed.Connect([this](const std::string&, const sdk::AdErrorInfo&) { events.push_back("load failed"); });
        ads->OnAdDisplayFailed.Connect([this](const std::string&, const sdk::AdErrorInfo&, const sdk::AdInfo& i) {
            events.push_back("display failed " + i.placement);
        });
        ads->OnAdHidden.Connect([this](const std::string&, const sdk::AdInfo& i) { events.push_back("hidden " + i.placement); });
        ads->OnAdReceivedReward.Connect([this](const std::string&, const sdk::AdInfo& i) { events.push_back("reward " + i.placement); });
        ads->InitializeSdk();
        EXPECT_TRUE(events.empty());  // never inside the call
        h.Step();
        ads->LoadRewardedAd(Unit);
    }
    ~DesktopAdServiceTest() override {
        ads.reset();
        sdk::ReloadSettings();
    }
};

TEST_F(DesktopAdServiceTest, AUnitIsReadyAboutASecondAfterItIsLoaded) {
    Start();
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});
    // 0.9 seconds is still too early; with the next 0.15 the total is 1.05, just past the second a
    // load takes.
    h.RunSeconds(0.9);
    EXPECT_FALSE(ads->IsRewardedAdReady(Unit));
    h.RunSeconds(0.15);
    EXPECT_TRUE(ads->IsRewardedAdReady(Unit));
    EXPECT_FALSE(ads->IsRewardedAdReady("00000000000000ff"));
}

TEST_F(DesktopAdServiceTest, WatchedToTheEndRewardsThenHidesAfterFiveRealSeconds) {
    Start();
    h.RunSeconds(1.1);
    h.Engine().Time().timeScale = 0;  // the video runs on real time, whatever the game's speed
    ads->ShowRewardedAd(Unit, "rv_reward");
    const auto& overlay = ads->Overlay();
    ASSERT_TRUE(overlay.IsOpen());
    EXPECT_STREQ(sdk::RewardedVideoOverlay::Title, "Rewarded video");
    EXPECT_EQ(overlay.CountdownText(), "5");
    EXPECT_FALSE(ads->IsRewardedAdReady(Unit));
    h.Step();
    // A little over four of the five seconds are gone, and the remaining part is rounded up to
    // "1". The single event is still the initialisation, so no reward comes early.
    h.RunSeconds(4.0);
    EXPECT_EQ(overlay.CountdownText(), "1");
    EXPECT_EQ(events.size(), 1u);
    h.RunSeconds(1.1);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "reward rv_reward", "hidden rv_reward"}));
}

TEST_F(DesktopAdServiceTest, ClosedEarlyOnlyHides) {
    Start();
    h.RunSeconds(1.1);
    ads->ShowRewardedAd(Unit, "special_offer");
    h.RunSeconds(2);
    ads->CloseVideo();
    ads->CloseVideo();  // a second tap on a closed overlay does nothing
    // Running past the full five seconds shows that the closed video's countdown does not pay out
    // afterwards.
    h.RunSeconds(5);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "hidden special_offer"}));
}

TEST_F(DesktopAdServiceTest, ShowingWithoutAReadyVideoOrWhileOneShowsFailsToDisplayLater) {
    Start();
    ads->ShowRewardedAd(Unit, "early");
    EXPECT_EQ(events.size(), 1u);
    h.Step();
    EXPECT_EQ(events.back(), "display failed early");
    h.RunSeconds(1.1);
    ads->ShowRewardedAd(Unit, "first");
    // The second video is loaded while the first plays and has 1.1 seconds to become ready, so the
    // open overlay is what makes the next show fail.
    ads->LoadRewardedAd(Unit);
    h.RunSeconds(1.1);
    ads->ShowRewardedAd(Unit, "second");
    h.Step();
    EXPECT_EQ(events.back(), "display failed second");
    EXPECT_TRUE(ads->Overlay().IsOpen());
}

TEST_F(DesktopAdServiceTest, SettingsForceLoadAndDisplayFailures) {
    settings.adForceDisplayFailure = true;
    Start();
    h.RunSeconds(1.1);
    ASSERT_TRUE(ads->IsRewardedAdReady(Unit));
    ads->ShowRewardedAd(Unit, "rv_reward");
    h.Step();
    EXPECT_EQ(events.back(), "display failed rv_reward");
    EXPECT_FALSE(ads->Overlay().IsOpen());

    // A second Start needs a new service, and the log is emptied because Start expects no events
    // before its first step.
    ads.reset();
    events.clear();
    settings.adForceDisplayFailure = false;
    settings.adForceLoadFailure = true;
    Start();
    h.RunSeconds(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "load failed"}));
    EXPECT_FALSE(ads->IsRewardedAdReady(Unit));
}

TEST_F(DesktopAdServiceTest, ServiceGoneBeforeItsCallbackIsSafe) {
    sdk::SetSettings(settings);
    ads = std::make_unique<sdk::DesktopAdService>();
    ads->InitializeSdk();
    // The initialisation callback is still queued when its owner is destroyed. The steps below
    // give it the chance to run, and it must not touch the dead service.
    ads.reset();
    h.Step(3);
}

}  // namespace
