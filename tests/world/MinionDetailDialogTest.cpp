// The minion detail dialog: the owned minion's figures (its own rank's stars, its attack, its
// reach), the next level's prices, and levelling up by tap or hold until it can no longer be
// bought.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/UnitStatus.h"
#include "world/dialogs/EditModeMessageBroker.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

using Pellmora::World::MinionDetailDialog;
using Pellmora::World::WorldDialogType;

// One price against what the player holds, with the exact text expected. PrintTo lets a failing
// case show its numbers instead of raw bytes.
struct DialogCost {
    int64_t price, held;
    bool isLvMax;
    const char* text;
    friend void PrintTo(const DialogCost& c, std::ostream* os) { *os << c.price << " of " << c.held << (c.isLvMax ? " at max" : ""); }
};

// GetCostString is called without a dialog, so these cases need neither the fixture's tables nor a
// scene.
class MinionDetailCostTextTest : public ::testing::TestWithParam<DialogCost> {};

TEST_P(MinionDetailCostTextTest, ThePriceInShortDigitsRedWhenShort) {
    const DialogCost& c = GetParam();
    EXPECT_EQ(MinionDetailDialog::GetCostString(c.price, c.held, c.isLvMax), c.text);
}

// The first and last cases share the same numbers: 1200 against 500 is short and turns red as 1K,
// but at the maximum level the dashes win and carry no colour.
INSTANTIATE_TEST_SUITE_P(Cases, MinionDetailCostTextTest,
                         ::testing::Values(DialogCost{1200, 500, false, "<color=#FF0000>1K</color>"},
                                           DialogCost{500, 1200, false, "500"},
                                           DialogCost{1200, 500, true, "---"}));

class MinionDetailDialogTest : public EditModeFixture {
protected:
    // Call this after Build, which makes the factory, and with the minion already owned. It
    // returns null on failure, so callers assert on the result before using it.
    MinionDetailDialog* Open(const LvEntityPtr& minion) {
        auto* dialog = factory->Create<MinionDetailDialog>(WorldDialogType::MinionDetail);
        // A fatal assertion cannot be used in a function that returns a value, hence the soft
        // check followed by the early return.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        EXPECT_FALSE(dialog->GetObject().ActiveSelf()) << "made asleep until Show";
        dialog->Show(minion);
        harness->Step(30);  // its opening
        // The count starts only once the dialog is open, and the subscription is tied to the
        // dialog's object.
        UI::EditModeMessageBroker::OnEnhancedReceiveAsObservable().Subscribe([this] { ++enhanced; }).AddTo(dialog->GetObject());
        return dialog;
    }
    static int Stars(const MinionDetailDialog& d) {
        int n = 0;
        for (const auto& s : d.stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Counts every enhanced message heard since Open, including one that a test publishes itself.
    int enhanced = 0;
};

TEST_F(MinionDetailDialogTest, ShowsTheOwnedMinionsFigures) {
    // Only the material falls short: 100 coins cover the price of 25, but 5 material does not
    // cover 12. So one price is plain, the other red, and the single shortage is enough to disable
    // the button.
    SetCoins(100, 5);
    auto knight = Minion("k", 200001, 4, 3);  // merged up to rank 3; the record says 2
    Own(knight, 0);
    Build();
    MinionDetailDialog* d = Open(knight);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TextOf(d->nameText), "Bramble Knight");
    EXPECT_EQ(Stars(*d), 3);
    EXPECT_EQ(TextOf(d->levelText), "4");
    EXPECT_EQ(TextOf(d->attackText), std::to_string(Pellmora::MinionStatus::CreateByEntity(knight)->MaxAtk()));
    EXPECT_EQ(TextOf(d->attackRangeText), "short");
    EXPECT_EQ(TextOf(d->descriptionText), "A hedge-born knight who never leaves a gap in the line.");
    EXPECT_EQ(TextOf(d->priceText), "25");
    EXPECT_EQ(TextOf(d->materialText), "<color=#FF0000>12</color>");
    EXPECT_FALSE(d->levelUpButton->Interactable());
    EXPECT_FALSE(d->levelUpIcon->ActiveSelf());
    ASSERT_NE(d->minionImage->Sprite(), nullptr);
}

TEST_F(MinionDetailDialogTest, OneLevelBelowTheMaximumATapLeavesNothingToBuy) {
    SetCoins(1000, 1000);
    auto archer = Minion("a", 200002, 9);
    Own(archer, 2);
    Build();
    MinionDetailDialog* d = Open(archer);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->levelUpButton->Interactable());
    EXPECT_TRUE(d->levelUpIcon->ActiveSelf());
    Tap(d->levelUpButton->GetObject());
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[2]->lv, 10);
    // One purchase at the price of level 9 leaves 964 coins, so it is the maximum level and not a
    // lack of coins that disables the button.
    EXPECT_EQ(Coins(), 1000 - 36);
    EXPECT_EQ(enhanced, 1);
    EXPECT_EQ(TextOf(d->levelText), "10");
    EXPECT_EQ(TextOf(d->priceText), "---");
    EXPECT_EQ(TextOf(d->materialText), "---");
    EXPECT_FALSE(d->levelUpButton->Interactable());
    EXPECT_FALSE(d->levelUpIcon->ActiveSelf());
}

TEST_F(MinionDetailDialogTest, AHoldKeepsLevellingWhileItCanBeBoughtAndItsReleaseBuysNothing) {
    // Level 1 costs 20 and level 2 costs 22, so 42 coins run out exactly at level 3. The coins end
    // the levelling, even if the hold lasts longer.
    SetCoins(20 + 22, 1000);  // two levels from level 1
    auto archer = Minion("a", 200002, 1);
    Own(archer, 0);
    Build();
    MinionDetailDialog* d = Open(archer);
    ASSERT_NE(d, nullptr);
    Hold(d->levelUpButton->GetObject(), 1.5f);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->lv, 3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(enhanced, 2);
    EXPECT_FALSE(d->levelUpButton->Interactable());

    SetCoins(1000, 1000);
    // The button was off just before, so finding it on after this message shows that the dialog
    // read the new amounts.
    UI::EditModeMessageBroker::PublishOnEnhancedMessage();  // a level bought elsewhere refreshes it
    ASSERT_TRUE(d->levelUpButton->Interactable());
    Hold(d->levelUpButton->GetObject(), 0.8f);  // one repeat, then the release
    // From level 3 the single repeat gives 4; if letting go also counted as a tap, the level would
    // be 5. A longer hold could add a repeat and blur that difference.
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->lv, 4);
}

TEST_F(MinionDetailDialogTest, TheCloseButtonClosesItOnce) {
    auto archer = Minion("a", 200002, 1);
    Own(archer, 0);
    Build();
    MinionDetailDialog* d = Open(archer);
    ASSERT_NE(d, nullptr);
    int closes = 0;
    d->OnCloseAsObservable().Subscribe([&] { ++closes; });
    // The handle is taken while the dialog lives, because the raw pointer must not be used once it
    // has closed. It tests false when its object is gone.
    engine::Handle<MinionDetailDialog> alive(d);
    Tap(d->closeButton->GetObject());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(alive);
}

TEST_F(MinionDetailDialogTest, TheBackKeyClosesItAsTheCloseButtonDoes) {
    auto archer = Minion("a", 200002, 1);
    Own(archer, 0);
    Build();
    MinionDetailDialog* d = Open(archer);
    ASSERT_NE(d, nullptr);
    int closes = 0;
    d->OnCloseAsObservable().Subscribe([&] { ++closes; });
    engine::Handle<MinionDetailDialog> alive(d);
    harness->PressKey(engine::KeyCode::Escape);
    // One more step runs after the key before the checks, which are the same as for the button: a
    // single close event and a dialog that no longer exists.
    harness->Step();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace edittest
