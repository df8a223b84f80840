/*
 * Plays whole stretches of the tower defense battle through its presenter. A test prepares the
 * save first, then builds the battle at a zone and wave, steps simulated time until a named state
 * is reached, presses dialog buttons and reads the outcome from the save, the pause flag and the
 * dialogs created. Clears lead on to the next wave or to the sword, defeats to a retry or a roll
 * back. Tests that involve other screens load the World scene instead and look the presenter up in
 * it, because the HUD and the scene manager take part there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "progression/PlayerLvUtility.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/AdManager.h"
#include "shell/SceneManager.h"
#include "world/WorldScene.h"
#include "PresenterFixture.h"

namespace worldtest {
namespace {

using Pellmora::World::TowerDefense::Domain::Progress;
using Pellmora::UserResourceType;
namespace SaveData = Pellmora::SaveData;

// Adds the coin, emerald and defeat helpers the tests share to the presenter fixture, and clears
// two more pieces of static state.
class TowerDefensePresenterTest : public PresenterFixture {
protected:
    void TearDown() override {
        // The ad manager and the sword hand-over keep static state that outlives the fixture
        // object, so a video or sword from one test would still be there in the next. The base
        // class tears down the rest afterwards.
        Pellmora::AdManager::ResetForTests();
        Pellmora::PullSword::PullSwordUtility::ResetForTests();
        PresenterFixture::TearDown();
    }

    int32_t Coins() { return SaveData::GetUserResource(UserResourceType::Coin); }
    // The retry price is checked against paid and free emeralds together, so the paid ones are set
    // to 0 to make the total exactly n.
    void Emeralds(int32_t n) {
        SaveData::SetUserResource(UserResourceType::PaidEmerald, 0);
        SaveData::SetUserResource(UserResourceType::FreeEmerald, n);
    }
    // Loses the wave at the saved position and waits for the defeat dialog.
    void LoseAt(int zone, int wave) {
        BuildAt(zone, wave);
        // Has to follow BuildAt, since the defenders exist only once the battle is built. With
        // them harmless, the attackers win without the test having to script the fight.
        DefendersHarmless();
        // An ASSERT in a helper returns from the helper, not from the test that called it.
        ASSERT_TRUE(RunUntilState("defeatState", 120)) << State();
        ASSERT_NE(Dialog<W::DefeatDialog>(), nullptr);
    }
};

// ---- where the battle starts

struct StartCase {
    const char* name;
    int wave;
    bool firstBattle;
    // The state read right after the battle is built; the next field is the one reached three
    // steps later. They differ when the first state is merely passed through.
    std::string first;
    std::string then;
};

TEST_F(TowerDefensePresenterTest, TheSavedPositionChoosesTheFirstState) {
    const StartCase cases[] = {
        {"a later wave goes straight back into the fight", 2, false, "restoreState", "playState"},
        {"the first battle waits for its opening", 1, true, "prepareState", "prepareState"},
        {"a zone's first wave waits in relocation", 1, false, "relocationState", "relocationState"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs on what SetUp prepared. Later ones start afresh, so neither the save
        // nor the battle of the case before decides their state.
        if (&c != cases) Fresh();
        // The tutorial step has to be saved before BuildAt, because the starting state is already
        // chosen when that call returns.
        if (c.firstBattle) SaveData::Tutorial::SetNext(Pellmora::TutorialId::TdWorldEscapingPeople);
        BuildAt(1, c.wave);
        EXPECT_EQ(State(), c.first);
        harness->Step(3);
        EXPECT_EQ(State(), c.then);
    }
    // Its OK (the last case's) starts the wave.
    LeaveRelocation();
}

TEST_F(TowerDefensePresenterTest, AStepTheFirstBattleCannotResumeAtEndsTheTutorial) {
    SaveData::Tutorial::SetNext(Pellmora::TutorialId::TdWorldTapToEditButton2);
    BuildAt(1, 2);
    // The step is dropped while the battle is being built, before any simulated time passes. The
    // battle then goes on as an ordinary return to wave 2 and does not wait for a tutorial that
    // cannot continue.
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), Pellmora::TutorialId::None);
    EXPECT_TRUE(harness->Logs().Contains("cannot resume"));
    harness->Step(3);
    EXPECT_EQ(State(), "playState");
}

// ---- clears

TEST_F(TowerDefensePresenterTest, AFirstClearPaysBothRewardsOnceShowsTheClearAndStartsTheNextWave) {
    PlayFirstWaveOf(1);
    AttackersFall();
    // Read before the clear is reached, so the checks measure what the reward adds rather than a
    // total.
    const int32_t coins = Coins();
    ASSERT_TRUE(RunUntilState("completeState"));
    // A first clear pays the quest reward of 80 and the every-clear reward of 20 together.
    EXPECT_EQ(Coins(), coins + 80 + 20);
    EXPECT_EQ(SaveData::MaxRewardedProgress(), Progress(1, 1));
    EXPECT_EQ(SaveData::BestProgress(), Progress(1, 1));
    // Inside a zone the saved position moves on as soon as the wave is cleared, while the dialog
    // is still showing. At the end of a zone it waits for the player instead.
    EXPECT_EQ(SaveData::QuestStage(), 2);
    EXPECT_NE(Dialog<W::ClearStageDialog>(), nullptr);
    EXPECT_TRUE(View().IsPause());
    // The clear is reported to the analytics fake under its zone and wave, here 1-1.
    EXPECT_TRUE(fakes.kpi->calls.end() !=
                std::find_if(fakes.kpi->calls.begin(), fakes.kpi->calls.end(),
                             [](const std::string& c) { return c.find("1-1") != std::string::npos; }));

    // The clear shows for two seconds, then the next wave comes.
    harness->RunSeconds(1.5);
    EXPECT_EQ(State(), "completeState");
    ASSERT_TRUE(RunUntilState("playState", 10));
    EXPECT_EQ(P().Model().Current(), Progress(1, 2));
    harness->Step(2);
    EXPECT_EQ(Dialog<W::ClearStageDialog>(), nullptr);
    EXPECT_FALSE(View().IsPause());
    EXPECT_EQ(Coins(), coins + 100);  // paid once
}

TEST_F(TowerDefensePresenterTest, ARepeatClearPaysOnlyTheEveryClearCoinsWithoutADialog) {
    // Wave (1, 1) lies below this position, so it counts as already rewarded and its clear is a
    // repeat.
    SaveData::SetMaxRewardedProgress(Progress(1, 2));
    SaveData::SetBestProgress(Progress(1, 2));
    PlayFirstWaveOf(1);
    AttackersFall();
    const int32_t coins = Coins();
    // No dialog appears on a repeat clear, so the test waits for the saved wave to change instead
    // of for a dialog state.
    ASSERT_TRUE(harness->RunUntil([&] { return SaveData::QuestStage() == 2; }, 60 * 60));
    // The 80 of the quest reward is missing; the 20 for a repeat is all that is added.
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_TRUE(created.empty());
    // Clearing a lower wave must not pull the highest rewarded position down, or the quest reward
    // of wave 2 could be earned again.
    EXPECT_EQ(SaveData::MaxRewardedProgress(), Progress(1, 2));
    ASSERT_TRUE(RunUntilState("playState", 10));
}

TEST_F(TowerDefensePresenterTest, ALevelUpOnAFirstClearShowsItsDialogAndTheNextWaveWaitsForIt) {
    SaveData::SetUserResource(UserResourceType::PlayerExp, 59);  // the clear's 40 experience reach level 2
    Pellmora::PlayerLvUtility::ResetPrevLevel();
    PlayFirstWaveOf(1);
    AttackersFall();
    ASSERT_TRUE(RunUntilState("completeLevelUpState"));
    W::PlayerLevelUpDialog* dialog = Dialog<W::PlayerLevelUpDialog>();
    ASSERT_NE(dialog, nullptr);
    // Far longer than the two seconds a plain clear stays up, which shows that this state waits
    // for the dialog to be closed and not for a timer.
    harness->RunSeconds(5);
    EXPECT_EQ(State(), "completeLevelUpState");
    EXPECT_TRUE(View().IsPause());
    dialog->Close();
    ASSERT_TRUE(RunUntilState("playState", 5));
    // The HUD's own watch saw the same level-up and opened nothing more.
    EXPECT_EQ(std::count(created.begin(), created.end(), W::WorldDialogType::PlayerLevelUp), 1);
}

TEST_F(TowerDefensePresenterTest, AZonesLastWaveLeadsToItsSwordAndNextTakesOnlyOneClick) {
    // Wave 3 is the last of zone 1 in the fixture tables, so this clear gets the zone dialog
    // instead of the stage one.
    BuildAt(1, 3);
    AttackersFall();
    const int32_t coins = Coins();
    ASSERT_TRUE(RunUntilState("completeState", 120));
    W::ClearZoneDialog* dialog = Dialog<W::ClearZoneDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Coins(), coins + 88 + 22);
    EXPECT_EQ(SaveData::QuestStage(), 3);  // the position moves only with Next
    engine::Button* next = dialog->nextButton.Get();
    // Pressed twice without a step in between. If the second press counted too, the position would
    // move on from (2, 1) to (2, 2), which the stage check below would catch.
    next->Press();
    next->Press();
    EXPECT_EQ(SaveData::QuestZone(), 2);
    EXPECT_EQ(SaveData::QuestStage(), 1);
    EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::SwordId(), 300002u);
    // The sword belongs to the zone just cleared, 1, although the save already points to zone 2.
    // The hand-over must therefore carry the old zone and not read it back from the save.
    EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::Zone(), 1);
    EXPECT_TRUE(harness->Logs().Contains("sceneID:PullSword"));
}

TEST_F(TowerDefensePresenterTest, AZoneClearClosedSomeOtherWayStillLeadsToTheSword) {
    BuildAt(1, 3);
    AttackersFall();
    ASSERT_TRUE(RunUntilState("completeState", 120));
    // Closing the dialog without pressing Next has to advance the position and lead to the sword
    // all the same; otherwise the battle would stay on a cleared wave.
    Dialog<W::ClearZoneDialog>()->Close();
    EXPECT_EQ(SaveData::QuestZone(), 2);
    EXPECT_EQ(SaveData::QuestStage(), 1);
    EXPECT_TRUE(harness->Logs().Contains("sceneID:PullSword"));
}

// ---- defeats

TEST_F(TowerDefensePresenterTest, RollingBackAfterADefeatReturnsToRelocationAtTheChosenWave) {
    LoseAt(1, 3);
    // Kept as a word so that a failure prints "running" rather than a bare false.
    const std::string before = View().IsPause() ? "paused" : "running";
    EXPECT_EQ(before, "paused");
    Dialog<W::DefeatDialog>()->rollBackButton.Get()->Press();
    ASSERT_EQ(State(), "defeatRollBackState");
    W::DefeatRollBackDialog* rollBack = Dialog<W::DefeatRollBackDialog>();
    ASSERT_NE(rollBack, nullptr);
    harness->Step(30);

    // Closing the choice comes back to the same defeat dialog.
    W::DefeatDialog* defeat = Dialog<W::DefeatDialog>();
    rollBack->closeButton.Get()->Press();
    EXPECT_EQ(State(), "defeatState");
    harness->Step(3);
    // The same pointer as before: the defeat dialog stayed open beneath the choice and was not
    // created anew.
    EXPECT_EQ(Dialog<W::DefeatDialog>(), defeat);

    defeat->rollBackButton.Get()->Press();
    harness->Step(30);
    // From wave 3 the left button goes back to wave 1, since there is no ten below to fall to.
    Dialog<W::DefeatRollBackDialog>()->rollBackLeftButton.Get()->Press();
    EXPECT_EQ(State(), "relocationState");
    EXPECT_EQ(SaveData::QuestStage(), 1);
    // The attackers that won are removed at once; otherwise they would still stand on the field
    // while the player relocates.
    EXPECT_TRUE(View().AttackerAgents().empty());
    // The defeat's own hold on the pause ends with the change of state. The battle counts as
    // running only a few steps later, when the closed dialogs have let go as well.
    EXPECT_FALSE(P().Pause().IsHeld(TDP::PauseReason::Defeat));
    harness->Step(3);
    EXPECT_EQ(Dialog<W::DefeatDialog>(), nullptr);
    EXPECT_EQ(P().Pause().ToString(), "running");
}

TEST_F(TowerDefensePresenterTest, ADefeatDialogGoneBeforeAChoiceIsOpenedAgain) {
    LoseAt(1, 2);
    W::DefeatDialog* first = Dialog<W::DefeatDialog>();
    // Passing false closes the dialog without announcing it, so the presenter gets no event and
    // must notice by itself that the player was left without a choice.
    first->Close(false);
    harness->Step(3);
    EXPECT_EQ(State(), "defeatState");
    W::DefeatDialog* again = Dialog<W::DefeatDialog>();
    ASSERT_NE(again, nullptr);
    // One dialog from the defeat and one replacement, so reopening happens once and not on each
    // step.
    EXPECT_EQ(std::count(created.begin(), created.end(), W::WorldDialogType::Defeat), 2);
    EXPECT_TRUE(View().IsPause());
    harness->Step(30);
    // The replacement has to be wired like the first one; its button must still lead to the retry
    // choice.
    again->tryAgainButton.Get()->Press();
    EXPECT_EQ(State(), "defeatRetryState");
}

struct RetryCase {
    const char* name;
    int32_t emeralds;
    bool buttonEnabled;
};

TEST_F(TowerDefensePresenterTest, TheEmeraldRetryNeedsTenAndReplaysTheWaveWithStrongerDefenders) {
    // Ten is the price: fifteen leaves five, and nine is one short.
    const RetryCase cases[] = {{"fifteen emeralds", 15, true}, {"nine emeralds", 9, false}};
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        Emeralds(c.emeralds);
        LoseAt(1, 2);
        Dialog<W::DefeatDialog>()->tryAgainButton.Get()->Press();
        ASSERT_EQ(State(), "defeatRetryState");
        W::DefeatTryAgainDialog* retry = Dialog<W::DefeatTryAgainDialog>();
        harness->Step(30);
        EXPECT_EQ(retry->emeraldButton.Get()->IsInteractable(), c.buttonEnabled);
        // Pressed in both cases. A button that is not interactable must ignore it, so with nine
        // emeralds neither the state nor the count may change.
        retry->emeraldButton.Get()->Press();
        if (c.buttonEnabled) {
            EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), c.emeralds - 10);
            ASSERT_TRUE(RunUntilState("playState", 2));
            // A retry replays the same wave, unlike a roll back.
            EXPECT_EQ(SaveData::QuestStage(), 2);
            EXPECT_TRUE(P().Model().IsAttackBonusEnable());
            const auto hero = P().Model().DefenderEntities()[7];
            // The bonus is switched off just long enough to build the same hero without it, then
            // on again so the battle's own setting is left as it was.
            P().Model().SetIsAttackBonusEnable(false);
            const auto plain = P().Model().CreateHeroAgentEntity();
            P().Model().SetIsAttackBonusEnable(true);
            // Integer arithmetic that matches the dropped fraction of a factor of 1.5: 101 * 3 / 2
            // gives 151.
            EXPECT_EQ(hero.defaultStatus.hp, plain.defaultStatus.hp * 3 / 2);
            EXPECT_EQ(hero.defaultStatus.atk, plain.defaultStatus.atk * 3 / 2);
            harness->Step(2);
            EXPECT_FALSE(View().IsPause());
        } else {
            EXPECT_EQ(State(), "defeatRetryState");
            EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), c.emeralds);
            retry->closeButton.Get()->Press();
            EXPECT_EQ(State(), "defeatState");
        }
    }
}

TEST_F(TowerDefensePresenterTest, TheVideoRetryNeedsAVideoWatchedToItsEnd) {
    LoseAt(1, 2);
    Dialog<W::DefeatDialog>()->tryAgainButton.Get()->Press();
    W::DefeatTryAgainDialog* retry = Dialog<W::DefeatTryAgainDialog>();
    harness->Step(30);

    // No video: a banner, and the choice stays open.
    retry->rewardButton.Get()->Press();
    harness->Step();
    EXPECT_NE(ui->messageBanner.Get(), nullptr);
    EXPECT_EQ(State(), "defeatRetryState");

    Pellmora::AdManager::Initialize();
    harness->Step(3);
    const std::string unit = Pellmora::AdManager::RewardedAdUnitId();
    fakes.ads->SetReady(unit, true);
    retry->rewardButton.Get()->Press();
    harness->Step();
    // Hidden without a reward before it means the player left the video early, which earns no
    // retry.
    fakes.ads->FireHidden(unit);  // closed early
    harness->Step(3);
    EXPECT_EQ(State(), "defeatRetryState");

    // Made ready a second time for the next showing.
    fakes.ads->SetReady(unit, true);
    retry->rewardButton.Get()->Press();
    harness->Step();
    // The reward arrives before the video is hidden; the pair of events in this order is what
    // grants the retry.
    fakes.ads->FireReward(unit);
    fakes.ads->FireHidden(unit);
    ASSERT_TRUE(RunUntilState("playState", 2));
    EXPECT_EQ(fakes.ads->lastPlacement, "retry_stage");
}

// ---- pauses

TEST_F(TowerDefensePresenterTest, TheBattleGoesOnOnlyWhenTheLastReasonToPauseHasEnded) {
    BuildAt(1, 2);
    // The fixture needs a template for this dialog type before the factory can create it below.
    SetPlainTemplate(Factory()._settingDialog, "Setting");
    harness->Step(3);
    ASSERT_FALSE(View().IsPause());

    // A minion's detail is looked at while the battle goes on.
    ASSERT_NE(Factory().Create(W::WorldDialogType::MinionDetail), nullptr);
    EXPECT_FALSE(View().IsPause());

    W::DialogBase* first = Factory().Create(W::WorldDialogType::Setting);
    // A second dialog of the same type holds the pause separately from the first, so closing one
    // must not release the other.
    W::DialogBase* second = Factory().Create(W::WorldDialogType::Setting);
    EXPECT_TRUE(View().IsPause());
    first->Close();
    harness->Step(3);
    EXPECT_TRUE(View().IsPause()) << P().Pause().ToString();
    // Closed without announcing it, a dialog still lets the battle go on.
    second->Close(false);
    harness->Step(3);
    EXPECT_FALSE(View().IsPause()) << P().Pause().ToString();
}

TEST_F(TowerDefensePresenterTest, TheTeamScreenPausesTheBattleAndTheWorldResumesIt) {
    engine::Engine& engine = harness->Engine();
    W::RegisterWorldScene(engine);
    engine.RegisterScene("TeamUI", [](engine::Scene&) { engine::Object::Create("TeamStandIn"); });
    // A saved wave 2 leads straight into the fight; wave 1 would stop in relocation and never
    // reach playState here.
    SaveData::SetQuestStage(2);
    engine.LoadSceneImmediate("World");
    auto* presenter = engine::Find("TowerDefensePresenter")->GetComponent<TDP::TowerDefensePresenter>();
    ASSERT_NE(presenter, nullptr);
    ASSERT_TRUE(harness->RunUntil([&] { return presenter->CurrentStateName() == "playState"; }, 600));
    W::WorldUI* hud = engine::Find("WorldCanvas")->GetComponent<W::WorldUI>();
    TDP::TowerDefenseView* view = presenter->towerDefenseView;

    hud->_teamButton.Get()->Press();
    // The battle pauses and the HUD hides on the press itself, before the other scene has loaded,
    // so nothing moves on during the loading.
    EXPECT_TRUE(view->IsPause());
    EXPECT_FALSE(hud->GetObject().ActiveSelf());
    ASSERT_TRUE(harness->RunUntil([&] { return engine.GetSceneByName("TeamUI") != nullptr; }, 600));
    EXPECT_TRUE(view->IsPause());

    // A dialog opened and closed meanwhile does not let the battle run under the screen.
    W::DialogBase* level = hud->ShowPlayerLevelUpDialog();
    ASSERT_NE(level, nullptr);
    level->Close();
    harness->Step(3);
    EXPECT_TRUE(view->IsPause());

    // Unloading the screen is the signal to resume; nobody presses anything in the world.
    Pellmora::SceneManager::UnloadAdditiveScene(SceneID::TeamUI);
    ASSERT_TRUE(harness->RunUntil([&] { return !view->IsPause(); }, 600));
    EXPECT_TRUE(hud->GetObject().ActiveSelf());
}

TEST_F(TowerDefensePresenterTest, AScreenThatFailsToLoadLeavesTheBattleRunningAndTheHudShown) {
    engine::Engine& engine = harness->Engine();
    W::RegisterWorldScene(engine);
    SaveData::SetQuestStage(2);
    engine.LoadSceneImmediate("World");
    auto* presenter = engine::Find("TowerDefensePresenter")->GetComponent<TDP::TowerDefensePresenter>();
    ASSERT_TRUE(harness->RunUntil([&] { return presenter->CurrentStateName() == "playState"; }, 600));
    W::WorldUI* hud = engine::Find("WorldCanvas")->GetComponent<W::WorldUI>();

    hud->_shopButton.Get()->Press();  // no shop scene in this build
    // The pause is taken on the press, before the load is known to fail, so the failure has to
    // release it and bring the HUD back.
    EXPECT_TRUE(presenter->towerDefenseView->IsPause());
    ASSERT_TRUE(harness->RunUntil([&] { return !presenter->towerDefenseView->IsPause(); }, 600));
    EXPECT_TRUE(hud->GetObject().ActiveSelf());
    // The failed load must not go on counting as one in progress.
    EXPECT_FALSE(Pellmora::SceneManager::IsLoadInFlight());
}

// ---- the first battle's opening

TEST_F(TowerDefensePresenterTest, TheOpeningBringsTheHeroInThenTheFirstRaiderStopsUntilTheScreenIsTouched) {
    using Pellmora::TutorialId;
    // Saved before the battle is built, because the opening starts during BuildAt, as the checks
    // right after it show.
    SaveData::Tutorial::SetNext(TutorialId::TdWorldEscapingPeople);
    BuildAt(1, 1);
    TDP::TowerDefenseTutorials& tutorials = *P()._tutorials.Get();
    EXPECT_TRUE(tutorials.IsOpeningPlaying());
    EXPECT_FALSE(ui->GetObject().ActiveSelf());
    EXPECT_TRUE(tutorials.escaperRoot.Get()->ActiveSelf());

    harness->RunSeconds(8.5);
    // After 8.5 seconds the opening is still on its first step; the tutorial moves on once the
    // raider part is through.
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TdWorldEscapingPeople);
    ASSERT_TRUE(harness->RunUntil([] { return SaveData::Tutorial::IsNext(TutorialId::TdWorldAboutTowerDefense); }, 60 * 30));
    // One raider came and stopped at its first waypoint; the hero stands at his tower.
    ASSERT_EQ(View().AttackerAgents().size(), 1u);
    EXPECT_EQ(State(), "playState");
    const engine::Vec3 hero = View().DefenderAgents().front()->GetTransform().Position();
    EXPECT_NEAR(hero.z, tutorials.heroTowerPos.z, 0.01f);
    harness->RunSeconds(1);  // it brakes to a halt
    // Measured after the second allowed for braking, then compared three seconds later to show
    // that the raider really stands still.
    const engine::Vec3 stopped = View().AttackerAgents()[0]->GetTransform().Position();
    harness->RunSeconds(3);
    EXPECT_NEAR(View().AttackerAgents()[0]->GetTransform().Position().z, stopped.z, 0.01f);

    // A touch anywhere brings the HUD back without the parts the tutorial keeps for later.
    engine::Input::FeedPointerDown({270, 480});
    harness->Step(2);
    engine::Input::FeedPointerUp({270, 480});
    harness->Step();
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TdWorldTapToEditButton1);
    EXPECT_TRUE(ui->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->_shopButton.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(ui->_teamButton.Get()->GetObject().ActiveSelf());
    EXPECT_TRUE(ui->_editModeButton.Get()->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace worldtest
