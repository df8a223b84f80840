// The shop scene as built for the game, driven through its buttons.
#include <string>
#include <vector>

#include "data/TutorialId.h"
#include "engine/rx/MessageBroker.h"
#include "engine/time/TimeSpan.h"
#include "progression/HeaderSignal.h"
#include "shop/domain/ShopModel.h"
#include "ShopSceneFixture.h"

namespace shoptest {
namespace {

using Pellmora::TutorialId;
using Pellmora::Shop::Domain::ShopModel;

size_t OwnedMinions() { return SaveData::Team::PossessionMinionList().size(); }
size_t OwnedEquips() { return SaveData::Team::PossessionEquipList().size(); }
// An empty handle counts as not active. The hierarchy is asked, so an object under a hidden parent
// is not active either.
bool Active(const engine::Handle<engine::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); }

// Follows one draw through its stages: payment and grant at the tap, the summoning, the cards, the
// tap that closes them and the second before input returns. The order matters, because the item is
// already owned if the player leaves during the animation.
TEST_F(ShopSceneTest, DrawIsPaidOnceThenPlaysUntilATapAfterTheCards) {
    SetEmeralds(0, 600);
    Tap(Ui().minion1Button);
    EXPECT_EQ(Free(), 300);
    EXPECT_EQ(OwnedMinions(), 1u);  // granted before anything is shown
    EXPECT_FALSE(engine::ui::InputEnabled());
    EXPECT_TRUE(Active(Effects().backGroundCanvas));
    EXPECT_TRUE(Active(Effects().summonAnimation));

    // A second tap on the button while the summoning plays buys nothing.
    Tap(Ui().minion1Button);
    // The 300 emeralds left would pay for another minion, so it is the disabled input and not the
    // price that stops the second tap.
    EXPECT_EQ(Free(), 300);

    int finished = 0;
    auto sub = Effects().OnAnimationFinishedAsObservable().Subscribe([&](engine::rx::Unit) { ++finished; });
    // Taps before the cards have played do not close them.
    h.RunSeconds(0.6);
    TapScreen();
    h.RunSeconds(1.5);
    auto* cards = Effects().singleMinionGachaAnimation.Get();
    // Still open although the screen was tapped early, which shows that the tap was not kept for
    // later.
    ASSERT_TRUE(cards->GetObject().ActiveInHierarchy());
    // The closing tap counts only once the card animation has ended, so this is checked before
    // tapping.
    ASSERT_FALSE(cards->animation.Get()->IsPlaying());
    TapScreen();
    EXPECT_FALSE(cards->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Active(Effects().backGroundCanvas));
    EXPECT_FALSE(engine::ui::InputEnabled());  // a second more before the shop listens again
    h.RunSeconds(1.1);
    EXPECT_TRUE(engine::ui::InputEnabled());
    EXPECT_EQ(finished, 1);
    // The subscription writes to a local counter, so it is ended before the counter goes out of
    // scope.
    sub.Dispose();
}

// Ten pieces of equipment use up the 2,700 emeralds exactly. The items are granted while the chest
// is still opening, and the cards stay hidden until it has finished.
TEST_F(ShopSceneTest, EquipmentChestOpensToItsEndBeforeTheCards) {
    SetEmeralds(0, 2700);
    Tap(Ui().equip10Button);
    EXPECT_EQ(Free(), 0);
    EXPECT_EQ(OwnedEquips(), 10u);
    auto* chest = Effects().chestBoxAnimation.Get();
    auto* cards = Effects().tenEquipGachaAnimation.Get();
    EXPECT_TRUE(chest->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(cards->GetObject().ActiveInHierarchy());
    // Waits for the state instead of a fixed time, with a limit so that a chest which does not
    // open fails the test.
    ASSERT_TRUE(h.RunUntil([&] { return cards->GetObject().ActiveInHierarchy(); }, 200));
    ASSERT_TRUE(h.RunUntil([&] { return !cards->animation.Get()->IsPlaying(); }, 200));
    h.Step();
    TapScreen();
    // Closing the cards has to put away the chest and its parent too, not just the cards.
    EXPECT_FALSE(chest->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Active(Effects().equipGachaAnimationParent));
}

// The same 2,699 emeralds are short for ten but enough for one: the first case keeps 2,699 and
// opens the dialog, the second pays 300, leaves 2,399 and opens nothing.
TEST_F(ShopSceneTest, ShortEmeraldsOpenTheShortageDialogAndSpendNothing) {
    struct Case {
        const char* name;
        bool ten;
        bool shortage;
    };
    for (const Case& c : {Case{"ten with 2,699", true, true}, Case{"one with 2,699", false, false}}) {
        SCOPED_TRACE(c.name);
        SetEmeralds(2699, 0);
        // The cases share one save, so the count is compared with what was owned before the press.
        const size_t before = OwnedEquips();
        auto* dialog = Ui().emeraldShortageDialog.Get();
        (c.ten ? Ui().equip10Button : Ui().equip1Button).Get()->Press();
        h.Step();
        EXPECT_EQ(dialog->GetObject().ActiveSelf(), c.shortage);
        EXPECT_EQ(Ui().blackScreen.Get()->GetObject().ActiveSelf(), c.shortage);
        EXPECT_EQ(Paid(), c.shortage ? 2699 : 2399);
        EXPECT_EQ(OwnedEquips(), before + (c.shortage ? 0 : 1));
        // The dialog must be closed again here, because the next case expects it and the dimming
        // to be hidden.
        if (c.shortage) {
            // The dialog's button closes it, and the dimming goes with it.
            h.Step(20);
            Tap(dialog->hideButton.Get()->GetObject());
            h.Step(20);
            EXPECT_FALSE(dialog->GetObject().ActiveSelf());
            EXPECT_FALSE(Ui().blackScreen.Get()->GetObject().ActiveSelf());
        }
    }
}

// Both presses come before the next frame, unlike two taps, which take frames of their own. The
// 3,000 emeralds would pay for both, so 2,700 and one minion show that the second was dropped.
TEST_F(ShopSceneTest, QuickSecondClickOfADrawButtonIsIgnored) {
    SetEmeralds(0, 3000);
    Ui().minion1Button.Get()->Press();
    Ui().minion1Button.Get()->Press();
    h.Step();
    EXPECT_EQ(Free(), 2700);
    EXPECT_EQ(OwnedMinions(), 1u);
}

// Presses the button for ten pieces of equipment with just 300 emeralds. Outside the tutorial that
// would be a shortage; here the price is that of one minion, the balance ends at 0 and the
// summoning plays in place of the chest.
TEST_F(ShopSceneTest, TutorialDrawGivesTheTutorialMinionWhateverIsTapped) {
    SaveData::Tutorial::SetNext(TutorialId::TdShopTapToMinionGachaSolo);
    SetEmeralds(0, 300);
    Ui().equip10Button.Get()->Press();
    h.Step();
    EXPECT_EQ(Free(), 0);
    ASSERT_EQ(OwnedMinions(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().front()->id, 200001u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().front()->rank, 2);
    EXPECT_EQ(OwnedEquips(), 0u);
    EXPECT_TRUE(SaveData::Tutorial::IsNext(TutorialId::TdShopTapToBackButton));
    EXPECT_TRUE(Active(Effects().summonAnimation));
}

// The fixture loads the shop on its own, with no world to return to. The tutorial still has to
// move on, while the scene stays loaded.
TEST_F(ShopSceneTest, BackOutsideTheWorldEndsTheTutorialStepButUnloadsNothing) {
    SaveData::Tutorial::SetNext(TutorialId::TdShopTapToBackButton);
    Tap(Ui().backButton);
    h.Step(2);
    EXPECT_TRUE(SaveData::Tutorial::IsNext(TutorialId::TdWorldTapToEditButton3));
    EXPECT_NE(h.Engine().GetSceneByName("Shop"), nullptr);
}

// Adds the video's side to the shop scene: ReadyAds makes a video available and FinishVideo plays
// its end. A test that skips ReadyAds has no video to show.
class ShopSpecialOfferTest : public ShopSceneTest {
protected:
    void ReadyAds() {
        Pellmora::AdManager::Initialize();
        h.Step(3);
        fakes.ads->SetReady(Pellmora::AdManager::RewardedAdUnitId(), true);
        h.Step(90);
    }
    // A frame runs first so that the tap's request for the video is handled. The reward, if there
    // is one, comes before the close, and two more frames let the scene react to both.
    void FinishVideo(bool rewarded) {
        h.Step();
        if (rewarded) fakes.ads->FireReward(Pellmora::AdManager::RewardedAdUnitId());
        fakes.ads->FireHidden(Pellmora::AdManager::RewardedAdUnitId());
        h.Step(2);
    }
    engine::Object& OfferButton() { return Ui().specialOfferButton.Get()->GetObject(); }
};

TEST_F(ShopSpecialOfferTest, RewardedVideoGivesEmeraldsAndStartsTheCountdown) {
    ReadyAds();
    SetEmeralds(0, 0);
    std::vector<Pellmora::Header::HeaderSignal::SignalType> signals;
    // Subscribed after the balance is set, so the one signal expected below is that of the reward.
    auto sub = engine::rx::MessageBroker::Default().Receive<Pellmora::Header::HeaderSignal>().Subscribe(
        [&](const Pellmora::Header::HeaderSignal& s) { signals.push_back(s.Type); });
    ASSERT_TRUE(OfferButton().ActiveSelf());
    Tap(Ui().specialOfferButton);
    FinishVideo(true);
    EXPECT_EQ(Free(), ShopModel::SpecialOfferEmerald);
    EXPECT_EQ(MainCount(Pellmora::AchievementType::SpecialOffer), 1);
    EXPECT_EQ(signals, std::vector{Pellmora::Header::HeaderSignal::SignalType::Emerald});
    // The button is hidden for as long as the wait runs, and the countdown text shows the time
    // left.
    EXPECT_FALSE(OfferButton().ActiveSelf());
    // Just under a second after the reward (the video's close came two frames ago).
    h.RunSeconds(0.9);
    EXPECT_EQ(Ui().timeText.Get()->GetText(), "2:59:59");
    h.RunSeconds(0.2);
    // Fractions of a second are dropped: about 0.9 seconds in, the time left is just over 2:59:59,
    // and 0.2 seconds later it has fallen below that and reads 2:59:58.
    EXPECT_EQ(Ui().timeText.Get()->GetText(), "2:59:58");

    // When the time is up the button is back.
    h.Utc().Advance(engine::TimeSpan::FromHours(3));
    h.Step();
    // The seconds already run plus the three hours added put the clock past the end of the wait,
    // and one frame is enough to bring the button back.
    EXPECT_TRUE(OfferButton().ActiveSelf());
    sub.Dispose();
}

// Without a reward there are no emeralds and no wait, so the button stays and the offer can be
// tried again at once.
TEST_F(ShopSpecialOfferTest, VideoClosedEarlyChangesNothingButTheTutorialStep) {
    ReadyAds();
    SetEmeralds(0, 0);
    SaveData::Tutorial::SetNext(TutorialId::TdShopTapToBackButton);
    Tap(Ui().specialOfferButton);
    FinishVideo(false);
    EXPECT_EQ(Free(), 0);
    EXPECT_TRUE(OfferButton().ActiveSelf());
    EXPECT_TRUE(SaveData::Tutorial::IsNext(TutorialId::TdWorldTapToEditButton3));
}

// ReadyAds is not called, so the tap finds no video. The player gets a message, and nothing is
// granted.
TEST_F(ShopSpecialOfferTest, NoVideoReadyShowsTheBanner) {
    SetEmeralds(0, 0);
    Tap(Ui().specialOfferButton);
    auto* banner = Ui().messageBanner.Get();
    EXPECT_TRUE(banner->GetObject().ActiveSelf());
    EXPECT_EQ(banner->text.Get()->GetText(), "Something went wrong, try it later");
    EXPECT_EQ(Free(), 0);
}

}  // namespace
}  // namespace shoptest
