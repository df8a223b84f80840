/*
 * Exercises the world screen's HUD through its buttons, its public calls and the messages it
 * listens to, then looks at what was created, loaded or moved. Build from the fixture makes the
 * screen and starts recording every dialog request in created and dialogs. Anything the screen
 * should pick up at its start, such as saved values or the previous level, must therefore be set
 * before Build. Dialog requests and scene loads are checked right after the call, while tweens,
 * banners and throttled checks need frames to pass.
 */
#include <gtest/gtest.h>

#include "engine/rx/MessageBroker.h"
#include "progression/AchievementUtility.h"
#include "progression/AchievementSignal.h"
#include "progression/PlayerLvUtility.h"
#include "shell/SceneID.h"
#include "world/dialogs/AchievementDialog.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "WorldSceneFixture.h"

namespace worldtest {
namespace {

using Pellmora::AchievementSignal;
using W::WorldDialogType;

class WorldUITest : public WorldSceneFixture {};

// The banner is identified by its pointer as well as its text, so replacing it with a new object
// would fail just like rewriting it.
TEST_F(WorldUITest, ASecondBannerIsDroppedWhileTheFirstShows) {
    Build();
    ui->ShowMessageBanner("first");
    auto* first = ui->messageBanner.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text.Get()->GetText(), "first");
    harness->Step();
    ui->ShowMessageBanner("second");
    EXPECT_EQ(ui->messageBanner.Get(), first);
    EXPECT_EQ(first->text.Get()->GetText(), "first");

    // Once the first has faded and gone, a new message shows.
    harness->RunSeconds(first->displayTimeForSecond + first->fadeTimeForSecond + 0.2);
    // The wait is the banner's own display and fade time plus 0.2 seconds of slack. By now its
    // object is gone, so the test asks the screen's handle and no longer touches first.
    EXPECT_EQ(ui->messageBanner.Get(), nullptr);
    ui->ShowMessageBanner("third");
    ASSERT_NE(ui->messageBanner.Get(), nullptr);
    EXPECT_EQ(ui->messageBanner.Get()->text.Get()->GetText(), "third");
    // The template itself stays hidden.
    EXPECT_FALSE(ui->messageBannerTemplate.Get()->GetObject().ActiveSelf());
}

// The button shown tells the current state: the off button while time runs normally, the on button
// while it is doubled. Pressing the off button therefore switches the speed-up on.
TEST_F(WorldUITest, SpeedUpIsSavedDoublesTimeAndIsRestoredNextTime) {
    Build();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(ui->speedUpOffButton.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->speedUpOnButton.Get()->GetObject().ActiveSelf());

    ui->speedUpOffButton.Get()->Press();
    EXPECT_TRUE(Pellmora::SaveData::IsBossBattleSpeedUp());
    // The engine's scale and the game's own setting are checked separately, because both have to
    // follow the press.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.f);
    EXPECT_FLOAT_EQ(GameGeneralSettings::TimeScale(), 2.f);
    EXPECT_TRUE(ui->speedUpOnButton.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->speedUpOffButton.Get()->GetObject().ActiveSelf());

    // Hidden, neither shows; shown again, the one of the saved state.
    ui->SetActiveSpeedUpButton(false);
    EXPECT_FALSE(ui->speedUpOnButton.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->speedUpOffButton.Get()->GetObject().ActiveSelf());
    // The on button must return, not the off one, because the saved state is still sped up.
    ui->SetActiveSpeedUpButton(true);
    EXPECT_TRUE(ui->speedUpOnButton.Get()->GetObject().ActiveSelf());

    // A new world screen in a new run starts doubled.
    ASSERT_TRUE(Pellmora::SaveData::Save());
    // The save is written before the restart. The in-memory data is then wiped and read back, so
    // the flag can only come from what was stored.
    harness->Restart();
    Pellmora::SaveData::ResetForTests();
    Pellmora::SaveData::Initialize();
    // The restart has put the scale back to 1, so the 2 seen after Build is the new screen's
    // doing. Build also replaces ui, and the old pointer must not be used past this point.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    Build();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.f);
    EXPECT_TRUE(ui->speedUpOnButton.Get()->GetObject().ActiveSelf());
}

TEST_F(WorldUITest, HideAtOnceThenShowTweensBack) {
    // Back into a running wave, so the battle leaves the HUD shown and alone.
    Pellmora::SaveData::SetQuestStage(2);
    Build();
    engine::RectTransform* top = ui->topAnimatedObjects[0].Get();
    engine::RectTransform* left = ui->leftAnimatedObjects[0].Get();
    engine::RectTransform* bottom = ui->bottomAnimatedObjects[0].Get();
    // The home positions are taken before anything is hidden; afterwards they could no longer be
    // read off the objects.
    const engine::Vec2 topHome = top->AnchoredPosition(), leftHome = left->AnchoredPosition();
    // A one second show puts the check after half a second in the middle of the tween and the one
    // after 1.1 seconds past its end.
    ui->showDuration = 1;

    // Hiding without animation places the objects at their hidden offsets within the call. The
    // show that follows hasn't had a frame yet, so the three positions below are still those of
    // the hidden state: 200 up, 250 to the left and 250 down.
    ui->HideAnimatedUI(false);
    ui->ShowAnimatedUI(true);
    // The hide completed at once before the show began.
    EXPECT_FLOAT_EQ(top->AnchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(left->AnchoredPosition().x, -250);
    EXPECT_FLOAT_EQ(bottom->AnchoredPosition().y, -250);
    harness->RunSeconds(0.5);
    // Only a position strictly between home and 200 is asked for, so the test doesn't depend on
    // the tween's easing.
    EXPECT_GT(top->AnchoredPosition().y, topHome.y);
    EXPECT_LT(top->AnchoredPosition().y, 200);
    harness->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(top->AnchoredPosition().y, topHome.y);
    EXPECT_FLOAT_EQ(left->AnchoredPosition().x, leftHome.x);
}

// Each signal is handled during Publish, so no frame is stepped before the result is read. Of the
// five, only the first jump and the reward claim may create a dialog.
TEST_F(WorldUITest, AchievementSignalsOpenTheirDialogs) {
    Build();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::Jump, 900016));  // clear stages: the boss
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::Jump, 900001));  // log in: nowhere to go
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::Jump, 12345));   // unknown: nothing
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::RewardClaim, 1000001));
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::ItemAttract, engine::Vec3{}));
    // Comparing the whole list also proves that the dead-end jump, the unknown id and the item
    // signal created nothing.
    EXPECT_EQ(created, (std::vector<WorldDialogType>{WorldDialogType::BossConfirm, WorldDialogType::AchievementReward}));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_NE(dynamic_cast<W::BossConfirmDialog*>(dialogs[0]), nullptr);
    // The reward dialog shows the chest of the signal: coins and character experience.
    auto* reward = dynamic_cast<W::AchievementRewardDialog*>(dialogs[1]);
    ASSERT_NE(reward, nullptr);
    // Two icons, one for each kind of reward in the chest.
    EXPECT_EQ(reward->Icons().size(), 2u);
    // None of these jumps leads to another scene, so no load may have begun.
    EXPECT_FALSE(Pellmora::SceneManager::IsLoadInFlight());
}

TEST_F(WorldUITest, AJumpClosesTheQuestsSilentlyUnlessItOpensNothing) {
    Build();
    // Opens the quests by their button and runs them past the opening clip. The result is a
    // handle, since the dialog is destroyed later in the test while the caller still holds it.
    auto openQuests = [&] {
        ui->_achievementButton.Get()->Press();
        EXPECT_NE(dynamic_cast<W::AchievementDialog*>(dialogs.back()), nullptr);
        engine::Handle<W::DialogBase> quests(dialogs.back());
        harness->Step(30);
        return quests;
    };
    auto& broker = engine::rx::MessageBroker::Default();
    int closes = 0;

    engine::Handle<W::DialogBase> quests = openQuests();
    quests.Get()->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closes; });
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::Jump, 900016));  // opens the boss
    EXPECT_EQ(created.back(), WorldDialogType::BossConfirm);
    // The handle can still be read here: the dialog is marked as closing but stays until a frame
    // is stepped.
    EXPECT_TRUE(quests.Get()->IsClosing());
    EXPECT_EQ(closes, 0);
    // The boss dialog is closed and two frames pass, so the second half starts with neither dialog
    // left over.
    dialogs.back()->Close();
    harness->Step(2);

    // Nowhere to go: the closing is announced, so nothing waits on it.
    quests = openQuests();
    // The second quests dialog is a new object with its own close stream and needs its own
    // subscription. The counter carries on from 0, so the 1 expected below belongs to this closing
    // alone.
    quests.Get()->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closes; });
    broker.Publish(AchievementSignal(AchievementSignal::SignalType::Jump, 900001));
    // The latest creation is still the quests dialog, which shows that the jump itself made
    // nothing.
    EXPECT_EQ(created.back(), WorldDialogType::Achievement);
    EXPECT_TRUE(quests.Get()->IsClosing());
    EXPECT_EQ(closes, 1);
}

TEST_F(WorldUITest, GoButtonsJumpToTheScreenOfTheirAchievement) {
    using Pellmora::AchievementJumpTarget;
    using Pellmora::AchievementType;
    // One row per jump: the achievement type and whether the offer button shows go in; the dialogs
    // created, the scenes loaded and the target left for the team screen are expected to come out.
    struct Case {
        AchievementType type;
        bool offerShown;
        std::vector<WorldDialogType> dialogs;
        std::vector<SceneID> loads;
        AchievementJumpTarget teamTarget;
    };
    // SpecialOffer appears twice because its result hangs on the offer button: shown, it opens the
    // confirm dialog; hidden, it goes nowhere. The two rows that lead to the same team scene
    // differ only in the target they leave there.
    const Case cases[] = {
        {AchievementType::OfflineEarning, true, {WorldDialogType::OfflineEarning}, {}, AchievementJumpTarget::None},
        {AchievementType::BossBattle, true, {WorldDialogType::BossConfirm}, {}, AchievementJumpTarget::None},
        {AchievementType::SpecialOffer, true, {WorldDialogType::RvConfirm}, {}, AchievementJumpTarget::None},
        {AchievementType::SpecialOffer, false, {}, {}, AchievementJumpTarget::None},
        {AchievementType::EquipUpgrade, true, {}, {SceneID::TeamUI}, AchievementJumpTarget::HeroEnhance},
        {AchievementType::MinionMerge, true, {}, {SceneID::TeamUI}, AchievementJumpTarget::MinionMerge},
        {AchievementType::EquipGacha, true, {}, {SceneID::Shop}, AchievementJumpTarget::None},
    };
    Build();
    // The master list shares this record with the test, so changing its type in the loop changes
    // what the jump finds under id 900099 without adding a row each time.
    auto record = std::make_shared<Pellmora::AchievementData>();
    record->id = 900099;
    record->param = "1";
    Pellmora::MasterManager::Instance().AchievementMaster()->dataList.push_back(record);
    std::vector<SceneID> loads;
    Pellmora::SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([&](SceneID id) { loads.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        record->type = c.type;
        // Everything the jump reads or leaves behind is put back before each row, so no result can
        // come from the row before.
        ui->SetRvButtonEnabled(c.offerShown);
        created.clear();
        loads.clear();
        Pellmora::AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
        const bool opened = ui->JumpByAchievement(record->id);
        // A jump reports true exactly when it led somewhere. For SpecialOffer with the offer
        // hidden both lists are empty, so the expected value is false.
        EXPECT_EQ(opened, !c.dialogs.empty() || !c.loads.empty());
        EXPECT_EQ(created, c.dialogs);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(Pellmora::AchievementUtility::JumpTarget(), c.teamTarget);
        // A second jump while the first screen loads goes nowhere and leaves no target behind.
        if (!c.loads.empty()) {
            // The first jump's target is cleared so that one set by the refused second jump would
            // be noticed. The load begun by the first is still in flight, since no frame has
            // passed.
            Pellmora::AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
            EXPECT_FALSE(ui->JumpByAchievement(record->id));
            EXPECT_EQ(Pellmora::AchievementUtility::JumpTarget(), AchievementJumpTarget::None);
        }
        // Rows that opened a dialog must close it before the next one. The list may hold null for
        // requests that made nothing, and dialogs already closing are left alone.
        for (auto* d : dialogs)
            if (d && !d->IsClosing()) d->Close();
        // The pointers are dropped before any frame runs, because the closed dialogs are destroyed
        // then.
        dialogs.clear();
        // The next row would be refused while a load is in flight, so the loop waits for it to
        // end, with 600 as the limit, and stops the test if it doesn't.
        ASSERT_TRUE(harness->RunUntil([] { return !Pellmora::SceneManager::IsLoadInFlight(); }, 600));
        harness->Step(2);
    }
}

TEST_F(WorldUITest, ButtonsOpenTheirDialogsAndScenes) {
    Build();
    // The dialogs are opened on top of each other with no frame and no closing between, so an open
    // dialog doesn't block these buttons.
    ui->_settingButton.Get()->Press();
    ui->_achievementButton.Get()->Press();
    // The chest shows one box for its fill; that box's button opens the earnings.
    int shownBoxes = 0;
    for (auto& box : ui->_chestButton.Get()->_boxes) {
        // Hidden boxes are skipped, because pressing a button from code says nothing about whether
        // a player could reach it.
        if (!box.Get()->ActiveSelf()) continue;
        ++shownBoxes;
        box.Get()->GetComponentInChildren<engine::Button>()->Press();
    }
    EXPECT_EQ(shownBoxes, 1);
    EXPECT_EQ(created, (std::vector<WorldDialogType>{WorldDialogType::Setting, WorldDialogType::Achievement,
                                                     WorldDialogType::OfflineEarning}));
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_NE(dynamic_cast<W::SettingDialog*>(dialogs[0]), nullptr);
    EXPECT_NE(dynamic_cast<W::AchievementDialog*>(dialogs[1]), nullptr);
    auto* earnings = dynamic_cast<W::OfflineEarningDialog*>(dialogs[2]);
    ASSERT_NE(earnings, nullptr);
    // The claimed earnings fly from the chest.
    EXPECT_EQ(earnings->ParticlePos(), ui->_chestButton.Get()->GetTransform().Position());

    std::vector<SceneID> loads;
    // Listening begins only now, so the list holds just what the team button causes. The load is
    // announced before it starts, so no frame is needed to see it.
    Pellmora::SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([&](SceneID id) { loads.push_back(id); });
    ui->_teamButton.Get()->Press();
    EXPECT_EQ(loads, (std::vector<SceneID>{SceneID::TeamUI}));
}

// The fixture's set-up leaves no level-up pending, so the previous level is lowered before Build.
// The extra frames give a repeated check the chance to open a second dialog, which the count of
// exactly one rules out.
TEST_F(WorldUITest, AShownLevelAboveThePreviousOneOpensOneLevelUpDialog) {
    Pellmora::PlayerLvUtility::SetPrevLevel(0);
    Build();
    harness->Step(5);
    EXPECT_EQ(std::count(created.begin(), created.end(), WorldDialogType::PlayerLevelUp), 1);
}

TEST_F(WorldUITest, ProgressGaugeTweensAndTreatsNaNAsZero) {
    Build();
    engine::Image* gauge = ui->greenGage.Get();
    ui->SetProgress(0.5f);
    harness->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
    // The gauge stands at 0.5 when NaN arrives, so ending at 0 proves that it was treated as a
    // value and tweened to, not ignored. A NaN let through would fail the comparison, since it
    // equals nothing.
    ui->SetProgress(std::nanf(""));
    harness->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.f);
}

// The chest and the action button take turns: with the third argument false the chest shows, with
// true the action button does. The same screen is initialised twice, so the second call must also
// undo what the first one set.
TEST_F(WorldUITest, InitShowsTheBossLabelAndTheChestOutsideTheQuestMode) {
    Build();
    ui->Init(3, 7, false, nullptr);
    EXPECT_EQ(ui->_bossButtonLabel.Get()->GetText(), "3-7");
    EXPECT_TRUE(ui->_chestButton.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->_actionButton.Get()->GetObject().ActiveSelf());
    ui->Init(1, 2, true, nullptr);
    EXPECT_FALSE(ui->_chestButton.Get()->GetObject().ActiveSelf());
    EXPECT_TRUE(ui->_actionButton.Get()->GetObject().ActiveSelf());
}

TEST_F(WorldUITest, TeamMarkChecksAtMostOnceASecond) {
    using Pellmora::UserResourceType;
    // The large amounts keep the team improvable for the whole test. From then on a check turns
    // the mark on, so a mark that was hidden by hand and stays off means that no check ran.
    for (auto type : {UserResourceType::Coin, UserResourceType::CharacterExp, UserResourceType::EquipExp})
        Pellmora::SaveData::AddUserResource(type, 1000000);
    Build();
    ASSERT_TRUE(W::WorldUI::CanImproveTeam());
    engine::Object* mark = ui->_teamButtonNoticeMark.Get();
    harness->RunSeconds(1.2);  // past the window of the first readings
    EXPECT_TRUE(mark->ActiveSelf());

    // Two changes in one frame: one check.
    mark->SetActive(false);
    // Enough time has passed since the last check for the first of these changes to start a new
    // one at once, which also opens the next window of a second.
    Pellmora::SaveData::AddUserResource(UserResourceType::Coin, 5);
    Pellmora::SaveData::AddUserResource(UserResourceType::CharacterExp, 5);
    harness->Step();
    EXPECT_TRUE(mark->ActiveSelf());

    // Half a second later a change is dropped, and not made up for when the window ends.
    mark->SetActive(false);
    // The change falls about half a second into the window. Stepping another 0.6 seconds takes the
    // time past its end, so a check that was only postponed would have turned the mark on by then.
    harness->RunSeconds(0.5);
    Pellmora::SaveData::AddUserResource(UserResourceType::Coin, 5);
    harness->Step();
    harness->RunSeconds(0.6);
    EXPECT_FALSE(mark->ActiveSelf());
    // With the window over, the next change is checked again straight away, so the dropped one
    // hasn't blocked later ones.
    Pellmora::SaveData::AddUserResource(UserResourceType::EquipExp, 5);
    harness->Step();
    EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace
}  // namespace worldtest
