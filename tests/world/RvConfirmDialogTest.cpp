/*
 * Plays a rewarded video from its dialog with both results: a rewarded one pays emeralds and coins
 * and closes the dialog, the other pays nothing and leaves it open for another try. ReadyAds comes
 * before the dialog is made, a press on the button starts the video, and FinishVideo delivers the
 * result that the checks on balances, header signals and counters depend on.
 */
#include <fmt/format.h>

#include "data/SaveData.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementUtility.h"
#include "progression/OfflineEarningUtility.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
using RvConfirmDialogTest = WorldDialogTest;

// The tests compare this with an earlier reading, so it need not start at zero.
int SpecialOffers() {
    return Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Main, Pellmora::AchievementType::SpecialOffer);
}

TEST_F(RvConfirmDialogTest, RewardedVideoPaysOnceAndCloses) {
    ReadyAds();
    // Starting balances other than zero tell adding from overwriting: 5 + 300 gives 305.
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 5);
    SaveData::SetUserResource(UserResourceType::Coin, 10);
    const int32_t rvCoin = Pellmora::OfflineEarningUtility::GetRvCoin();
    const int offers = SpecialOffers();
    auto* d = Make<RvConfirmDialog>(WorldDialogType::RvConfirm);
    int closed = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    // The dialog is destroyed once the reward is paid, which leaves d dangling. The handle turns
    // null instead and can still be asked.
    engine::Handle<engine::Object> object(&d->GetObject());
    Open(d);
    EXPECT_EQ(d->_emeraldNumLabel.Get()->text, "x300");
    EXPECT_EQ(d->_coinNumLabel.Get()->text, fmt::format("x{}", rvCoin));

    // Taken before the press, this is the lower bound for the stored watch date; the current time
    // is the upper one.
    const engine::DateTime before = engine::clock::UtcNow();
    // A double tap starts one video.
    d->_rvButton.Get()->Press();
    d->_rvButton.Get()->Press();
    FinishVideo(true);

    // A second payout from the double tap would make this 605.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 305);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 10 + rvCoin);
    EXPECT_GT(SaveData::RvWatchDate(), before);
    EXPECT_LE(SaveData::RvWatchDate(), engine::clock::UtcNow());
    // The comparison covers order and number: emeralds are signalled first, then coins, once each.
    EXPECT_EQ(signals, (std::vector<Signal>{Signal::Emerald, Signal::Coin}));
    EXPECT_EQ(SpecialOffers(), offers + 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(object.Get());
}

TEST_F(RvConfirmDialogTest, VideoNotRewardedGrantsNothingAndStaysOpen) {
    ReadyAds();
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 5);
    auto* d = Make<RvConfirmDialog>(WorldDialogType::RvConfirm);
    Open(d);
    const int before = Count("rv_reward");
    d->_rvButton.Get()->Press();
    FinishVideo(false);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 5);
    EXPECT_TRUE(signals.empty());
    // The count rises for an unrewarded video too, so it cannot be read as a number of payouts.
    EXPECT_GT(Count("rv_reward"), before);
    EXPECT_TRUE(d->GetObject().ActiveSelf());
    EXPECT_FALSE(d->IsClosing());

    // Another try is possible.
    fakes.ads->SetReady(Pellmora::AdManager::RewardedAdUnitId(), true);
    // Whatever blocks a double tap has to be lifted again after a video without reward, or this
    // press would do nothing.
    d->_rvButton.Get()->Press();
    FinishVideo(true);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 305);
}

}  // namespace
}  // namespace worlddialogtest
