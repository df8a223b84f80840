/*
 * Drives the achievement dialog end to end: a test seeds counts and item balances, opens the
 * dialog, presses its buttons and steps the harness, then checks what the dialog shows, what
 * SaveData holds and which signals went out. Counts and balances sit in shared static stores, so
 * what is seeded before opening decides the first page and the tab marks. Pages are looked up by
 * category, then rows and chests by their table id. A recorder on the message broker keeps the
 * achievement signals, so that a double press can be told from a single one.
 */
#include <string>
#include <vector>

#include "engine/time/Clocks.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementSignal.h"
#include "progression/AchievementUtility.h"
#include "progression/OfflineEarningUtility.h"
#include "shell/HapticManager.h"
#include "world/dialogs/AchievementDialog.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Pellmora::AchievementCategory;
using Pellmora::AchievementSignal;
using Pellmora::AchievementType;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
namespace AchievementUtility = Pellmora::AchievementUtility;

class AchievementDialogTest : public WorldDialogTest {
protected:
    // Subscribing in the constructor means signals sent while a dialog opens are recorded too. The
    // base class must have set canvas by now, as it is dereferenced here, and the subscription is
    // tied to that canvas.
    AchievementDialogTest() {
        engine::rx::MessageBroker::Default()
            .Receive<AchievementSignal>()
            .Subscribe([this](const AchievementSignal& s) { achievementSignals.push_back(s); })
            .AddTo(*canvas);
    }

    // Callers read pages, tabs and rows straight after this returns, with no step in between.
    AchievementDialog* OpenDialog() {
        auto* d = Make<AchievementDialog>(WorldDialogType::Achievement);
        Open(d);
        return d;
    }
    // The category value doubles as the index into pages, tabs and marks: Main is 0, Weekly 1 and
    // Daily 2. Reordering the enum would shift the bare tab numbers used in these tests.
    static AchievementDialogContent* Page(AchievementDialog* d, AchievementCategory c) {
        return d->_contents[static_cast<size_t>(c)].Get();
    }
    // Callers use the result at once, so the id must belong to the category asked for.
    static AchievementDialogCell* Row(AchievementDialog* d, AchievementCategory c, uint64_t id) {
        for (auto& h : Page(d, c)->_list.Get()->Cells())
            if (h.Get() && h.Get()->Id() == id) return h.Get();
        // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer.
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // Works for Weekly and Daily only, as the main page has no reward gauge. Boxes with no Data
    // bound are passed over before their id is read.
    static AchievementDialogChestBox* Chest(AchievementDialog* d, AchievementCategory c, uint64_t id) {
        for (auto& h : Page(d, c)->_rewardGauge.Get()->_chestBoxes)
            if (h.Get() && h.Get()->Data() && h.Get()->Data()->id == id) return h.Get();
        ADD_FAILURE() << "no chest " << id;
        return nullptr;
    }
    // Which of claim, go, in progress and complete the row shows.
    static std::string Shown(AchievementDialogCell* row) {
        // Each visible part adds its word and a space, so comparing with "claim " also proves the
        // other three are hidden. ActiveSelf ignores the parents, so a row on a hidden page can be
        // read as well.
        std::string out;
        if (row->_claimButton.Get()->GetObject().ActiveSelf()) out += "claim ";
        if (row->_goButton.Get()->GetObject().ActiveSelf()) out += "go ";
        if (row->_inProgressButton.Get()->ActiveSelf()) out += "progress ";
        if (row->_complete.Get()->ActiveSelf()) out += "complete ";
        return out;
    }
    int Count(AchievementSignal::SignalType type) const {
        int n = 0;
        for (const auto& s : achievementSignals) n += s.Type == type;
        return n;
    }
    static int32_t Items(UserResourceType t) { return SaveData::GetUserResource(t); }
    // Every count, claim, chest and item gone, as after the resets.
    static void ClearAchievements() {
        // Item balances must go too: the 100 weekly items of one case would otherwise keep the
        // Weekly tab marked in the next, which expects a mark on Main alone.
        for (auto c : {AchievementCategory::Main, AchievementCategory::Weekly, AchievementCategory::Daily}) {
            AchievementUtility::Reset(c);
            Pellmora::AchievementRewardUtility::Reset(c);
        }
    }

    // Kept in order of arrival, so back() is the latest signal.
    std::vector<AchievementSignal> achievementSignals;
};

// Daily is the fallback when nothing can be claimed, and it wins over Weekly when both have
// something. A mark depends only on its own page, so in the last case Weekly stays marked although
// Daily is opened.
TEST_F(AchievementDialogTest, PagesFollowTheCategoriesAndOpenOnTheFirstWithSomethingToClaim) {
    struct Case {
        const char* what;
        void (*setup)();
        AchievementCategory first;
        // Indexed by category, so {false, true, true} marks Weekly and Daily.
        bool marks[3];
    };
    const Case cases[] = {
        {"nothing to claim", [] {}, AchievementCategory::Daily, {false, false, false}},
        {"a weekly row", [] { AchievementUtility::AddCount(AchievementCategory::Weekly, AchievementType::LogIn, 5); },
         AchievementCategory::Weekly, {false, true, false}},
        {"a weekly chest", [] { SaveData::SetUserResource(UserResourceType::WeeklyAchievementItem, 100); },
         AchievementCategory::Weekly, {false, true, false}},
        {"a main row", [] { AchievementUtility::AddCount(AchievementCategory::Main, AchievementType::LogIn, 3); },
         AchievementCategory::Main, {true, false, false}},
        {"a daily chest over a weekly row",
         [] {
             // 20 items reach the first daily chest. The log-ins are added to Weekly by name, so
             // the Daily mark comes from the chest alone.
             SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 20);
             AchievementUtility::AddCount(AchievementCategory::Weekly, AchievementType::LogIn, 5);
         },
         AchievementCategory::Daily, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the store is emptied, then seeded, and only then is the dialog
        // opened, because the first page is chosen at opening.
        ClearAchievements();
        c.setup();
        AchievementDialog* d = OpenDialog();
        // These assert rather than expect, since the loop below indexes three entries of each.
        ASSERT_EQ(d->_contents.size(), 3u);
        ASSERT_EQ(d->_tabs.size(), 3u);
        const char* captions[] = {"Main", "Weekly", "Daily"};
        for (int i = 0; i < 3; ++i) {
            const auto category = static_cast<AchievementCategory>(i);
            AchievementDialogContent* page = d->_contents[size_t(i)].Get();
            EXPECT_EQ(page->_category, category);
            // The list holds every table row of its category, whether or not its target is met.
            EXPECT_EQ(page->_list.Get()->Cells().size(),
                      MasterManager::Instance().AchievementMaster()->GetDataByCategory(category).size());
            EXPECT_EQ(d->_tabs[size_t(i)].Get()->GetObject().FindChild("Caption")->GetComponent<engine::Text>()->text,
                      captions[i]);
            const bool selected = category == c.first;
            EXPECT_EQ(page->GetObject().ActiveSelf(), selected) << captions[i];
            auto* animator = d->_tabs[size_t(i)].Get()->GetObject().GetComponent<engine::Animator>();
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, selected ? "Selected" : "Normal") << captions[i];
            EXPECT_EQ(d->_tabNoticeMarks[size_t(i)].Get()->ActiveSelf(), c.marks[i]) << captions[i];
        }
        EXPECT_EQ(d->SelectedTab(), static_cast<int>(c.first));
        // The dialog is closed and given a step before the next case empties the store and opens
        // another.
        d->Close();
        h.Step();
    }
}

TEST_F(AchievementDialogTest, TabsSwitchPagesAndOnlyTheGaugePagesHaveTimerGaugeAndFlight) {
    AchievementDialog* d = OpenDialog();
    d->_tabs[1].Get()->Press();
    // The animator states are read only after stepping, which gives the animators time to act on
    // the triggers.
    h.Step(2);
    EXPECT_EQ(d->SelectedTab(), 1);
    EXPECT_TRUE(Page(d, AchievementCategory::Weekly)->GetObject().ActiveSelf());
    EXPECT_FALSE(Page(d, AchievementCategory::Daily)->GetObject().ActiveSelf());
    EXPECT_EQ(d->_tabs[1].Get()->GetObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Selected");
    EXPECT_EQ(d->_tabs[2].Get()->GetObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Normal");
    // Back and forth: a trigger left from the first choice must not undo the second.
    d->_tabs[2].Get()->Press();
    // With no step between the presses, tab 1 is deselected and selected again before its animator
    // runs, so triggers of both choices can be waiting together.
    d->_tabs[1].Get()->Press();
    h.Step(3);
    EXPECT_EQ(d->_tabs[1].Get()->GetObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Selected");
    EXPECT_EQ(d->_tabs[2].Get()->GetObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Normal");

    AchievementDialogContent* main = Page(d, AchievementCategory::Main);
    // The result is false only if all three handles are empty, so a single one present on the main
    // page fails the test.
    EXPECT_FALSE(main->_updateTimer.Get() || main->_rewardGauge.Get() || main->_itemAttractor.Get());
    for (auto c : {AchievementCategory::Weekly, AchievementCategory::Daily}) {
        AchievementDialogContent* page = Page(d, c);
        EXPECT_TRUE(page->_updateTimer.Get() && page->_rewardGauge.Get() && page->_itemAttractor.Get());
        // Chests bound in item order, the gauge as long as the largest count.
        auto chests = MasterManager::Instance().AchievementRewardMaster()->GetDataByCategory(c);
        // Relies on the table giving rewards in rising item count: back() sets the gauge's length
        // and front() belongs to the first box.
        EXPECT_FLOAT_EQ(page->_rewardGauge.Get()->_gauge.Get()->MaxValue(), float(chests.back()->itemCount));
        EXPECT_EQ(page->_rewardGauge.Get()->_chestBoxes[0].Get()->_numberLabel.Get()->text,
                  std::to_string(chests.front()->itemCount));
    }
}

TEST_F(AchievementDialogTest, AClaimPaysOnceMovesTheRowLastAndFliesItsItems) {
    AchievementUtility::AddCount(AchievementType::LogIn, 1);  // "Log in today" is met
    AchievementDialog* d = OpenDialog();
    ASSERT_EQ(d->SelectedTab(), static_cast<int>(AchievementCategory::Daily));
    AchievementDialogCell* row = Row(d, AchievementCategory::Daily, 900201);
    // The claimable row leads the list.
    EXPECT_EQ(row->GetObject().SiblingIndex(), 0);
    EXPECT_EQ(Shown(row), "claim ");
    EXPECT_EQ(row->_progressLabel.Get()->text, "1/1");
    EXPECT_TRUE(row->_progressMaxBar.Get()->ActiveSelf());
    EXPECT_TRUE(d->_tabNoticeMarks[2].Get()->ActiveSelf());

    // Both presses come before any step, so hiding the button on a later frame would be too late
    // to stop the second. A double payment would show as 20 items and two Claim signals.
    row->_claimButton.Get()->Press();
    row->_claimButton.Get()->Press();  // a second tap in the same frame
    h.Step();
    EXPECT_EQ(Items(UserResourceType::DailyAchievementItem), 10);
    EXPECT_EQ(Count(AchievementSignal::SignalType::Claim), 1);
    EXPECT_EQ(Count(AchievementSignal::SignalType::ItemAttract), 1);
    EXPECT_TRUE(signals.empty()) << "items fly to the gauge, not to the header";
    EXPECT_EQ(Shown(row), "complete ");
    EXPECT_EQ(row->GetObject().SiblingIndex(), row->GetObject().GetTransform().Parent()->GetObject().ChildCount() - 1);
    // The 10 items just paid stay below the 20 of the first chest, so nothing on the page is left
    // to claim and the mark goes out.
    EXPECT_FALSE(d->_tabNoticeMarks[2].Get()->ActiveSelf());

    // A later refresh never offers the paid row again.
    Page(d, AchievementCategory::Daily)->UpdateContent();
    EXPECT_EQ(Shown(row), "complete ");
    // Press is called on a button that is now hidden, which shows that the claim itself refuses a
    // paid row and does not lean on visibility.
    row->_claimButton.Get()->Press();
    EXPECT_EQ(Items(UserResourceType::DailyAchievementItem), 10);
}

// A main row is not finished by a claim: its target rises by 10 while the count stays. With 25
// wins the targets 10 and 20 can be claimed, and 30 cannot.
TEST_F(AchievementDialogTest, AMainClaimRaisesItsTargetAndFliesCoinsToTheHeader) {
    AchievementUtility::AddCount(AchievementType::StageClear, 25);
    SaveData::SetUserResource(UserResourceType::Coin, 0);
    AchievementDialog* d = OpenDialog();
    d->_tabs[0].Get()->Press();
    AchievementDialogCell* row = Row(d, AchievementCategory::Main, 900016);  // "Win {0} boss battles", 5000 coins
    EXPECT_EQ(row->_textLabel.Get()->text, "Win 10 boss battles");
    EXPECT_EQ(row->_progressLabel.Get()->text, "25/10");

    // Nothing is stepped from here on, so the payment, the header signal and the new row text must
    // all be in place when Press returns.
    row->_claimButton.Get()->Press();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 5000);
    EXPECT_EQ(signals, std::vector<Signal>{Signal::Coin});
    EXPECT_EQ(row->_textLabel.Get()->text, "Win 20 boss battles");
    EXPECT_EQ(Shown(row), "claim ");  // 25 of 20: claimable again

    row->_claimButton.Get()->Press();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 10000);
    EXPECT_EQ(row->_textLabel.Get()->text, "Win 30 boss battles");
    EXPECT_EQ(row->_progressLabel.Get()->text, "25/30");
    // The full bar shows only once the target is met: it was on at 1/1 in the daily test and is
    // off here at 25/30.
    EXPECT_FALSE(row->_progressMaxBar.Get()->ActiveSelf());
    EXPECT_EQ(Shown(row), "go ");  // on to the boss
    // A row with nowhere to go waits.
    EXPECT_EQ(Shown(Row(d, AchievementCategory::Main, 900013)), "progress ");
}

TEST_F(AchievementDialogTest, ClaimedItemsFlyToTheGaugeWhichThenWakesTheChest) {
    // 15 items leave the first chest 5 short of its 20; the row's 10 bring the balance to 25, past
    // the first chest but not enough for the second.
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 15);
    AchievementUtility::AddCount(AchievementType::LogIn, 1);
    AchievementDialog* d = OpenDialog();
    AchievementDialogRewardGauge* gauge = Page(d, AchievementCategory::Daily)->_rewardGauge.Get();
    AchievementDialogChestBox* first = Chest(d, AchievementCategory::Daily, 1000011);  // 20 items
    EXPECT_FLOAT_EQ(gauge->_gauge.Get()->Value(), 15);
    EXPECT_FALSE(first->_chestAnimation.Get()->IsPlaying());

    Row(d, AchievementCategory::Daily, 900201)->_claimButton.Get()->Press();
    h.Step();
    // The items fly on the page on screen only: the hidden weekly page would burst later.
    EXPECT_TRUE(Page(d, AchievementCategory::Daily)->_itemAttractor.Get()->_uiParticle.Get()->ActiveSelf());
    EXPECT_FALSE(Page(d, AchievementCategory::Weekly)->_itemAttractor.Get()->_uiParticle.Get()->ActiveSelf());
    // The gauge waits for the items to arrive.
    EXPECT_FLOAT_EQ(gauge->_gauge.Get()->Value(), 15);
    // Waits for the first movement, as the flight time is not fixed here, with 300 as the limit.
    // The run after it outlasts the gauge's own move.
    ASSERT_TRUE(h.RunUntil([&] { return gauge->_gauge.Get()->Value() > 15; }, 300));
    h.RunSeconds(AchievementDialogRewardGauge::GaugeSeconds + 1);
    EXPECT_FLOAT_EQ(gauge->_gauge.Get()->Value(), 25);
    EXPECT_TRUE(first->_chestAnimation.Get()->IsPlaying());
    EXPECT_FALSE(Chest(d, AchievementCategory::Daily, 1000012)->_chestAnimation.Get()->IsPlaying());

    // An animated move takes its time.
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 35);
    // Passing true asks for the animated move. Halfway through, the value is only required to lie
    // between 25 and 35, so the test does not depend on the easing curve.
    gauge->UpdateGauge(true);
    h.RunSeconds(AchievementDialogRewardGauge::GaugeSeconds / 2);
    EXPECT_GT(gauge->_gauge.Get()->Value(), 25);
    EXPECT_LT(gauge->_gauge.Get()->Value(), 35);
    h.RunSeconds(AchievementDialogRewardGauge::GaugeSeconds);
    EXPECT_FLOAT_EQ(gauge->_gauge.Get()->Value(), 35);
}

TEST_F(AchievementDialogTest, AChestOpensOnlyWhileItWobblesAndOnlyOnce) {
    // Haptics are switched on so that the fake records them; the single entry at the end covers
    // all three presses, the refused one included.
    Vantorel::Ossery::Haptics::HapticManager::SetIsEnabled(true);
    // One item short of the chest's 20, to test the edge of the condition.
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 19);
    SaveData::SetUserResource(UserResourceType::Coin, 0);
    AchievementDialog* d = OpenDialog();
    AchievementDialogChestBox* chest = Chest(d, AchievementCategory::Daily, 1000011);  // 1 h of coins and chara exp
    chest->_chestButton.Get()->Press();
    EXPECT_EQ(Count(AchievementSignal::SignalType::RewardClaim), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);

    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 20);
    // The gauge is refreshed by hand after the balance is written. Passing false skips the
    // animation, so the chest must wobble at once, without a step.
    Page(d, AchievementCategory::Daily)->_rewardGauge.Get()->UpdateGauge(false);
    ASSERT_TRUE(chest->_chestAnimation.Get()->IsPlaying());
    // The chest is worth one hour, hence 60 times the rate per minute. Coins started at 0, so
    // opening twice would show as double this amount.
    const int coinsPerHour = Pellmora::OfflineEarningUtility::GetCoinPerMinute() * 60;
    chest->_chestButton.Get()->Press();
    chest->_chestButton.Get()->Press();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), coinsPerHour);
    ASSERT_EQ(Count(AchievementSignal::SignalType::RewardClaim), 1);
    EXPECT_EQ(achievementSignals.back().Id, 1000011u);
    EXPECT_TRUE(chest->_check.Get()->ActiveSelf());
    EXPECT_FALSE(chest->_chestButton.Get()->GetObject().ActiveSelf());
    EXPECT_EQ(fakes.haptics->played.size(), 1u);
}

// No wins are counted, so the row is short of its first target and offers "go". Jumping starts the
// close without notifying OnCloseAsObservable, checked right after the press.
TEST_F(AchievementDialogTest, AGoButtonJumpsAndClosesWithoutAnnouncing) {
    AchievementDialog* d = OpenDialog();
    d->_tabs[0].Get()->Press();
    int closes = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closes; }).AddTo(*canvas);
    AchievementDialogCell* row = Row(d, AchievementCategory::Main, 900016);
    ASSERT_EQ(Shown(row), "go ");
    row->_goButton.Get()->Press();
    ASSERT_EQ(Count(AchievementSignal::SignalType::Jump), 1);
    EXPECT_EQ(achievementSignals.back().Id, 900016u);
    EXPECT_TRUE(d->IsClosing());
    EXPECT_EQ(closes, 0);
}

TEST_F(AchievementDialogTest, TheCountdownShowsTheTimeToTheResetAndNeverRunsBackwards) {
    const engine::DateTime now(2026, 3, 4, 10, 0, 0);
    struct Case {
        engine::TimeSpan left;
        const char* shown;
    };
    // Hours are unpadded below a day; from a day on, the days are split off and hours take two
    // digits, as in 132 h = 5 days + 12 h. Negative spans clamp to zero. Fractions are cut, not
    // rounded: one tick short of 25 h still reads 00:59:59 after the day.
    const Case cases[] = {
        {engine::TimeSpan(1, 2, 3), "1:02:03"},
        {engine::TimeSpan(0, 0, 0), "0:00:00"},
        {engine::TimeSpan(0, 0, -1), "0:00:00"},      // passed, not stored anew yet
        {engine::TimeSpan(-3, 0, 0), "0:00:00"},
        {engine::TimeSpan(23, 59, 59), "23:59:59"},
        {engine::TimeSpan::FromTicks(engine::TimeSpan(24, 59, 59).Ticks() + 9'999'999), "1 day 00:59:59"},
        {engine::TimeSpan(132, 20, 17), "5 days 12:20:17"},  // a week's countdown
        {engine::TimeSpan(168, 0, 0), "7 days 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AchievementDialogUpdateTimer::CountdownText(now + c.left, now), c.shown) << c.shown;

    // The clock and both reset times are set before opening, because the label is read without a
    // step. Time may move slightly meanwhile, hence the second accepted text.
    h.Utc().Set(now);
    SaveData::SetDailyUpdateTime(now + engine::TimeSpan(7, 5, 9));
    SaveData::SetWeeklyUpdateTime(now + engine::TimeSpan(100, 0, 0));
    AchievementDialog* d = OpenDialog();
    const std::string daily = Page(d, AchievementCategory::Daily)->_updateTimer.Get()->_timeLabel.Get()->text;
    EXPECT_TRUE(daily == "7:05:09" || daily == "7:05:08") << daily;
    // This leaves 9 s to the reset. After 0.6 s about 8.4 s remain, cut to 0:00:08, so the label
    // must have refreshed itself within that time.
    h.Utc().Set(now + engine::TimeSpan(7, 5, 0));
    h.RunSeconds(0.6);
    EXPECT_EQ(Page(d, AchievementCategory::Daily)->_updateTimer.Get()->_timeLabel.Get()->text, "0:00:08");
}

// Only the exact text {0} is replaced, at every place it occurs. Other braces, such as {1}, {0:D3}
// or a lone {, come through unchanged, where a real formatter could reject them.
TEST_F(AchievementDialogTest, TableTextsAreFilledNeverFormatted) {
    EXPECT_EQ(AchievementDialogCell::FillTarget("Win {0} boss battles", 10), "Win 10 boss battles");
    EXPECT_EQ(AchievementDialogCell::FillTarget("{0}/{0}", 3), "3/3");
    EXPECT_EQ(AchievementDialogCell::FillTarget("Log in today", 1), "Log in today");
    EXPECT_EQ(AchievementDialogCell::FillTarget("{1} {0:D3} {", 7), "{1} {0:D3} {");
    EXPECT_EQ(AchievementDialogCell::FillTarget("", 7), "");
}

}  // namespace
}  // namespace worlddialogtest
