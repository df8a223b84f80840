/*
 * Checks the two ways to refill stamina, a video for 2 and 100 emeralds for 6, together with the
 * cases in which the emerald purchase must not go through. SetEmeralds takes the paid amount first
 * and the free amount second. It runs before the dialog opens, because the state of the emerald
 * button depends on the balance.
 */
#include "progression/StaminaUtility.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
using StaminaRecoveryDialogTest = WorldDialogTest;
namespace Stamina = Pellmora::StaminaUtility;

TEST_F(StaminaRecoveryDialogTest, WithTooFewEmeraldsOnlyTheVideoRecovers) {
    ReadyAds();
    // 50 + 49 = 99, one emerald below the price of 100.
    SetEmeralds(50, 49);
    Stamina::SetStamina(1);
    auto* d = Make<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery);
    int closed = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    engine::Handle<engine::Object> object(&d->GetObject());
    Open(d);
    EXPECT_EQ(d->_rvStaminaLabel.Get()->text, "2");
    EXPECT_EQ(d->_emeraldStaminaLabel.Get()->text, "6");
    EXPECT_EQ(d->_emeraldPriceLabel.Get()->text, "100");
    EXPECT_FALSE(d->_emeraldButton.Get()->Interactable());
    d->_emeraldButton.Get()->Press();
    EXPECT_EQ(Stamina::Stamina(), 1);

    d->_rvButton.Get()->Press();
    FinishVideo(true);
    // 1 + 2 from the video; the press on the disabled emerald button added nothing.
    EXPECT_EQ(Stamina::Stamina(), 3);
    EXPECT_EQ(signals, std::vector<Signal>{Signal::Stamina});
    // The reward closes the dialog, which is gone by now: ask the handle, not the dialog.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(object.Get());
}

TEST_F(StaminaRecoveryDialogTest, EmeraldsBuySixOnceEvenOnADoubleTap) {
    SetEmeralds(150, 60);
    Stamina::SetStamina(0);
    auto* d = Make<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery);
    Open(d);
    ASSERT_TRUE(d->_emeraldButton.Get()->Interactable());
    d->_emeraldButton.Get()->Press();
    // 110 emeralds are left after the first purchase, enough for another, so the balance alone
    // would not stop this press. Without a guard the stamina would be 12.
    d->_emeraldButton.Get()->Press();
    EXPECT_EQ(Stamina::Stamina(), 6);
    // Paid emeralds go first: 150 - 100 = 50, with the 60 free ones untouched.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PaidEmerald), 50);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 60);
    EXPECT_EQ(signals, std::vector<Signal>{Signal::Stamina});
    EXPECT_EQ(Count("recovery_stamina"), 0);
}

TEST_F(StaminaRecoveryDialogTest, EmeraldsSpentElsewhereWhileOpenGiveNoFreeStamina) {
    SetEmeralds(100, 0);
    Stamina::SetStamina(0);
    auto* d = Make<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery);
    Open(d);
    // The button was enabled with 100 emeralds at opening. The balance then drops to 10, so the
    // price has to be checked again at the press, and a failed payment must give neither stamina
    // nor a signal.
    SetEmeralds(10, 0);
    d->_emeraldButton.Get()->Press();
    EXPECT_EQ(Stamina::Stamina(), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PaidEmerald), 10);
    EXPECT_TRUE(signals.empty());
}

}  // namespace
}  // namespace worlddialogtest
