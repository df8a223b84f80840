/*
 * Checks the dialogs that end a battle, won or lost, by building each one on the fixture's canvas,
 * filling it through its setters and reading back the labels, active flags and click streams. One
 * sample quest feeds both clear dialogs, and a helper turns a row of reward icons into a list of
 * strings, so that content and order are compared together. Filled-in values are read straight
 * after the setter, while button tests call Show and step the harness before pressing.
 */
#include <string>
#include <vector>

#include "shell/CommonIcon.h"
#include "world/dialogs/ResultDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using ResultDialogsTest = WorldDialogTest;

// The amount labels of the active icons under a row, in order.
std::vector<std::string> Amounts(const engine::Handle<engine::RectTransform>& row) {
    std::vector<std::string> out;
    for (engine::Object* child : row.Get()->GetObject().Children()) {
        auto* icon = child->GetComponent<Pellmora::CommonIcon>();
        // Children without an icon and inactive icons are passed over, so an icon that is present
        // but switched off doesn't count as a reward.
        if (!icon || !child->ActiveSelf()) continue;
        engine::Text* label = icon->_amountLabel.Get();
        // An icon with no label still takes its place as "?", so the comparison fails at that
        // position instead of the list coming out one shorter.
        out.push_back(label ? label->text : "?");
    }
    return out;
}

// The amounts all differ, so two rewards in swapped places would show up in the expected lists.
Pellmora::QuestData Quest() {
    Pellmora::QuestData q;
    q.zone = 2;
    q.stage = 5;
    q.coin = 100;
    q.coinEvery = 20;
    q.characterExp = 7;
    q.equipExp = 8;
    q.playerExp = 9;
    return q;
}

TEST_F(ResultDialogsTest, ResultDialogsStayHiddenUntilShown) {
    auto* clear = Make<ClearStageDialog>(WorldDialogType::ClearStage);
    auto* defeat = Make<DefeatDialog>(WorldDialogType::Defeat);
    // The steps give both dialogs time to start up, so the checks cover more than the moment of
    // creation.
    h.Step(2);
    EXPECT_FALSE(clear->GetObject().ActiveSelf());
    EXPECT_FALSE(defeat->GetObject().ActiveSelf());
    int opened = 0;
    clear->OnOpenAsObservable().Subscribe([&](engine::rx::Unit) { ++opened; }).AddTo(*canvas);
    clear->Show();
    h.Step(30);
    EXPECT_EQ(opened, 1);
}

TEST_F(ResultDialogsTest, StageClearShowsEveryRewardAndTheStage) {
    auto* d = Make<ClearStageDialog>(WorldDialogType::ClearStage);
    d->SetData(Quest());
    EXPECT_EQ(d->stageNumber.Get()->text, "5");
    // The first coin amount is both kinds added together: coin 100 + coinEvery 20 = 120. The
    // experience amounts 7, 8 and 9 follow in the order character, equipment, player.
    EXPECT_EQ(Amounts(d->rewardIconParent), (std::vector<std::string>{"x120", "x7", "x8", "x9", "x30"}));
    EXPECT_GT(Count("2-5"), 0);  // the boss-complete progression event of zone 2, stage 5
}

TEST_F(ResultDialogsTest, ZoneClearShowsEveryClearCoinsAndTheFirstTimeGroupOnlyWhenAsked) {
    auto* d = Make<ClearZoneDialog>(WorldDialogType::ClearZone);
    // Here the two kinds of coins stay apart: 20 in this row, and 100 without the 20 in the
    // first-time row below.
    d->SetEveyReward(20);
    EXPECT_EQ(Amounts(d->rewardIconParent), std::vector<std::string>{"x20"});
    EXPECT_FALSE(d->firstTimeReward.Get()->GetObject().ActiveSelf());
    d->ShowFirstTimeReward();
    d->SetFirstTimeReward(Quest());
    EXPECT_TRUE(d->firstTimeReward.Get()->GetObject().ActiveSelf());
    EXPECT_EQ(Amounts(d->firstTimeRewardIconParent), (std::vector<std::string>{"x100", "x7", "x8", "x9", "x30"}));
    int next = 0;
    d->OnNextClickAsObservable().Subscribe([&](engine::rx::Unit) { ++next; }).AddTo(*canvas);
    d->Show();
    h.Step(2);
    d->nextButton.Get()->Press();
    EXPECT_EQ(next, 1);
}

TEST_F(ResultDialogsTest, DefeatShowsTheReachedWaveAndHeldRecord) {
    auto* d = Make<DefeatDialog>(WorldDialogType::Defeat);
    d->SetData(3, 14);
    EXPECT_EQ(d->reachWaveNumber.Get()->text, "3-14");
    d->ShowNewRecord(true);
    EXPECT_TRUE(d->newRecord.Get()->ActiveSelf());
    d->ShowNewRecord(false);
    EXPECT_FALSE(d->newRecord.Get()->ActiveSelf());
    int rollBack = 0, retry = 0;
    d->OnRollBackButtonClickAsObservable().Subscribe([&](engine::rx::Unit) { ++rollBack; }).AddTo(*canvas);
    d->OnRetryAgainButtonClickAsObservable().Subscribe([&](engine::rx::Unit) { ++retry; }).AddTo(*canvas);
    d->Show();
    h.Step(2);
    d->rollBackButton.Get()->Press();
    d->tryAgainButton.Get()->Press();
    // The second press must count too: a press neither closes this dialog to further input nor
    // uses the button up.
    d->tryAgainButton.Get()->Press();
    EXPECT_EQ(rollBack, 1);
    EXPECT_EQ(retry, 2);
}

// The right-hand choice only for an earlier checkpoint; a single choice stands in the middle.
TEST_F(ResultDialogsTest, RollBackShowsTheRightButtonOnlyForAnEarlierCheckpoint) {
    struct Case {
        int left, right;
        bool rightShown;
    };
    // With 1 and 1 both choices name the same wave, so only the left button remains, at x = 0.
    // With 1 and 11 both show and the left one moves to a negative x.
    for (const Case& c : {Case{1, 1, false}, Case{1, 11, true}}) {
        auto* d = Make<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack);
        d->SetData(c.left, c.right);
        EXPECT_EQ(d->rollBackRightButton.Get()->GetObject().ActiveSelf(), c.rightShown) << c.right;
        EXPECT_EQ(d->leftButtonText.Get()->text, "Wave " + std::to_string(c.left));
        const float leftX = d->rollBackLeftButton.Get()->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
        if (c.rightShown) {
            EXPECT_EQ(d->rightButtonText.Get()->text, "Wave " + std::to_string(c.right));
            EXPECT_LT(leftX, 0);
        } else {
            EXPECT_FLOAT_EQ(leftX, 0);
        }
    }
}

TEST_F(ResultDialogsTest, CloseButtonsOfTheDefeatChoicesCloseWithoutAnnouncing) {
    auto* rollBack = Make<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack);
    auto* tryAgain = Make<DefeatTryAgainDialog>(WorldDialogType::DefeatTryAgain);
    int announced = 0, closeClicks = 0;
    // The casts give the braced list a single element type, which the loop needs because the two
    // dialogs are different classes.
    for (DialogBase* d : {static_cast<DialogBase*>(rollBack), static_cast<DialogBase*>(tryAgain)})
        d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++announced; }).AddTo(*canvas);
    rollBack->OnCloseClick().Subscribe([&](engine::rx::Unit) { ++closeClicks; }).AddTo(*canvas);
    tryAgain->OnCloseClick().Subscribe([&](engine::rx::Unit) { ++closeClicks; }).AddTo(*canvas);
    rollBack->Show();
    tryAgain->Show();
    h.Step(2);
    rollBack->closeButton.Get()->Press();
    tryAgain->closeButton.Get()->Press();
    // A click on the close button is reported on its own stream, separate from the close
    // announcement, which must stay at zero although both dialogs are already closing.
    EXPECT_EQ(closeClicks, 2);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(rollBack->IsClosing());
    EXPECT_TRUE(tryAgain->IsClosing());
}

TEST_F(ResultDialogsTest, TryAgainDisabledEmeraldButtonEmitsNothing) {
    auto* d = Make<DefeatTryAgainDialog>(WorldDialogType::DefeatTryAgain);
    d->SetData(10);
    EXPECT_EQ(d->emeraldText.Get()->text, "10");
    int emerald = 0, reward = 0;
    d->OnEmeraldClick().Subscribe([&](engine::rx::Unit) { ++emerald; }).AddTo(*canvas);
    d->OnRewardClick().Subscribe([&](engine::rx::Unit) { ++reward; }).AddTo(*canvas);
    d->Show();
    h.Step(2);
    d->SetEnableEmeraldButton(false);
    d->emeraldButton.Get()->Press();
    // The reward press shows that the dialog does take input at this point, so the zero for
    // emerald comes from the disabled button. The later press, after enabling, shows that its
    // subscription worked all along.
    d->rewardButton.Get()->Press();
    EXPECT_EQ(emerald, 0);
    EXPECT_EQ(reward, 1);
    d->SetEnableEmeraldButton(true);
    d->emeraldButton.Get()->Press();
    EXPECT_EQ(emerald, 1);
}

}  // namespace
}  // namespace worlddialogtest
