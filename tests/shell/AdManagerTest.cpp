/*
 * Plays rewarded-ad scenarios against fake ad and KPI services and compares the exact calls that
 * AdManager and the callers' callbacks make. A test marks the unit as ready, shows a video for a
 * placement, then fires the service's events by hand to decide how the show ends. AdManager and
 * SaveData keep static state, so the fixture resets both before and after a test. Show counts live
 * in the save and appear in the KPI strings, which ties the expected text to the number of earlier
 * shows.
 */
#include "shell/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/storage/FileStore.h"
#include "sdk/FakeServices.h"
#include "sdk/ServiceSettings.h"
#include "shell/KPIEventSender.h"
#include "support/Harness.h"

namespace {

using Pellmora::AdManager::RewardedAdUnitId;

struct AdManagerTest : ::testing::Test {
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    std::string unit;

    // The static state is cleared first, then the settings are put in place, because the unit id
    // is taken from them. Initialize comes last, when the fakes are already installed.
    AdManagerTest() {
        Pellmora::SaveData::ResetForTests();
        Pellmora::AdManager::ResetForTests();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        unit = RewardedAdUnitId();
        Pellmora::AdManager::Initialize();
    }
    ~AdManagerTest() override {
        Pellmora::AdManager::ResetForTests();
        Pellmora::SaveData::ResetForTests();
    }

    int CountCalls(const std::string& call) const {
        int n = 0;
        for (auto& c : fakes.ads->calls) n += c == call;
        return n;
    }
};

// The steps a scenario is scripted from: two callers that ask for a video, three events of the ad
// service, and one engine frame.
enum class Act { ShowDialog, ShowShop, Reward, Hidden, DisplayFailed, Frame };

struct AdCase {
    const char* name;
    bool ready;
    std::vector<Act> acts;
    // An empty list means that the callback must never run, while {false} means it ran once
    // without a reward.
    std::vector<bool> dialogHeard;  // the rewarded-offer dialog ("rv_reward")
    std::vector<bool> shopHeard;    // the shop's special offer ("special_offer")
    std::vector<std::string> kpi;
    std::vector<std::string> sdkCalls;  // with "U" for the rewarded unit
};

// The number after the placement is its show count, which is 1 because every row starts on a fresh
// save.
const std::string OpenRv = "CustomEvent(ad_open_reward, \"rv_reward=1;\")";
const std::string ClosedRvYes = "CustomEvent(ad_closed_reward, \"rv_reward=1;rv_reward_rewarded=1;\")";
const std::string ClosedRvNo = "CustomEvent(ad_closed_reward, \"rv_reward=1;rv_reward_rewarded=0;\")";
const std::string AdEventRv = "AdEvent(Reward, rv_reward)";

// With no ad ready the caller hears false and the AdEvent is still sent, but there is no open
// event and no call to the service. Once a video is shown, its end by close or by failure leads to
// one new load. A reward counts if it arrives before the close. The refused second show hears
// false and leaves no KPI event of its own.
const AdCase kAdCases[] = {
    {"not ready", false, {Act::ShowDialog}, {false}, {}, {AdEventRv, ClosedRvNo}, {}},
    {"reward then close",
     true,
     {Act::ShowDialog, Act::Frame, Act::Reward, Act::Frame, Act::Hidden},
     {true},
     {},
     {OpenRv, AdEventRv, ClosedRvYes},
     {"ShowRewardedAd(U, rv_reward)", "LoadRewardedAd(U)"}},
    {"close only",
     true,
     {Act::ShowDialog, Act::Frame, Act::Hidden},
     {false},
     {},
     {OpenRv, AdEventRv, ClosedRvNo},
     {"ShowRewardedAd(U, rv_reward)", "LoadRewardedAd(U)"}},
    {"reward after the close does not count",
     true,
     {Act::ShowDialog, Act::Hidden, Act::Reward},
     {false},
     {},
     {OpenRv, AdEventRv, ClosedRvNo},
     {"ShowRewardedAd(U, rv_reward)", "LoadRewardedAd(U)"}},
    {"display failure",
     true,
     {Act::ShowDialog, Act::DisplayFailed},
     {false},
     {},
     {OpenRv, AdEventRv, ClosedRvNo},
     {"ShowRewardedAd(U, rv_reward)", "LoadRewardedAd(U)"}},
    {"a second show while one is pending is refused",
     true,
     {Act::ShowDialog, Act::ShowShop, Act::Reward, Act::Hidden},
     {true},
     {false},
     {OpenRv, AdEventRv, ClosedRvYes},
     {"ShowRewardedAd(U, rv_reward)", "LoadRewardedAd(U)"}},
};

TEST_F(AdManagerTest, ScenariosCallEveryCallerBackOnceWithTheExactEvents) {
    for (const AdCase& c : kAdCases) {
        SCOPED_TRACE(c.name);
        // Each row starts on a fresh save, so that its counts start at 1.
        Pellmora::SaveData::ResetForTests();
        // Forgetting the save in memory is not enough, since a file left in the store would bring
        // the old counts back.
        for (const auto& name : h.Store().List()) h.Store().Remove(name);
        engine::storage::SetStore(h.StorePtr());
        fakes.kpi->calls.clear();
        fakes.ads->calls.clear();
        fakes.ads->SetReady(unit, c.ready);

        std::vector<bool> dialogHeard, shopHeard;
        for (Act act : c.acts) {
            switch (act) {
                case Act::ShowDialog:
                    // As the rewarded-offer dialog does: report the close with the result.
                    Pellmora::AdManager::ShowRewardedAd("rv_reward", [&](bool rewarded) {
                        dialogHeard.push_back(rewarded);
                        // The closed event is sent by the caller and not by AdManager, so it shows
                        // up in the KPI list after the AdEvent.
                        Pellmora::KPIEventSender::SendRewardClosedEvent("rv_reward", rewarded);
                    });
                    break;
                case Act::ShowShop:
                    Pellmora::AdManager::ShowRewardedAd("special_offer", [&](bool r) { shopHeard.push_back(r); });
                    break;
                case Act::Reward: fakes.ads->FireReward(unit); break;
                case Act::Hidden: fakes.ads->FireHidden(unit); break;
                case Act::DisplayFailed: fakes.ads->FireDisplayFailed(unit); break;
                case Act::Frame: h.Step(); break;
            }
        }
        // A few spare frames give a late or repeated callback the chance to turn up as an extra
        // entry.
        h.Step(3);

        EXPECT_EQ(dialogHeard, c.dialogHeard);
        EXPECT_EQ(shopHeard, c.shopHeard);
        EXPECT_EQ(fakes.kpi->calls, c.kpi);
        std::vector<std::string> expectedSdk;
        for (std::string call : c.sdkCalls) expectedSdk.push_back(call.replace(call.find('U'), 1, unit));
        EXPECT_EQ(fakes.ads->calls, expectedSdk);
        // A show left pending would make the next row's request be refused.
        EXPECT_FALSE(Pellmora::AdManager::IsRewardedShowPending());
    }
}

// Without a callback, even the AdEvent of the "not ready" row is left out, and the show is not
// counted.
TEST_F(AdManagerTest, NoReadyAdWithoutCallbackDoesNothingAtAll) {
    Pellmora::AdManager::ShowRewardedAd("rv_reward", nullptr);
    EXPECT_TRUE(fakes.kpi->calls.empty());
    EXPECT_TRUE(fakes.ads->calls.empty());
    EXPECT_EQ(Pellmora::SaveData::Ads::GetRewardShowCount("rv_reward"), 0);
}

TEST_F(AdManagerTest, CountsArePerPlacementAndSurviveARestart) {
    for (int i = 0; i < 3; ++i) {
        fakes.ads->SetReady(unit, true);
        Pellmora::AdManager::ShowRewardedAd("rv_reward", [](bool rewarded) {
            Pellmora::KPIEventSender::SendRewardClosedEvent("rv_reward", rewarded);
        });
        fakes.ads->FireReward(unit);
        fakes.ads->FireHidden(unit);
        // The count is 2 here. It is saved and then dropped from memory, so the third show reaches
        // 3 only if 2 is read back from the store.
        if (i == 1) {
            ASSERT_TRUE(Pellmora::SaveData::Save());
            Pellmora::SaveData::ResetForTests();
        }
    }
    fakes.ads->SetReady(unit, true);
    Pellmora::AdManager::ShowRewardedAd("special_offer", nullptr);

    // The special offer has not ended yet, so its open event is the last entry, and the close of
    // the third video stands just before it. Its own count starts at 1, whatever rv_reward has
    // reached.
    ASSERT_GE(fakes.kpi->calls.size(), 2u);
    EXPECT_EQ(fakes.kpi->calls[fakes.kpi->calls.size() - 2],
              "CustomEvent(ad_closed_reward, \"rv_reward=3;rv_reward_rewarded=1;\")");
    EXPECT_EQ(fakes.kpi->calls.back(), "CustomEvent(ad_open_reward, \"special_offer=1;\")");
}

// Initialize alone does not load anything; the load follows once the service reports that it has
// started.
TEST_F(AdManagerTest, FirstLoadWaitsForTheServiceToStart) {
    h.Step(2);
    EXPECT_EQ(CountCalls("LoadRewardedAd(" + unit + ")"), 0);
    fakes.ads->InitializeSdk();
    h.Step();
    EXPECT_EQ(CountCalls("LoadRewardedAd(" + unit + ")"), 1);
}

TEST_F(AdManagerTest, LoadFailureRetriesAfterOneSecondOfGameTime) {
    const std::string load = "LoadRewardedAd(" + unit + ")";
    fakes.ads->FireLoadFailed(unit);
    // Nothing may happen at 0.9 seconds, and one load must have happened by 1.1.
    h.RunSeconds(0.9);
    EXPECT_EQ(CountCalls(load), 0);
    h.RunSeconds(0.2);
    EXPECT_EQ(CountCalls(load), 1);

    // With the game paused the wait stands still.
    fakes.ads->FireLoadFailed(unit);
    // A time scale of 0 stops game time while frames go on, so five seconds of frames add no load.
    // The wait goes on when the scale is back at 1.
    h.Engine().Time().timeScale = 0;
    h.RunSeconds(5);
    EXPECT_EQ(CountCalls(load), 1);
    h.Engine().Time().timeScale = 1;
    h.RunSeconds(1.1);
    EXPECT_EQ(CountCalls(load), 2);
}

TEST_F(AdManagerTest, CallbackMayShowTheNextVideoAtOnce) {
    // A caller that retries from its callback must not be refused as "still pending".
    int heard = 0;
    fakes.ads->SetReady(unit, true);
    Pellmora::AdManager::ShowRewardedAd("retry_stage", [&](bool) {
        ++heard;
        fakes.ads->SetReady(unit, true);
        // The two results add different amounts, so the total tells them apart: 1 + 10 = 11 with a
        // reward, 1 + 100 = 101 without.
        Pellmora::AdManager::ShowRewardedAd("retry_stage", [&](bool r) { heard += r ? 10 : 100; });
    });
    fakes.ads->FireHidden(unit);
    EXPECT_EQ(heard, 1);
    // The pending state must be cleared before the callback runs. If it were cleared afterwards,
    // the inner show would be refused, or its own pending state would be wiped.
    EXPECT_TRUE(Pellmora::AdManager::IsRewardedShowPending());
    fakes.ads->FireReward(unit);
    fakes.ads->FireHidden(unit);
    EXPECT_EQ(heard, 11);
}

}  // namespace

namespace {

// The first run ends with a show still open and without ResetForTests, as when the game is closed
// during a video. Initialize in the second run has to clear that static state; otherwise the new
// show would be refused and hear false.
TEST(AdManagerRestartTest, APendingShowDoesNotOutliveARestart) {
    std::string unit;
    {
        test::Harness h;
        auto fakes = sdk::FakeServices::Install();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        unit = Pellmora::AdManager::RewardedAdUnitId();
        Pellmora::AdManager::Initialize();
        fakes.ads->SetReady(unit, true);
        Pellmora::AdManager::ShowRewardedAd("rv_reward", nullptr);
        ASSERT_TRUE(Pellmora::AdManager::IsRewardedShowPending());
    }
    test::Harness h;
    auto fakes = sdk::FakeServices::Install();
    Pellmora::AdManager::Initialize();
    fakes.ads->SetReady(unit, true);
    std::vector<bool> heard;
    Pellmora::AdManager::ShowRewardedAd("rv_reward", [&](bool r) { heard.push_back(r); });
    fakes.ads->FireReward(unit);
    fakes.ads->FireHidden(unit);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // There is no fixture here, so the test clears the static state itself.
    Pellmora::AdManager::ResetForTests();
    Pellmora::SaveData::ResetForTests();
}

}  // namespace
