/*
 * Runs one boss battle from setup to the way out as a state machine, where entering a state starts
 * its work and a callback from a view, animation or tap moves on to the next. The path is setup,
 * opening animation, battle, then win or lose, with an extra screen after a win that gives a
 * minion. The battle model made during setup is shared by the later states, which ask it about
 * rewards and the next battle. Subscriptions of the states go into one group that is emptied on
 * leaving a state with a clearing Exit. A missing view or a battle that cannot be fielded usually
 * leads back to the world screen.
 */
#include "boss/application/BossScene.h"

#include <string>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "progression/QuestUtility.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/SceneID.h"
#include "shell/SceneManager.h"
#include "shell/TeamUIFirstMode.h"

namespace Pellmora::Boss::Application {

using Domain::UnitKind;
using Infrastructure::AnimationEventKind;

namespace {
// CurrentStateName returns a reference, so the name used before any state is entered needs to
// outlive the call.
const std::string NoState;
// The next-battle button takes its first tap and lets the next ones pass for this long.
constexpr double NextBattleTapRestSec = 1.0;

// The first tap only: a tap that loads a scene or pays must not run twice.
template <class F>
void OnFirstTap(const engine::rx::Observable<engine::rx::Unit>& taps, engine::rx::CompositeDisposable& group, F f) {
    // Held by pointer so that copies of the handler share one flag.
    auto done = std::make_shared<bool>(false);
    taps.Subscribe([done, f] {
            if (*done) return;
            *done = true;
            f();
        })
        .AddTo(group);
}
}  // namespace

BossScene::BossScene() { BindStates(); }

void BossScene::BindStates() {
    using FiniteStateMachine::State;
    initState = std::make_shared<State>("InitState");
    preBattleAnimationState = std::make_shared<State>("PreBattleAnimationState");
    battleState = std::make_shared<State>("BattleState");
    winState = std::make_shared<State>("WinState");
    loseState = std::make_shared<State>("LoseState");
    minionRewardState = std::make_shared<State>("SpecialRewardMinionState");
    // Clear empties the group but leaves it usable, as the next state adds its own subscriptions
    // to it. The battle state has no Exit: its subscription takes a single result and is dropped
    // when the win or lose state is left.
    auto clear = [this] { compositeDisposable.Clear(); };
    initState->Enter = [this] { EnterInit(); };
    preBattleAnimationState->Enter = [this] { EnterPreBattleAnimation(); };
    preBattleAnimationState->Exit = clear;
    battleState->Enter = [this] { EnterBattle(); };
    winState->Enter = [this] { EnterWin(); };
    winState->Exit = clear;
    loseState->Enter = [this] { EnterLose(); };
    loseState->Exit = clear;
    minionRewardState->Enter = [this] { EnterMinionReward(); };
    minionRewardState->Exit = [this] {
        if (Presentation::ModelCaptureService* capture = captureService.Get()) capture->Release();
        compositeDisposable.Clear();
    };
}

const std::string& BossScene::CurrentStateName() const {
    return stateMachine.CurrentState() ? stateMachine.CurrentState()->Name() : NoState;
}

void BossScene::Start() {
    // With stopAutoStart set no state is entered here, and CurrentStateName gives an empty name
    // until something else changes the state.
    if (!stopAutoStart) stateMachine.ChangeState(initState);
}

// Leaving by a scene load changes no state, so no Exit runs and the last state's subscriptions are
// still in the group. They end here.
void BossScene::OnDestroy() { compositeDisposable.Dispose(); }

// ---- states

void BossScene::EnterInit() {
    // Made before the quest position moves on. The win and reward states keep asking this same
    // model, even after ApplyWinRewards has called GoNextQuest.
    bossBattleModel = std::make_unique<Domain::BossBattleModel>(SaveData::QuestZone(), SaveData::QuestStage());
    if (tutorialDebug) {
        SaveData::Tutorial::SetNext(BossResult1);
        MasterManager::Instance().LoadTutorialMasters();
        SaveData::Tutorial::RemoveForDebug({BossResult1, BossResult2, BossGotMinion});
    }
    std::vector<Domain::BattleAgentEntity> players = useDebugData ? debugHeroes : bossBattleModel->CreatePlayerEntities();
    std::vector<Domain::BattleAgentEntity> enemies = useDebugData ? debugEnemies : bossBattleModel->CreateEnemyEntities();
    // Without a battle to fight the screen would stand still: back to the world instead.
    if (!useDebugData && !bossBattleModel->IsValid()) {
        engine::log::Errorf("BossScene: {} is not a boss battle; back to the world", bossBattleModel->Dump());
        ExitToWorldScene();
        return;
    }
    // Debug lists skip the validity check above but not this one. With both lists empty the log
    // names the hero side.
    if (players.empty() || enemies.empty()) {
        engine::log::Errorf("BossScene: {} has no {} to field; back to the world", bossBattleModel->Dump(),
                            players.empty() ? "hero" : "boss");
        ExitToWorldScene();
        return;
    }
    Presentation::BattleView* view = battleView.Get();
    if (!view || !view->SetBattleData(players, enemies)) {
        engine::log::Errorf("BossScene: {} has nobody to fight on one side; back to the world", bossBattleModel->Dump());
        ExitToWorldScene();
        return;
    }
    stateMachine.ChangeState(preBattleAnimationState);
}

// Waits one frame, then for the length of the animator's current state. The token ends the wait
// when the scene object is destroyed. Without an animator the length is 0, so the opening is held
// up by its text alone.
engine::task::Task<void> BossScene::WaitCameraAnimationAsync() {
    auto token = engine::task::GetCancellationTokenOnDestroy(GetObject());
    auto first = engine::task::NextFrame(token);
    co_await first;
    engine::Animator* animator = cameraAnimator.Get();
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.f;
    auto move = engine::task::Delay(length, token);
    co_await move;
    // Looked up again because the animator may have gone during the delay.
    if (engine::Animator* a = cameraAnimator.Get()) a->SetEnabled(false);
}

// The battle starts when both the text and the camera are done, in either order: each sets its
// flag and calls proceed, and the later call finds both set. The state check stops a late call
// from pulling the scene back into battle from another state.
void BossScene::EnterPreBattleAnimation() {
    auto textDone = std::make_shared<bool>(false);
    auto cameraDone = std::make_shared<bool>(false);
    auto proceed = [this, textDone, cameraDone] {
        if (*textDone && *cameraDone && stateMachine.CurrentState() == preBattleAnimationState)
            stateMachine.ChangeState(battleState);
    };
    if (Infrastructure::AnimationEventTrigger* trigger = bossStartAnimationTrigger.Get()) {
        trigger->OnEventAsObservable()
            .Where([](AnimationEventKind k) { return k == AnimationEventKind::OpeningTextAnimationComplete; })
            .First()
            .Subscribe([textDone, proceed](AnimationEventKind) {
                *textDone = true;
                proceed();
            })
            .AddTo(compositeDisposable);
    } else {
        *textDone = true;
    }
    engine::Handle<BossScene> self(this);
    // The lambda captures nothing and takes what it needs as parameters, because a coroutine keeps
    // its parameters in its own frame. Captures would stay in the closure, which is gone once this
    // function returns while the coroutine still waits.
    auto camera = [](engine::Handle<BossScene> scene, std::shared_ptr<bool> done, std::function<void()> next) -> engine::task::Task<void> {
        BossScene* s = scene.Get();
        if (!s) co_return;
        auto wait = s->WaitCameraAnimationAsync();
        co_await wait;
        *done = true;
        // next holds a plain pointer to the scene, so the handle is tested again after the wait.
        if (scene) next();
    };
    camera(self, cameraDone, proceed).Forget();
}

// Subscribes before StartBattle so that a result given at once is not missed. A winner other than
// the player counts as a loss.
void BossScene::EnterBattle() {
    Presentation::BattleView* view = battleView.Get();
    if (!view) return;
    view->BattleCompleteAsObservable()
        .First()
        .Subscribe([this](UnitKind winner) { stateMachine.ChangeState(winner == UnitKind::Player ? winState : loseState); })
        .AddTo(compositeDisposable);
    view->StartBattle();
}

// Pays once per scene object, with the flag set before anything is paid. The special reward is
// skipped when the model reports all quests cleared, the same test that makes OnWinNext pass over
// the minion and sword screens.
void BossScene::ApplyWinRewards() {
    if (rewardsPaid_) return;
    rewardsPaid_ = true;
    QuestUtility::GoNextQuest();
    bossBattleModel->ApplyQuestReward();
    if (!bossBattleModel->QuestAllCleared()) bossBattleModel->ApplySpecialQuestReward();
    // The position and what it paid for reach storage together, at the end of this frame.
    SaveData::SaveAtEndOfFrame();
    engine::log::Infof("BossScene: won {}; rewards paid", bossBattleModel->Dump());
}

void BossScene::EnterWin() {
    // Comes before the view is looked up, so a win is paid even when there is no view to show it.
    ApplyWinRewards();
    Presentation::WinView* view = winView.Get();
    if (!view) {
        ExitToWorldScene();
        return;
    }
    // During a result tutorial the next-battle flag is false whatever the model says.
    if (auto quest = bossBattleModel->GetQuestData()) view->SetData(*quest, !IsResultTutorial() && bossBattleModel->NextBattleEnabled());
    OnFirstTap(view->OnNextAsObservable(), compositeDisposable, [this] { OnWinNext(); });
    // Unlike the next button this one may be used again. Taps at 0, 0.4 and 1.2 seconds open the
    // dialog at 0 and 1.2.
    view->OnNextBattleAsObservable().ThrottleFirst(NextBattleTapRestSec).Subscribe([this] { ShowBossConfirmDialog(); }).AddTo(compositeDisposable);
    view->Show([this] { BeginWinTutorial(); });
}

// The minion comes before the sword. When a win gives both, the minion screen is shown first and
// OnMinionNext then goes on to the sword scene.
void BossScene::OnWinNext() {
    if (Presentation::WinView* view = winView.Get()) view->Hide();
    EndWinTutorial();
    if (!bossBattleModel->QuestAllCleared()) {
        if (bossBattleModel->HasMinionReward()) {
            stateMachine.ChangeState(minionRewardState);
            return;
        }
        if (bossBattleModel->HasSwordReward()) {
            ExitToPullSwordScene();
            return;
        }
    }
    ExitToWorldScene();
}

// A loss pays nothing and does not call GoNextQuest, so the quest position is left as it was.
void BossScene::EnterLose() {
    engine::log::Infof("BossScene: lost {}", bossBattleModel->Dump());
    Presentation::LoseView* view = loseView.Get();
    if (!view) {
        ExitToWorldScene();
        return;
    }
    if (auto quest = bossBattleModel->GetQuestData()) view->SetData(*quest);
    view->Show(nullptr);
    OnFirstTap(view->OnUpgradeAsObservable(), compositeDisposable, [this] {
        if (Presentation::LoseView* v = loseView.Get()) v->Hide();
        ExitToTeamScene();
    });
    OnFirstTap(view->OnNextAsObservable(), compositeDisposable, [this] {
        if (Presentation::LoseView* v = loseView.Get()) v->Hide();
        ExitToWorldScene();
    });
}

void BossScene::EnterMinionReward() {
    const auto [id, name] = bossBattleModel->MinionRewardData();
    engine::RenderTextureRef texture;
    if (Presentation::ModelCaptureService* capture = captureService.Get()) texture = capture->CreateCaptureTexture(id);
    Presentation::NewMinionView* view = newMinionView.Get();
    // Without a view the state acts as if its button had been tapped, so a sword reward is still
    // reached.
    if (!view) {
        OnMinionNext();
        return;
    }
    view->SetData(name.value_or(""), texture);
    engine::Handle<BossScene> self(this);
    // The callback may come after the scene is destroyed or the state left, hence the handle and
    // the state check. The button is hooked up here, so taps before the callback do nothing.
    view->Show([self] {
        BossScene* s = self.Get();
        if (!s || s->stateMachine.CurrentState() != s->minionRewardState) return;
        s->BeginMinionTutorial();
        if (Presentation::ModelCaptureService* capture = s->captureService.Get()) capture->StartAnimation();
        if (Presentation::NewMinionView* v = s->newMinionView.Get())
            OnFirstTap(v->OnNextAsObservable(), s->compositeDisposable, [s] { s->OnMinionNext(); });
    });
}

void BossScene::OnMinionNext() {
    EndMinionTutorial();
    if (bossBattleModel->HasSwordReward()) ExitToPullSwordScene();
    else ExitToWorldScene();
}

// ---- the boss confirmation

void BossScene::ShowBossConfirmDialog() {
    // A dialog its own button already closed counts as gone; the handle knows.
    if (World::BossConfirmDialog* shown = bossConfirmDialog.Get()) shown->Close();
    // Emptied first, so that without a template no handle to the closed dialog remains.
    bossConfirmDialog = {};
    if (!bossConfirmDialogTemplate) return;
    engine::Object* parent = dialogParent.Get();
    engine::Object* copy = bossConfirmDialogTemplate->Instantiate(parent);
    bossConfirmDialog = engine::Handle<World::BossConfirmDialog>(copy ? copy->GetComponent<World::BossConfirmDialog>() : nullptr);
}

// ---- tutorials

bool BossScene::IsResultTutorial() const {
    // The binder found is not used; the question is whether either result step has one.
    TutorialBinderPtr binder;
    return TutorialBinderExtension::TryGet(&tutorialBinders, BossResult1, binder) ||
           TutorialBinderExtension::TryGet(&tutorialBinders, BossResult2, binder);
}

// Does nothing for a step without a binder, which lets BeginWinTutorial try both result steps
// without choosing.
void BossScene::BeginTutorial(TutorialId id) {
    TutorialBinderPtr binder;
    if (!TutorialBinderExtension::TryGet(&tutorialBinders, id, binder)) return;
    UITutorialBehaviour* overlay = uiTutorial.Get();
    engine::Canvas* canvas = resultCanvas.Get();
    if (overlay) overlay->Begin(binder, canvas, canvas ? canvas->WorldCamera() : nullptr, TutorialPlaneDistance);
}

void BossScene::BeginWinTutorial() {
    BeginTutorial(BossResult1);
    BeginTutorial(BossResult2);
}

// The two result steps lead different ways: BossResult1 goes on to BossGotMinion, which
// EndMinionTutorial later ends, while BossResult2 goes straight to WorldTapToTeam2.
void BossScene::EndWinTutorial() {
    UITutorialBehaviour* overlay = uiTutorial.Get();
    if (!overlay) return;
    if (SaveData::Tutorial::IsNext(BossResult1)) overlay->EndCurrentAndSetNext(BossGotMinion);
    if (SaveData::Tutorial::IsNext(BossResult2)) overlay->EndCurrentAndSetNext(WorldTapToTeam2);
}

void BossScene::BeginMinionTutorial() { BeginTutorial(BossGotMinion); }

void BossScene::EndMinionTutorial() {
    UITutorialBehaviour* overlay = uiTutorial.Get();
    if (overlay && SaveData::Tutorial::IsNext(BossGotMinion)) overlay->EndCurrentAndSetNext(WorldTapToTeam1);
}

// ---- exits

void BossScene::ExitToWorldScene() {
    SceneManager::LoadScene(SceneID::World, false, Team::TeamUIFirstMode::Default, true);
}

void BossScene::ExitToTeamScene() {
    SceneManager::LoadScene(SceneID::TeamUI, false, Team::TeamUIFirstMode::Default, true);
}

void BossScene::ExitToPullSwordScene() {
    const auto [sword, zone] = bossBattleModel->SwordRewardData();
    PullSword::PullSwordUtility::LoadScene(sword, zone);
}

// The newly loaded scene makes its own model from the saved zone and stage, so after a win it
// starts from the position GoNextQuest left.
void BossScene::ExitToReloadScene() {
    SceneManager::LoadScene(SceneID::Boss, false, Team::TeamUIFirstMode::Default, true);
}

}  // namespace Pellmora::Boss::Application
