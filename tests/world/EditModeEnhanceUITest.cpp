// Enhancement through the target buttons, by pointer: a tap buys one level, a hold buys the
// first after 0.675 s and one every 0.25 s until the button disables, the release that ends a
// hold buys nothing; a button behind the save buys by the save; and where it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/dialogs/EditModeMessageBroker.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

// Counts the enhancement messages of one test. The broker is reached through a static call and the
// handler captures this, so the subscription must not outlive the test object.
class EditModeEnhanceUITest : public EditModeFixture {
protected:
    void SetUp() override {
        EditModeFixture::SetUp();
        UI::EditModeMessageBroker::OnEnhancedReceiveAsObservable().Subscribe([this] { ++enhanced; }).AddTo(watch);
    }
    void TearDown() override {
        // Disposed before the fixture is torn down, so nothing announced during the teardown
        // reaches the counter.
        watch.Dispose();
        EditModeFixture::TearDown();
    }
    // Takes a place, not a slot. Place 7 is the hero; slots 0 to 6 share their number with their
    // place, and slot 7 stands on place 8.
    engine::Object& Card(int32_t place) { return EnhanceButton(place)->levelUpButton->GetObject(); }
    // The slot must hold a minion, as its entry is read without a check.
    int32_t SavedLevel(int32_t slot) { return SaveData::Team::PlaceMinionList()[static_cast<size_t>(slot)]->lv; }

    int enhanced = 0;
    engine::rx::CompositeDisposable watch;
};

TEST_F(EditModeEnhanceUITest, ATapOnACardBuysOneLevelAndEveryViewHearsOfIt) {
    SetCoins(100, 100);
    Own(Minion("a", 200002, 2), 0);
    Build();
    ShowEnhance();
    Tap(Card(0));
    EXPECT_EQ(SavedLevel(0), 3);
    // The step from level 2 costs 22; the card then shows 23, the price of the step from level 3.
    EXPECT_EQ(Coins(), 100 - 22);
    EXPECT_EQ(enhanced, 1);
    EXPECT_EQ(TextOf(EnhanceButton(0)->levelText), "3");
    EXPECT_EQ(TextOf(EnhanceButton(0)->coinText), "23");

    Tap(Card(7));
    EXPECT_EQ(SaveData::Team::HeroLv(), 2);
    EXPECT_EQ(TextOf(EnhanceButton(7)->levelText), "2");
}

TEST_F(EditModeEnhanceUITest, AHoldLevelsAfterTheMarginThenEveryRepeatUntilTheButtonDisables) {
    SetCoins(20 + 22 + 23, 100);  // three levels from level 1
    Own(Minion("a", 200002, 1), 0);
    Build();
    ShowEnhance();
    const engine::Vec2 at = engine::ui::ScreenCenterOf(Card(0));
    engine::Input::FeedPointerDown(at);
    // The pointer is fed by hand so that levels can be read during the hold. Purchases fall at
    // 0.675, 0.925 and 1.175 s, and the readings at 0.64, 0.71, 0.91, 0.98 and 1.23 s lie on
    // either side of them.
    harness->RunSeconds(0.64);
    EXPECT_EQ(SavedLevel(0), 1) << "not yet a hold";
    harness->RunSeconds(0.07);
    EXPECT_EQ(SavedLevel(0), 2);
    harness->RunSeconds(0.2);
    EXPECT_EQ(SavedLevel(0), 2);
    harness->RunSeconds(0.07);
    EXPECT_EQ(SavedLevel(0), 3);
    harness->RunSeconds(0.25);
    EXPECT_EQ(SavedLevel(0), 4);
    EXPECT_FALSE(EnhanceButton(0)->levelUpButton->Interactable());
    // Long enough for four more repeats, at 1.425 to 2.175 s, which must buy nothing because the
    // 65 coins are spent and the button is disabled.
    harness->RunSeconds(1.0);
    engine::Input::FeedPointerUp(at);
    harness->Step(2);
    EXPECT_EQ(SavedLevel(0), 4);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(enhanced, 3);
}

TEST_F(EditModeEnhanceUITest, TheReleaseThatEndsAHoldBuysNothingMore) {
    SetCoins(1000, 1000);
    Own(Minion("a", 200002, 1), 0);
    Build();
    ShowEnhance();
    Hold(Card(0), 1.0f);  // fires at 0.675 and 0.925
    // The next repeat would come at 1.175 s, after the release. Were the release taken for a tap,
    // the level would be 4.
    EXPECT_EQ(SavedLevel(0), 3);
    Tap(Card(0));
    EXPECT_EQ(SavedLevel(0), 4) << "a tap after the hold is a tap of its own";
}

TEST_F(EditModeEnhanceUITest, AButtonBehindTheSaveBuysByTheSave) {
    SetCoins(1000, 1000);
    Own(Minion("a", 200002, 3), 0);
    Build();
    ShowEnhance();
    ASSERT_TRUE(EnhanceButton(0)->levelUpButton->Interactable());

    // The team screen levelled the minion to its maximum and the hero to 9, with other copies.
    SaveData::Team::RemovePossessionMinion(SaveData::Team::PossessionMinionList()[0]);
    // Same own id but another object, and the mode is not shown again, so the card was last filled
    // from the level 3 copy.
    auto levelled = Minion("a", 200002, 10);
    Own(levelled, 0);
    SaveData::Team::SetHeroLv(9);
    Tap(Card(0));
    EXPECT_EQ(SavedLevel(0), 10);
    EXPECT_EQ(Coins(), 1000) << "nothing paid for a level it already has";
    EXPECT_EQ(enhanced, 0);
    EXPECT_EQ(TextOf(EnhanceButton(0)->coinText), "---") << "the buttons show the save again";

    Tap(Card(7));
    // One above the saved 9, although the mode was shown before that level was saved.
    EXPECT_EQ(SaveData::Team::HeroLv(), 10);
    EXPECT_EQ(Coins(), 1000 - 54) << "the row of the saved level 9";
}

TEST_F(EditModeEnhanceUITest, OpeningOnAUnitShowsItsReachOnItsPlace) {
    Own(Minion("slot7", 200002, 1), 7);  // a long-range archer on the last slot
    Build();
    std::vector<int> heroDetails;
    edit.enhance->OnHeroDetailClickAsObservable().Subscribe([&] { heroDetails.push_back(1); }).AddTo(watch);

    // The argument is a slot, so 7 opens on place 8. Further down, -1 stands for the hero, on
    // place 7.
    ShowEnhance(7);
    auto* circle = edit.attackRangeCircle;
    engine::Object* longRing = circle->circles[2];
    ASSERT_TRUE(longRing->ActiveSelf());
    const engine::Vec3 place8 = field.view->defenderPlaces[8]->GetTransform().Position();
    EXPECT_FLOAT_EQ(longRing->GetTransform().Position().x, place8.x);
    EXPECT_FLOAT_EQ(longRing->GetTransform().Position().z, place8.z);
    EXPECT_TRUE(edit.minionStatusUI->GetObject().ActiveSelf());
    EXPECT_EQ(edit.minionStatusUI->MinionEntity()->ownId, "slot7");
    // Opening on a minion must not ask for the hero's details; only the opening with -1 does.
    EXPECT_TRUE(heroDetails.empty());

    edit.enhance->Hide();
    ShowEnhance(-1);
    EXPECT_EQ(heroDetails.size(), 1u);
    ASSERT_TRUE(circle->circles[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(circle->circles[0]->GetTransform().Position().x, field.view->defenderPlaces[7]->GetTransform().Position().x);
    EXPECT_FALSE(edit.minionStatusUI->GetObject().ActiveSelf()) << "hiding the mode hid the popup";
}

TEST_F(EditModeEnhanceUITest, TappingPlacesShowsAPopupAsksForTheHeroOrOpensThePanel) {
    Own(Minion("a", 200003, 1), 4);
    // Owned without a slot, so slot 7 is still empty when its place is tapped below.
    Own(Minion("b", 200002, 1));
    Build();
    Listen(edit.enhance);
    int heroDetails = 0;
    edit.enhance->OnHeroDetailClickAsObservable().Subscribe([&] { ++heroDetails; }).AddTo(watch);
    ShowEnhance();

    TapPlace(4);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], UI::PlaceTap(4, 4));
    EXPECT_TRUE(edit.minionStatusUI->GetObject().ActiveSelf());
    EXPECT_TRUE(edit.attackRangeCircle->circles[1]->ActiveSelf()) << "the imp reaches middle";

    TapPlace(7);
    EXPECT_EQ(taps.back(), UI::PlaceTap(7, -1));
    EXPECT_EQ(heroDetails, 1);

    // Slot 7 is empty, so the tap opens the minion panel instead of a popup. This comes last
    // because the open panel turns off the tapping of places.
    TapPlace(8);
    EXPECT_EQ(taps.back(), UI::PlaceTap(8, 7));
    EXPECT_TRUE(edit.minionList->root->ActiveSelf());
    EXPECT_FALSE(edit.rayTargetClickHandler->Enabled()) << "no place can be tapped under the panel";
}

}  // namespace
}  // namespace edittest
