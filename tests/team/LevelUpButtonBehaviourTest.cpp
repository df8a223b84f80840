// The level-up control: what each tap and each repeat of a hold levels and pays, what the
// button shows afterwards, and the two overlay messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/CancellationToken.h"
#include "engine/ui/EventSystem.h"
#include "progression/AchievementUtility.h"
#include "team/LevelUpButtonBehaviour.h"
#include "team/OverlayTextSignal.h"
#include "team/TeamTestFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::Unit;

namespace {

// Drives the level-up control with real pointer input on a headless engine and checks the unit's
// level, the two balances, the button's look and the events that come out. SetUp builds the
// button, label, long-tap detector and control by hand; a test then starts the control's loop with
// a unit, a cost table and the list that owns the unit. The loop is a task that stays alive
// between taps, so frames must be stepped after an input or a cancel before results are read.
// Subscriptions made in SetUp collect level-ups in `levels` and messages in `overlays`.
constexpr int32_t MaxLv = 10;  // every rank of the fixture tables

class LevelUpButtonTest : public teamtest::TeamTest {
protected:
    LevelUpButtonBehaviour* control = nullptr;
    engine::Button* button = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* label = nullptr;
    engine::Vec2 at;
    // Two empty sprites that differ only by pointer: comparing the button's picture with them
    // tells which state the control chose, with no image needed.
    engine::SpriteRef on = std::make_shared<engine::Sprite>();
    engine::SpriteRef off = std::make_shared<engine::Sprite>();
    std::shared_ptr<const CostMaster> minionCosts;
    std::vector<LevelUpEvent> levels;
    std::vector<std::string> overlays;
    engine::rx::Disposable overlayWatch;
    engine::task::CancellationTokenSource cts;
    engine::task::Task<void> loop;

    // The control gets its detector and sprites before any loop starts, and the listeners are in
    // place before the first tap, so no event is missed.
    void SetUp() override {
        TeamTest::SetUp();
        button = uitest::MakeButton("LvUp", canvas, 270, 300, 200, 80, nullptr);
        picture = button->GetComponent<engine::Image>();
        auto* text = engine::Object::Create("Label", &button->GetObject());
        text->AddComponent<engine::RectTransform>();
        label = text->AddComponent<engine::Text>();
        auto* detector = button->GetObject().AddComponent<UILongTapButtonDetectBehaviour>();
        control = button->GetObject().AddComponent<LevelUpButtonBehaviour>();
        control->LongTapButtonDetectBehaviour = detector;
        control->InteractiveTrueSprite = on;
        control->InteractiveFalseSprite = off;
        control->OnLevelUpAsObservable().Subscribe([this](const LevelUpEvent& e) { levels.push_back(e); });
        overlayWatch = engine::rx::MessageBroker::Default().Receive<OverlayTextSignal>().Subscribe(
            [this](const OverlayTextSignal& s) { overlays.push_back(s.Text); });
        ASSERT_TRUE(MasterManager::Instance().TryGetMinionCostMaster(200002, minionCosts));
        // The expected balances in the tests are written as 1000 less the rows paid, so they
        // depend on these two amounts.
        SaveData::SetUserResource(UserResourceType::Coin, 1000);
        SaveData::SetUserResource(UserResourceType::CharacterExp, 1000);
        harness.Step();
        // Taken once and reused for taps, holds and the release in TearDown, so the button has to
        // stay where it is after this.
        at = engine::ui::ScreenCenterOf(button->GetObject());
    }
    // The loop is cancelled and the pointer lifted before the step, so that both take effect while
    // the scene still stands; a test may end with the pointer down. The overlay subscription goes
    // through the shared default broker and its callback captures this fixture, so it has to be
    // disposed before the fixture goes.
    void TearDown() override {
        cts.Cancel();
        engine::Input::FeedPointerUp(at);
        harness.Step();
        overlayWatch.Dispose();
        TeamTest::TearDown();
    }
    // An owned minion, levelled from the saved list.
    teamtest::LvEntityPtr Owned(int32_t lv) {
        auto m = Unit("m1", 200002, 1, lv);
        SaveData::Team::AddPossessionMinion(m);
        return m;
    }
    // Starts the loop at the unit's present level over the saved minion list; null costs stand for
    // the fixture's minion table. The step lets the loop reach its first wait, so the button
    // already shows its state when a test looks at it.
    void Run(const teamtest::LvEntityPtr& unit, std::shared_ptr<const CostMaster> costs = nullptr) {
        loop = control->LongTapLvUpLoopAsync(cts.Token(), costs ? costs : minionCosts, unit->lv, MaxLv,
                                             SaveData::Team::PossessionMinionList(), unit);
        harness.Step();
    }
    // The extra frame gives the loop time to act on the click before levels or balances are read.
    void Tap() { uitest::Tap(harness.Engine(), at); harness.Step(); }
    int32_t Coins() { return SaveData::GetUserResource(UserResourceType::Coin); }
    int32_t Exp() { return SaveData::GetUserResource(UserResourceType::CharacterExp); }
};

// The price comes from the row of the level being left, not of the one reached. From level 4 the
// first tap takes 25 coins and leaves 975; the second, from level 5, takes 27 and leaves 948.
TEST_F(LevelUpButtonTest, TapLevelsOncePayingTheRowBeingLeft) {
    auto unit = Owned(4);
    Run(unit);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(label->GetText(), "LEVEL UP");
    EXPECT_EQ(picture->Sprite(), on);
    Tap();
    EXPECT_EQ(unit->lv, 5);
    EXPECT_EQ(Coins(), 1000 - 25);  // row 4: 25 coins, 12 experience
    EXPECT_EQ(Exp(), 1000 - 12);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].unit, unit);
    EXPECT_EQ(levels[0].level, 5);
    EXPECT_TRUE(overlays.empty());
    Tap();  // now row 5 is paid
    EXPECT_EQ(Coins(), 1000 - 25 - 27);
}

TEST_F(LevelUpButtonTest, HoldLevelsOnEachRepeatAndTheReleaseAddsNoLevel) {
    auto unit = Owned(1);
    Run(unit);
    engine::Input::FeedPointerDown(at);
    // Still short of the first repeat at 0.675 s, so holding alone has levelled nothing yet.
    harness.RunSeconds(0.6);
    EXPECT_EQ(unit->lv, 1);
    // One second in all lies between the second repeat at 0.925 s and a third, which at the same
    // pace would come at 1.175 s. Levels 1 and 2 are paid, 20 + 22 coins.
    harness.RunSeconds(0.4);  // fires at 0.675 and 0.925 s
    EXPECT_EQ(unit->lv, 3);
    engine::Input::FeedPointerUp(at);
    harness.RunSeconds(1.0);
    EXPECT_EQ(unit->lv, 3) << "the click that ends a hold is not one more level";
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(Coins(), 1000 - 20 - 22);
    Tap();  // and a tap after the hold still counts
    EXPECT_EQ(unit->lv, 4);
}

TEST_F(LevelUpButtonTest, ReachingTheMaximumShowsMaxAndSaysSoOnce) {
    auto unit = Owned(MaxLv - 1);
    Run(unit);
    Tap();
    EXPECT_EQ(unit->lv, MaxLv);
    EXPECT_EQ(label->GetText(), "MAX");
    EXPECT_EQ(picture->Sprite(), off);
    EXPECT_FALSE(button->Interactable());
    const int32_t coins = Coins();
    Tap();
    // This hold runs well past the first repeat, to show that repeats are refused at the maximum
    // as taps are. The pointer stays down until TearDown.
    engine::Input::FeedPointerDown(at);
    harness.RunSeconds(1.5);
    EXPECT_EQ(unit->lv, MaxLv);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(overlays, std::vector<std::string>{"Already reached max level"});
}

// After the first level 30 - 20 = 10 coins are left, less than the 22 of row 2. The control finds
// this right after levelling, so the button is off and the message out before another tap. The
// label keeps its words, unlike at the maximum.
TEST_F(LevelUpButtonTest, AnUnaffordableNextRowSaysSoAndStopsTheButton) {
    SaveData::SetUserResource(UserResourceType::Coin, 30);  // row 1 costs 20, row 2 costs 22
    auto unit = Owned(1);
    Run(unit);
    Tap();
    EXPECT_EQ(unit->lv, 2);
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(picture->Sprite(), off);
    EXPECT_EQ(label->GetText(), "LEVEL UP");
    EXPECT_EQ(overlays, std::vector<std::string>{"You don't have enough resources"});
    Tap();
    EXPECT_EQ(unit->lv, 2);
    EXPECT_EQ(Coins(), 10);
}

TEST_F(LevelUpButtonTest, FreeEntriesAreNotPaid) {
    auto costs = std::make_shared<CostMaster>();
    auto row = std::make_shared<CostData>();
    row->lv = 1;
    // Pairs of resource id and amount. Only the first is charged, 5 coins; the entry with a
    // negative amount and the one with id 0 leave the balances alone.
    row->costs = {{1, 5}, {6, -1}, {0, 7}};
    costs->AddData(row);
    auto unit = Owned(1);
    Run(unit, costs);
    Tap();
    EXPECT_EQ(unit->lv, 2);
    EXPECT_EQ(Coins(), 995);
    EXPECT_EQ(Exp(), 1000);
}

// A broken table sells nothing: without rows, or with a row short of the material entry the
// dialogs show, the button stays off (logged) and a tap neither levels nor pays.
TEST_F(LevelUpButtonTest, ABrokenTableLeavesTheButtonOff) {
    auto coinsOnly = std::make_shared<CostMaster>();
    auto row = std::make_shared<CostData>();
    row->id = "coins_only_1";
    row->lv = 1;
    row->costs = {{1, 5}};
    coinsOnly->AddData(row);
    struct Case {
        const char* name;
        std::shared_ptr<const CostMaster> costs;
        // Null means that no log text is checked for the case.
        const char* logged;
    } cases[] = {
        {"no rows", std::make_shared<CostMaster>(), nullptr},
        {"a row of coins only", coinsOnly, "level-up has no cost 1 (row coins_only_1 lv 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate own id per case keeps the units apart in the saved list, which is not emptied
        // between cases.
        auto unit = Unit(std::string("m-") + c.name, 200002, 1, 1);
        SaveData::Team::AddPossessionMinion(unit);
        levels.clear();
        // Made before Run, since the warning is logged while the loop starts.
        engine::log::Capture log;
        Run(unit, c.costs);
        EXPECT_FALSE(button->Interactable());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, engine::log::Level::Warning));
        }
        Tap();
        EXPECT_EQ(unit->lv, 1);
        EXPECT_EQ(Coins(), 1000);
        EXPECT_TRUE(levels.empty());
        // The button is off but the loop has not ended: it waits on until it is restarted or
        // cancelled.
        EXPECT_FALSE(loop.IsCompleted());
    }
}

TEST_F(LevelUpButtonTest, AUnitNoLongerInTheListEndsTheLoopUnpaid) {
    auto unit = Owned(1);
    Run(unit);
    // The unit goes while the loop is already waiting, so its absence has to be noticed on the
    // tap, before anything is paid.
    SaveData::Team::RemovePossessionMinion(unit);
    Tap();
    EXPECT_EQ(unit->lv, 1);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(loop.IsCompleted());
    EXPECT_FALSE(loop.IsFaulted());
}

TEST_F(LevelUpButtonTest, AListHoldingItsOwnCopyStillStopsAtTheMaximum) {
    // The hero's list is made for the call and holds a copy of the selected entity.
    auto selected = Unit("hero", 100001, 1, MaxLv - 1);
    // The list's entity is a different object with the same ids, so it cannot be found by pointer.
    // Both it and the selected one must reach level 10; if one lagged behind, later taps could go
    // on paying.
    loop = control->LongTapLvUpLoopAsync(cts.Token(), minionCosts, selected->lv, MaxLv,
                                         std::vector<teamtest::LvEntityPtr>{Unit("hero", 100001, 1, MaxLv - 1)},
                                         selected);
    harness.Step();
    Tap();
    const int32_t coins = Coins();
    Tap();
    Tap();
    EXPECT_EQ(selected->lv, MaxLv);
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].unit->lv, MaxLv);
    EXPECT_EQ(Coins(), coins) << "no level may be paid without being gained";
}

TEST_F(LevelUpButtonTest, StartingAgainReplacesTheRunUnderWay) {
    auto unit = Owned(1);
    Run(unit);
    // Keeps a handle on the first run, because the next Run overwrites `loop`. Were both still
    // listening, one tap would give two level events.
    auto first = loop;
    Run(unit);  // a screen restarting the control after a change of the unit
    EXPECT_TRUE(first.IsCompleted());
    Tap();
    EXPECT_EQ(unit->lv, 2);
    EXPECT_EQ(Coins(), 980) << "one tap, one level, one payment";
    EXPECT_EQ(levels.size(), 1u);
}

TEST_F(LevelUpButtonTest, CancellationEndsTheLoopQuietly) {
    auto unit = Owned(1);
    Run(unit);
    cts.Cancel();
    harness.Step();
    EXPECT_TRUE(loop.IsCompleted());
    EXPECT_FALSE(loop.IsFaulted());
    Tap();
    EXPECT_EQ(unit->lv, 1);
}

TEST_F(LevelUpButtonTest, RunForMinionSavesCountsAndUpdatesTheCostText) {
    auto unit = Owned(1);
    // Compared as a difference, so the test does not depend on the count it starts from.
    const int32_t before = AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionUpgrade);
    std::vector<CostTextEvent> texts;
    control->OnUpdateCostTextAsObservable().Subscribe([&](const CostTextEvent& e) { texts.push_back(e); });
    control->RunForMinion(cts.Token(), unit);
    harness.Step();
    Tap();
    EXPECT_EQ(unit->lv, 2);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionUpgrade), before + 1);
    // Drops the list held in memory; without this the check would pass on the live unit even if
    // nothing had been saved.
    SaveData::Team::PossessionMinions().Unload();  // read back from the save
    ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->lv, 2);
    ASSERT_EQ(texts.size(), 1u);
    // The price of the next level, row 2, not the 20 just paid; 980 coins are left, so it can be
    // afforded.
    EXPECT_EQ(texts[0].text, "22");
    EXPECT_TRUE(texts[0].canLevelUp);
}

}  // namespace
