/*
 * Runs the battle as a state machine: place or restore the defenders, play a wave, pay for it,
 * prepare the next, with branches for editing, levelling up and defeat. StartSequence waits for
 * the view, gives the states their actions and picks the first one. What a state subscribes to
 * goes into stateMachineDisposable, which most exits clear, so a late click or timer cannot act on
 * a later state; lifetimeDisposable holds what spans states. Reasons to stand still are collected
 * in pause_, and ApplyPause passes only real changes to the view.
 */
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include <fmt/format.h>

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/rx/FrameStreams.h"
#include "engine/task/Awaitables.h"
#include "progression/PlayerLvUtility.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/HapticManager.h"
#include "shell/KPIEventSender.h"
#include "shell/SceneManager.h"
#include "shell/SocialEventSender.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {

constexpr const char* AdFailedMessage = "Something went wrong, try it later";
constexpr const char* NotEnoughMessage = "You don't have enough resources";
constexpr double CompleteDelaySeconds = 1.0;
constexpr double ClearStageSeconds = 2.0;

}  // namespace

TowerDefensePresenter::TowerDefensePresenter() : model(std::make_unique<Domain::TowerDefenseModel>()) {
    auto make = [](const char* name) { return std::make_shared<FiniteStateMachine::State>(name); };
    relocationState = make("relocationState");
    restoreState = make("restoreState");
    playState = make("playState");
    enhanceState = make("enhanceState");
    completeState = make("completeState");
    completeLevelUpState = make("completeLevelUpState");
    prepareState = make("prepareState");
    defeatState = make("defeatState");
    defeatRollBackState = make("defeatRollBackState");
    defeatRetryState = make("defeatRetryState");
    prepareRetryState = make("prepareRetryState");
    pause_.onChange = [this](bool paused) { ApplyPause(paused); };
}

TowerDefensePresenter::~TowerDefensePresenter() = default;

const std::string& TowerDefensePresenter::CurrentStateName() const {
    static const std::string none;
    return stateMachine.CurrentState() ? stateMachine.CurrentState()->Name() : none;
}

const std::string& TowerDefensePresenter::PreviousStateName() const {
    static const std::string none;
    return stateMachine.PreviousState() ? stateMachine.PreviousState()->Name() : none;
}

// ---- start

void TowerDefensePresenter::Start() {
    // Turned from a layer number into a mask bit, the form in which SetAttackerRendering combines
    // it with the camera's culling mask.
    attackerLayer = engine::LayerMask::Bit(engine::LayerMask::NameToLayer("TowerDefenseAttackerAgent"));
    // Returning here leaves ready_ false, so Update never steps the state machine.
    if (!towerDefenseView) {
        engine::log::Error("TowerDefensePresenter: no battlefield view; the battle does not start");
        return;
    }
    StartSequence(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

engine::task::Task<void> TowerDefensePresenter::StartSequence(engine::task::CancellationToken token) {
    // Set once by hand because the watch below skips its first value and reacts only to later
    // changes of the safe area.
    if (worldCamera) towerDefenseView->UpdateSpawnPosition(*worldCamera);
    // The attackers must keep appearing just beyond the top edge, whatever the screen's shape.
    engine::rx::EveryValueChanged<std::array<float, 4>>([] {
        const engine::Rect r = engine::Screen::SafeArea();
        return std::array<float, 4>{r.x, r.y, r.width, r.height};
    })
        .Skip(1)
        .Subscribe([this] {
            if (worldCamera && towerDefenseView) towerDefenseView->UpdateSpawnPosition(*worldCamera);
        })
        .AddTo(lifetimeDisposable);
    // Comes before the first state is entered, since the states read zone and wave from the
    // model's current position.
    model->RestoreZone();
    if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(false);

    auto setup = SetupTowerDefenseView(token);
    co_await setup;

    model->OnDefenderEntitiesUpdateAsObservable()
        .Subscribe([this](const std::vector<Domain::AgentEntity>&) {
            // The only place where defenders are passed to the view. Elsewhere the presenter just
            // asks the model to update its entities and relies on this subscription, which is why
            // it follows the view's setup.
            if (towerDefenseView) towerDefenseView->UpdateDefenders(model->DefenderEntities());
        })
        .AddTo(lifetimeDisposable);
    // The states made in the constructor have no actions until this call, so it must come before
    // the first ChangeState.
    SetupStateMachine();
    stateMachine.OnStateChange = [](const std::string&) {};
    ready_ = true;

    const TutorialId next = SaveData::Tutorial::NextTutorialId();
    if (next != TutorialId::TdWorldEscapingPeople && SaveData::Tutorial::IsWorldTutorial(next)) {
        // The first battle runs from its opening only; a step met anywhere else would leave the
        // places refusing every tap, so the battle goes on without the tutorial.
        engine::log::Warning("TowerDefensePresenter: the first battle cannot resume at " +
                             TutorialIdExtension::ToName(next) + "; the tutorial ends here");
        SaveData::Tutorial::SetNext(TutorialId::None);
    }
    TowerDefenseTutorials* tutorials = _tutorials.Get();
    if (IsNext(TutorialId::TdWorldEscapingPeople)) {
        model->UpdateDefenderEntities();
        // Entered before the tutorial begins, so that a following change to playState finds
        // prepareState as the previous state and EnterPlay starts a wave.
        ChangeState(prepareState);
        if (tutorials) tutorials->Begin(TutorialId::TdWorldEscapingPeople);
        else ChangeState(playState);
    } else {
        if (tutorials) tutorials->HideEscaper();
        // Stage 1 opens with the placing step; any other stage puts the defenders back and goes on
        // to play a frame later.
        ChangeState(SaveData::QuestStage() == 1 ? relocationState : restoreState);
    }
}

engine::task::Task<void> TowerDefensePresenter::SetupTowerDefenseView(engine::task::CancellationToken token) {
    // Subscribed before Initialize so that a hero set up during that call is not missed. The
    // subscription belongs to the view, which may outlive the presenter, so it holds a handle
    // instead of a bare pointer.
    towerDefenseView->OnSetupHeroAgentSuccessAsObservable()
        .Subscribe([self = engine::Handle<TowerDefensePresenter>(this)](DefenderAgent* hero) {
            TowerDefensePresenter* p = self.Get();
            if (!p) return;
            if (TowerDefenseTutorials* t = p->_tutorials.Get()) t->BindHero(hero ? &hero->GetObject() : nullptr);
        })
        .AddTo(*towerDefenseView);
    towerDefenseView->Initialize();
    // Also true when the view is gone, so the wait cannot hang on an object that will never
    // report.
    auto initialized = [this] { return !towerDefenseView || towerDefenseView->Initialized(); };
    auto wait = engine::task::WaitUntil(initialized, token);
    co_await wait;

    SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { OnBeforeLoadScene(id); }).AddTo(lifetimeDisposable);
    SceneManager::OnActiveSceneChangedAsObservable()
        .Subscribe([this](const SceneManager::ActiveSceneChange& change) {
            engine::log::Info(fmt::format("TowerDefensePresenter OnChangeActiveSceneAsObservable previousScene:{0} newScene:{1}",
                                          change.previousScene ? change.previousScene->Name() : "",
                                          change.newScene ? change.newScene->Name() : ""));
            if (change.newScene && change.newScene->Name() == ToString(SceneID::World)) OnWorldActiveAgain();
        })
        .AddTo(lifetimeDisposable);
    if (WorldUI* ui = worldUI.Get())
        ui->OnCreateAsObservable()
            .Subscribe([this](const std::pair<WorldDialogType, DialogBase*>& created) { WatchDialog(created.first, created.second); })
            .AddTo(lifetimeDisposable);
    // Kept with the states' subscriptions, so the first exit that clears them ends this one too.
    if (TowerDefenseTutorials* t = _tutorials.Get())
        t->OnBeginTutorialAsObservable()
            .Where([](TutorialId id) { return id == TutorialId::TdWorldComingFirstEnemy; })
            .Subscribe([this] { ChangeState(playState); })
            .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::SetupStateMachine() {
    relocationState->Enter = [this] { EnterRelocation(); };
    relocationState->Exit = [this] { ExitRelocation(); };
    restoreState->Enter = [this] { EnterRestore(); };
    restoreState->Exit = [this] {
        if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(false);
    };
    playState->Enter = [this] { EnterPlay(); };
    playState->Exit = [this] { ExitPlay(); };
    enhanceState->Enter = [this] { EnterEnhance(); };
    enhanceState->Exit = [this] { ExitEnhance(); };
    completeState->Enter = [this] { EnterComplete(); };
    completeState->Exit = [this] { ExitComplete(); };
    completeLevelUpState->Enter = [this] { EnterCompleteLevelUp(); };
    completeLevelUpState->Exit = [this] { stateMachineDisposable.Clear(); };
    // Has Execute in place of Enter, so Update asks again each frame whether the next wave can
    // begin.
    prepareState->Execute = [this] { ExecutePrepare(); };
    defeatState->Enter = [this] { EnterDefeat(); };
    defeatState->Exit = [this] { stateMachineDisposable.Clear(); };
    defeatRollBackState->Enter = [this] { EnterDefeatRollBack(); };
    defeatRollBackState->Exit = [this] { stateMachineDisposable.Clear(); };
    defeatRetryState->Enter = [this] { EnterDefeatRetry(); };
    defeatRetryState->Exit = [this] {
        RefreshTapHandlerObject();
        stateMachineDisposable.Clear();
    };
    prepareRetryState->Enter = [this] { EnterPrepareRetry(); };
}

void TowerDefensePresenter::Update() {
    // Keeps the machine still during the asynchronous start and after OnDestroy.
    if (ready_) stateMachine.Update();
}

void TowerDefensePresenter::OnDestroy() {
    stateMachineDisposable.Dispose();
    lifetimeDisposable.Dispose();
    // The states' actions point back here; nothing may run them once the presenter is gone.
    for (StatePtr* s : {&relocationState, &restoreState, &playState, &enhanceState, &completeState, &completeLevelUpState,
                        &prepareState, &defeatState, &defeatRollBackState, &defeatRetryState, &prepareRetryState})
        (*s)->Dispose();
    stateMachine.Clear();
    ready_ = false;
}

void TowerDefensePresenter::ChangeState(const StatePtr& state) { stateMachine.ChangeState(state); }
bool TowerDefensePresenter::IsCurrent(const StatePtr& state) const { return stateMachine.CurrentState() == state; }
bool TowerDefensePresenter::PreviousIs(const StatePtr& state) const {
    // Compares names, whereas IsCurrent compares the pointers; with no previous state the answer
    // is false.
    return stateMachine.PreviousState() && stateMachine.PreviousState()->Name() == state->Name();
}

void TowerDefensePresenter::AfterFrame(std::function<void()> action) {
    // Runs once on a later frame, or not at all if a state exit clears the container first.
    // AfterSeconds follows the same rule.
    engine::rx::EveryUpdate().First().Subscribe([action = std::move(action)] { action(); }).AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::AfterSeconds(double seconds, std::function<void()> action) {
    engine::rx::Timer(seconds).Subscribe([action = std::move(action)] { action(); }).AddTo(stateMachineDisposable);
}

// ---- tutorial

bool TowerDefensePresenter::IsNext(TutorialId step) { return SaveData::Tutorial::IsNext(step); }

bool TowerDefensePresenter::IsActiveWorldTutorial() {
    static const std::vector<TutorialId> noExceptions;
    return SaveData::Tutorial::IsActiveWorldTutorial(&noExceptions);
}

void TowerDefensePresenter::GoToTutorial(TutorialId next) {
    TowerDefenseTutorials* t = _tutorials.Get();
    if (!t) {
        // The saved step moves on even with nothing to display it, so every IsNext check sees the
        // new step.
        SaveData::Tutorial::Complete(SaveData::Tutorial::NextTutorialId(), next);
        return;
    }
    t->EndCurrentAndSetNext(next);
    // With no tutorial UI the saved step is completed here as well, and Begin comes last so that
    // it starts from the new step.
    if (!t->uiTutorial.Get()) SaveData::Tutorial::Complete(SaveData::Tutorial::NextTutorialId(), next);
    t->Begin(next);
}

void TowerDefensePresenter::HideTutorialHudParts() {
    if (WorldUI* ui = worldUI.Get()) {
        // The edit button is not among these parts; callers that need it hidden, shown or locked
        // set it themselves.
        ui->SetActiveChestButton(false);
        ui->SetActiveShopButton(false);
        ui->SetActiveTeamButton(false);
        ui->SetActiveUpperContents(false);
        ui->SetActiveSpeedUpButton(false);
    }
}

void TowerDefensePresenter::ShowTutorialHudParts() {
    if (WorldUI* ui = worldUI.Get()) {
        ui->SetActiveChestButton(true);
        ui->SetActiveShopButton(true);
        ui->SetActiveTeamButton(true);
        ui->SetActiveUpperContents(true);
        ui->SetActiveSpeedUpButton(true);
    }
}

// ---- pauses, screens and dialogs

void TowerDefensePresenter::ApplyPause(bool paused) {
    // viewPaused_ remembers what the view was last told, so a repeated request does not pause or
    // resume it twice.
    if (!towerDefenseView || paused == viewPaused_) return;
    viewPaused_ = paused;
    WorldUI* ui = worldUI.Get();
    if (paused) {
        towerDefenseView->Pause();
        if (ui) ui->PauseBossWarning();
    } else {
        towerDefenseView->Resume();
        if (ui) ui->ResumeBossWarning();
    }
}

void TowerDefensePresenter::RefreshTapHandlerObject() {
    // The object is on only while no dialog is held and no screen covers the world. Whether the
    // component on it is enabled is a separate switch, set by SetTapHandlerEnabled.
    SetTapHandlerObjectActive(!pause_.IsHeld(PauseReason::Dialog) && !overWorld_);
}

void TowerDefensePresenter::SetTapHandlerEnabled(bool enabled) {
    tapHandlerEnabled_ = enabled;
    SetTapHandlerComponentEnabled(enabled);
}

void TowerDefensePresenter::SetHudActive(bool active) {
    if (WorldUI* ui = worldUI.Get()) ui->GetObject().SetActive(active);
}

void TowerDefensePresenter::WatchDialog(WorldDialogType type, DialogBase* dialog) {
    // A minion's detail is looked at while the battle goes on.
    if (type == WorldDialogType::MinionDetail || !dialog) return;
    // Two open dialogs bring the count to 2, and closing one leaves 1, so the battle stays paused.
    pause_.Hold(PauseReason::Dialog);
    RefreshTapHandlerObject();
    // A dialog closed without announcing it, or destroyed with the screen, still counts as
    // closed once, so the battle can never stay paused for good.
    auto counted = std::make_shared<bool>(false);
    // The destruction callback is tied to the dialog and not to any disposable here, so it can run
    // after the presenter is gone; the handle then yields null.
    engine::Handle<TowerDefensePresenter> self(this);
    auto closed = [self, counted] {
        TowerDefensePresenter* p = self.Get();
        if (!p || *counted) return;
        *counted = true;
        p->ReleaseDialogNextFrame(engine::task::GetCancellationTokenOnDestroy(*p)).Forget();
    };
    dialog->OnCloseAsObservable().Subscribe(closed).AddTo(lifetimeDisposable);
    dialog->GetObject().OnDestroyed(closed);
}

engine::task::Task<void> TowerDefensePresenter::ReleaseDialogNextFrame(engine::task::CancellationToken token) {
    // The hold lasts one frame longer than the dialog. If closing it opens another in the same
    // frame, the count goes 1, 2, 1 and the battle does not start up in between.
    co_await engine::task::NextFrame(token);
    pause_.Release(PauseReason::Dialog);
    RefreshTapHandlerObject();
}

void TowerDefensePresenter::OnBeforeLoadScene(SceneID id) {
    engine::log::Info(fmt::format("TowerDefensePresenter OnBeforeLoadSceneAsObservable {0}", ToString(id)));
    // Only these two scenes are treated as lying over the world; other loads leave the pause and
    // the HUD alone.
    if (id != SceneID::TeamUI && id != SceneID::Shop) return;
    // Has to be set before RefreshTapHandlerObject, which reads it.
    overWorld_ = true;
    SetHudActive(false);
    RefreshTapHandlerObject();
    pause_.Set(PauseReason::Screen, true);
    if (id == SceneID::Shop && IsNext(TutorialId::TdWorldTapToStoreButton))
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->EndCurrentAndSetNext(TutorialId::TdShopTapToMinionGachaSolo);
    // The world is already paused and hidden at this point, so a load that comes to nothing has to
    // be undone by this watcher.
    ReturnIfScreenNotLoaded(id, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

engine::task::Task<void> TowerDefensePresenter::ReturnIfScreenNotLoaded(SceneID id, engine::task::CancellationToken token) {
    auto settled = [] { return !SceneManager::IsLoadInFlight(); };
    auto wait = engine::task::WaitUntil(settled, token);
    co_await wait;
    // Nothing to undo if the player has already come back or the screen did load.
    if (!overWorld_ || SceneManager::GetLoadedSceneById(id)) co_return;
    // The screen never came (it failed to load): the world carries on as it was.
    engine::log::Warning(fmt::format("TowerDefensePresenter: {0} did not open; back to the battle", ToString(id)));
    OnWorldActiveAgain();
}

void TowerDefensePresenter::OnWorldActiveAgain() {
    // Only a return from a screen over the world counts: the world's own first activation
    // comes before the battle is set up.
    if (!overWorld_) return;
    // Cleared first, so a second activation returns early and the tap handler is judged by the new
    // value.
    overWorld_ = false;
    model->UpdateDefenderEntities();  // the team may have changed over there
    SetHudActive(true);
    RefreshTapHandlerObject();
    if (IsNext(TutorialId::TdWorldTapToEditButton3)) {
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->Begin(TutorialId::TdWorldTapToEditButton3);
        // Held before the screen's own hold is dropped below, so the battle does not run for a
        // moment between the two.
        pause_.Set(PauseReason::Tutorial, true);
        if (WorldUI* ui = worldUI.Get()) ui->SetInteractableEditButton(true);
    }
    // Edit mode still open shows what the save holds now, not what it held before the visit.
    if (IsCurrent(enhanceState)) RebuildEnhanceUI();
    // Released last, once team, HUD and edit screen are up to date. If EditMode or Tutorial is
    // still held, the battle stays paused.
    pause_.Set(PauseReason::Screen, false);
}

// ---- defenders and the pull-sword exit

void TowerDefensePresenter::UpdateDefenders() {
    if (!towerDefenseView) return;
    // The old agents go back to the pool first; the model's update then leads to the new ones
    // being placed.
    towerDefenseView->ReturnDefendersToObjectPool();
    model->UpdateDefenderEntities();
}

void TowerDefensePresenter::SetAttackerRendering(bool visible) {
    if (!worldCamera) return;
    // Touches only the attackers' bit: with a mask of 1111 and an attacker bit of 0100, hiding
    // gives 1011 and showing gives 1111 again.
    if (visible) worldCamera->cullingMask |= attackerLayer;
    else worldCamera->cullingMask &= ~attackerLayer;
}

void TowerDefensePresenter::ExitToPullSwordScene(uint64_t swordId, int32_t zone) { PullSword::PullSwordUtility::LoadScene(swordId, zone); }

// ---- relocationState

void TowerDefensePresenter::EnterRelocation() {
    if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(false);
    towerDefenseView->SetMapPattern(model->Current().Zone);
    RefreshTapHandlerObject();
    SetTapHandlerEnabled(true);
    towerDefenseView->ResetDefenderAngles();
    UpdateDefenders();
    // The state change waits a frame instead of being made from inside Enter.
    if (!HasRelocationUI()) {
        // Without the placing screen the wave simply starts.
        AfterFrame([this] { ChangeState(playState); });
        return;
    }
    BindRelocationUI();
    ShowRelocationUI();
}

void TowerDefensePresenter::ExitRelocation() {
    SetTapHandlerEnabled(false);
    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(true);
    // Also drops a frame action that has not run yet, so it cannot push a later state into play.
    stateMachineDisposable.Clear();
}

// ---- restoreState

void TowerDefensePresenter::EnterRestore() {
    UpdateDefenders();
    // EnterPlay will find restoreState as the previous state and therefore start a wave.
    AfterFrame([this] { ChangeState(playState); });
}

// ---- playState

void TowerDefensePresenter::EnterPlay() {
    // Asked before the record is updated, because the update changes what it is compared with. The
    // answer is kept for the defeat dialog.
    isBestScore = model->IsBestScore();
    if (isBestScore) model->UpdateBestProgress();

    if (WorldUI* ui = worldUI.Get())
        ui->OnEditModeClickAsObservable().Subscribe([this] { OnEditButton(); }).AddTo(stateMachineDisposable);

    SetTapHandlerEnabled(true);
    PlaceTaps()
        .Subscribe([this](const std::pair<int32_t, int32_t>& tap) {
            if (IsActiveWorldTutorial()) return;
            const auto [place, minionIndex] = tap;
            // An index of -1 passes straight through, as does a minion already placed. For
            // example, index 3 that is not placed passes only if the model has both a minion and a
            // place to set.
            if (minionIndex != -1 && !model->IsPlacedIndex(minionIndex) && !model->HasMinionAndPlaceToSet()) return;
            // Filled only when edit mode is opened by a tap on a place; OnEditButton and
            // ExitEnhance empty it.
            enhanceStateContext = tap;
            Vantorel::Ossery::Haptics::HapticManager::Play(Vantorel::Ossery::Haptics::HapticType::MediumImpact);
            ChangeState(enhanceState);
        })
        .AddTo(stateMachineDisposable);

    towerDefenseView->OnBossWarningBeginAsObservable()
        .Subscribe([this] {
            if (WorldUI* ui = worldUI.Get()) ui->ShowBossWarning();
        })
        .AddTo(stateMachineDisposable);
    towerDefenseView->OnDefeatAsObservable().Subscribe([this] { ChangeState(defeatState); }).AddTo(stateMachineDisposable);

    // The tutorial's second edit: nothing runs until the player opens edit mode.
    if (IsNext(TutorialId::TdWorldTapToEditButton2)) return;

    // Only these four states lead into a new wave. Coming back from edit mode, the wave under way
    // simply continues and just the subscriptions are renewed.
    if (PreviousIs(restoreState) || PreviousIs(prepareState) || PreviousIs(prepareRetryState) || PreviousIs(relocationState)) {
        StartNewWave();
        if (!IsCurrent(playState)) return;  // no wave to play here
    }

    // Fires on the first frame with no attacker left, then waits one second. Both steps end with
    // the state, so opening edit mode in that second drops the wait, and the return to play sets
    // up the watch anew.
    engine::rx::EveryUpdate()
        .Where([this](const engine::rx::Unit&) { return towerDefenseView->IsAllAttackerDead(); })
        .First()
        .Subscribe([this] { AfterSeconds(CompleteDelaySeconds, [this] { ChangeState(completeState); }); })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::StartNewWave() {
    const Domain::Progress& at = model->Current();
    if (WorldUI* ui = worldUI.Get()) {
        ui->SetZone(at.Zone);
        ui->SetWave(at.Wave);
        ui->SetProgress(model->WaveProgress());
    }
    towerDefenseView->SetMapPattern(at.Zone);
    // For these two steps the rows come from the model's tutorial wave and not from the current
    // position.
    const bool tutorialWave = IsNext(TutorialId::TdWorldComingFirstEnemy) || IsNext(TutorialId::TdWorldLetsDefeat3Enemies);
    std::vector<Domain::WaveEntity> rows;
    if (tutorialWave) rows = model->GetTutorialWaveData();
    else model->TryGetWaveData(rows);
    if (rows.empty()) {
        // A position the tables hold no attackers for (logged by the model) is passed over
        // rather than played for ever; a table without any wave stops the battle.
        if (++emptyWaves_ > 1000) {
            // Counted across calls because every skipped position comes back here through
            // restoreState; the 1001st empty one in a row stops the search.
            engine::log::Error("TowerDefensePresenter: no wave of the tables has attackers; the battle stops");
            return;
        }
        model->IncrementProgress();
        AfterFrame([this] { ChangeState(restoreState); });
        return;
    }
    // Only an unbroken run of empty positions counts, so any wave with attackers starts the count
    // again.
    emptyWaves_ = 0;
    // The rows are moved away here, so the test for emptiness has to come before this.
    towerDefenseView->SetWaveEntity(std::move(rows));
    towerDefenseView->StartWave();
    if (IsNext(TutorialId::TdWorldComingFirstEnemy)) WatchFirstTutorialAttacker();
}

void TowerDefensePresenter::WatchFirstTutorialAttacker() {
    towerDefenseView->OnReachNextWayPointAsObservable()
        .Where([](AttackerAgent*) { return IsNext(TutorialId::TdWorldComingFirstEnemy); })
        .First()
        .Subscribe([this](AttackerAgent* attacker) {
            if (attacker) {
                // Walking and animation are stopped separately; StopMoving is followed by an
                // explicit pause of the animator.
                attacker->StopMoving();
                if (attacker->agentAnimator) attacker->agentAnimator->Pause();
            }
            GoToTutorial(TutorialId::TdWorldAboutTowerDefense);
            // From the next frame on, so the touch must come after the explanation appeared.
            engine::rx::EveryUpdate()
                .Where([](const engine::rx::Unit&) { return engine::Input::GetMouseButton(0); })
                .First()
                .Subscribe([this] {
                    // The HUD is shown as a whole and then stripped of the parts the tutorial does
                    // not need yet, so the order matters.
                    SetHudActive(true);
                    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(false);
                    HideTutorialHudParts();
                    GoToTutorial(TutorialId::TdWorldTapToEditButton1);
                })
                .AddTo(stateMachineDisposable);
        })
        .AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::OnEditButton() {
    // The step that follows is read before the state changes, since leaving this state drops
    // the subscriptions that would otherwise move the tutorial on.
    TutorialId follow = TutorialId::None;
    // At most one of these can match, since they all ask about the single saved step. With none of
    // them next, follow stays None and the tutorial is left alone.
    if (IsNext(TutorialId::TdWorldTapToEditButton1)) follow = TutorialId::TdWorldRelocateMode;
    else if (IsNext(TutorialId::TdWorldTapToEditButton2)) follow = TutorialId::TdWorldTapToUpgradeButton;
    else if (IsNext(TutorialId::TdWorldTapToEditButton3)) follow = TutorialId::TdWorldTapToLayoutAgainButton;
    enhanceStateContext.reset();
    ChangeState(enhanceState);
    if (follow != TutorialId::None) GoToTutorial(follow);
}

void TowerDefensePresenter::ExitPlay() {
    SetTapHandlerEnabled(false);
    stateMachineDisposable.Clear();
}

// ---- enhanceState

void TowerDefensePresenter::EnterEnhance() {
    // The battle is paused before the attackers are hidden. They are only left out by the camera's
    // mask and stay where they are until ExitEnhance shows them again.
    pause_.Set(PauseReason::EditMode, true);
    SetAttackerRendering(false);
    if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(true);
    SetTapHandlerEnabled(true);
    if (!HasEnhanceUI()) {
        engine::log::Warning("TowerDefensePresenter: no edit mode in this scene");
        // Behaves as if edit mode had been opened and closed at once, so the player returns to the
        // battle a frame later.
        AfterFrame([this] { OnEnhanceHidden(); });
        return;
    }
    BindEnhanceUI();
    ShowEnhanceUI();
}

void TowerDefensePresenter::ExitEnhance() {
    SetAttackerRendering(true);
    enhanceStateContext.reset();
    SetTapHandlerEnabled(false);
    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(true);
    // Given up only after the attackers are visible again and the HUD is back, so the battle does
    // not go on unseen.
    pause_.Set(PauseReason::EditMode, false);
    stateMachineDisposable.Clear();
}

void TowerDefensePresenter::OnEnhanceHidden() {
    // Editing may have changed the team, so the defenders are refreshed before play resumes.
    model->UpdateDefenderEntities();
    // The previous state is enhanceState here, so no new wave starts. The upgrade step below needs
    // one and therefore moves on to prepareState.
    ChangeState(playState);
    WorldUI* ui = worldUI.Get();
    if (IsNext(TutorialId::TdWorldTapToOkButton) || IsNext(TutorialId::TdWorldTapToUpgradeOkButton)) {
        const bool upgraded = IsNext(TutorialId::TdWorldTapToUpgradeOkButton);
        if (ui) {
            ui->SetActiveEditButton(true);
            ui->SetInteractableEditButton(false);
        }
        HideTutorialHudParts();
        if (upgraded) {
            GoToTutorial(TutorialId::TdWorldLetsDefeat3Enemies);
            ChangeState(prepareState);
        } else {
            GoToTutorial(TutorialId::TdWorldLetsDefeatFirstEnemy);
        }
    } else if (IsNext(TutorialId::TdWorldTapToEndLayoutAgainButton)) {
        ShowTutorialHudParts();
        if (ui) ui->ShowAnimatedUI(false);
        if (TowerDefenseTutorials* t = _tutorials.Get()) t->EndCurrentAndSetNext(TutorialId::None);
        SaveData::Tutorial::SetNext(TutorialId::None);
        // Ends the hold taken in CompleteTutorialWave or OnWorldActiveAgain.
        pause_.Set(PauseReason::Tutorial, false);
    }
}

// ---- completeState

void TowerDefensePresenter::EnterComplete() {
    // The tutorial waves are sorted out first, before any reward or progress is touched.
    if (IsNext(TutorialId::TdWorldLetsDefeatFirstEnemy)) {
        CompleteTutorialWave(TutorialId::TdWorldTapToEditButton2);
        return;
    }
    if (IsNext(TutorialId::TdWorldLetsDefeat3Enemies)) {
        CompleteTutorialWave(TutorialId::TdWorldTapToStoreButton);
        return;
    }
    // Both answers and the quest are taken now, because marking the stage as rewarded and moving
    // the position change what the model would say afterwards.
    const bool last = !model->HasNextWaveOfZone();
    const bool repeat = model->IsRewardedStage();
    const std::shared_ptr<QuestData> quest = model->GetQuestData();
    WorldUI* ui = worldUI.Get();
    // Two flags give four endings: a first clear inside a zone shows the stage dialog, a repeated
    // one only pays the recurring reward, and the zone's last wave goes to CompleteZone with true
    // or false.
    if (!repeat) {
        model->UpdateRewardedStage();
        // Read after the stage was marked, so it names the wave just cleared: zone 2, wave 5
        // becomes "2-5".
        const Domain::Progress cleared = SaveData::MaxRewardedProgress();
        const std::string name = fmt::format("{0}-{1}", cleared.Zone, cleared.Wave);
        KPIEventSender::SendProgressCompleteEvent(name);
        SocialEventSender::SendZoneCompleteEvent(name);
        if (!last) {
            ClearStageDialog* dialog = ui ? ui->ShowClearStageDialog() : nullptr;
            clearStageDialog = engine::Handle<ClearStageDialog>(dialog);
            if (dialog && quest) dialog->SetData(*quest);
            model->ApplyEveryReward();
            model->ApplyQuestReward();
            model->UpdateQuestClearStatus();
            if (dialog) dialog->Show();
            // Follows the rewards, which have to be paid for the position just cleared.
            model->IncrementProgress();
            // Asked after the rewards, which can bring the level-up about. A level-up leaves at
            // once and ExitComplete closes the clear dialog; otherwise the dialog stays for two
            // seconds.
            if (PlayerLvUtility::HasLevelUp()) ChangeState(completeLevelUpState);
            else AfterSeconds(ClearStageSeconds, [this] { ChangeState(prepareState); });
            return;
        }
        CompleteZone(quest, true);
        return;
    }
    if (!last) {
        model->ApplyEveryReward();
        if (ui) {
            ui->ShakeStageNumber();
            ui->PlayGetEveyCoin();
        }
        model->IncrementProgress();
        // A repeated wave has no dialog to wait for, so preparation starts straight away.
        ChangeState(prepareState);
        return;
    }
    CompleteZone(quest, false);
}

void TowerDefensePresenter::CompleteTutorialWave(TutorialId next) {
    // The tutorial's waves pay nothing and keep the position.
    SetHudActive(true);
    if (WorldUI* ui = worldUI.Get()) ui->ShowAnimatedUI(false);
    AfterFrame([this, next] {
        GoToTutorial(next);
        WorldUI* ui = worldUI.Get();
        if (next == TutorialId::TdWorldTapToEditButton2) {
            if (ui) ui->SetInteractableEditButton(true);
            // The next step is already TdWorldTapToEditButton2, so EnterPlay returns before it
            // starts a wave or watches for its end.
            ChangeState(playState);
        } else {
            if (ui) ui->SetActiveShopButton(true);
            ChangeState(prepareState);
            // Holds the prepared battle while the player is sent to the store; OnEnhanceHidden
            // releases it at the last step.
            pause_.Set(PauseReason::Tutorial, true);
        }
    });
}

void TowerDefensePresenter::CompleteZone(const std::shared_ptr<QuestData>& quest, bool firstClear) {
    WorldUI* ui = worldUI.Get();
    model->ApplyEveryReward();
    if (firstClear) {
        // Paid only for the first clear, while the recurring reward above is paid every time.
        model->ApplyQuestReward();
        model->UpdateQuestClearStatus();
    }
    ClearZoneDialog* dialog = ui ? ui->ShowClearZoneDialog() : nullptr;
    clearZoneDialog = engine::Handle<ClearZoneDialog>(dialog);
    auto next = [this] {
        // A late click or close after the state has been left must not move the position.
        if (!IsCurrent(completeState)) return;
        clearZoneDialog = engine::Handle<ClearZoneDialog>();
        // The sword and zone are read before the position moves on, so they belong to the zone
        // just cleared.
        const auto [swordId, zone] = model->SwordRewardData();
        model->IncrementProgress();
        ExitToPullSwordScene(swordId, zone);
    };
    // With nothing to click, the exit to the sword scene happens at once.
    if (!dialog) {
        next();
        return;
    }
    if (firstClear) {
        dialog->ShowFirstTimeReward();
        if (quest) dialog->SetFirstTimeReward(*quest);
    }
    // A missing quest is shown as 0 coins.
    dialog->SetEveyReward(quest ? quest->coinEvery : 0);
    // The first Next only: a second click in the same frame would move the position twice. A
    // dialog closed some other way counts as Next, so the player is never left at the clear.
    auto once = std::make_shared<bool>(false);
    auto go = [next, once] {
        if (*once) return;
        *once = true;
        next();
    };
    dialog->OnNextClickAsObservable().First().Subscribe(go).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(go).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::ExitComplete() {
    // The player may have closed the dialog already, so one that is closing is not closed a second
    // time. The handle is emptied so the next exit does not meet this dialog again.
    if (ClearStageDialog* dialog = clearStageDialog.Get(); dialog && !dialog->IsClosing()) dialog->Close(true);
    clearStageDialog = engine::Handle<ClearStageDialog>();
    stateMachineDisposable.Clear();
}

// ---- completeLevelUpState

void TowerDefensePresenter::EnterCompleteLevelUp() {
    WorldUI* ui = worldUI.Get();
    PlayerLevelUpDialog* dialog = ui ? ui->ShowPlayerLevelUpDialog() : nullptr;
    if (!dialog) {
        AfterFrame([this] { ChangeState(prepareState); });
        return;
    }
    auto go = [this] {
        // Closing and destruction can both arrive here. The first changes the state, so the second
        // finds another state current and does nothing.
        if (IsCurrent(completeLevelUpState)) ChangeState(prepareState);
    };
    dialog->OnCloseAsObservable().Subscribe(go).AddTo(stateMachineDisposable);
    // Not covered by stateMachineDisposable, so the handle is tested before go uses its bare
    // pointer.
    dialog->GetObject().OnDestroyed([self = engine::Handle<TowerDefensePresenter>(this), go] {
        if (self.Get()) go();
    });
}

// ---- prepareState

void TowerDefensePresenter::ExecutePrepare() {
    if (!towerDefenseView->ReadyNextWave()) return;
    // The old attackers leave the field before playState starts the next wave, which it does
    // because prepareState is then the previous state.
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    towerDefenseView->ResetDefenderAngles();
    ChangeState(playState);
}

// ---- defeat

void TowerDefensePresenter::EnterDefeat() {
    // Turned on by EnterPrepareRetry, so a new defeat takes the bonus away until the wave is
    // retried.
    model->SetIsAttackBonusEnable(false);
    // Nothing may set the stopped attackers walking again while the player chooses.
    pause_.Set(PauseReason::Defeat, true);
    WorldUI* ui = worldUI.Get();
    // Backing out of the roll-back or retry dialog returns here with this dialog still open; it is
    // used again and only the button subscriptions are renewed.
    DefeatDialog* dialog = defeatDialog.Get();
    if (!dialog && ui) {
        dialog = ui->ShowDefeatDialog();
        defeatDialog = engine::Handle<DefeatDialog>(dialog);
        if (dialog) {
            dialog->ShowNewRecord(isBestScore);
            dialog->SetData(model->Current().Zone, model->Current().Wave);
            dialog->Show();
            // Gone some other way while the player was to choose: ask again.
            dialog->GetObject().OnDestroyed([self = engine::Handle<TowerDefensePresenter>(this)] {
                TowerDefensePresenter* p = self.Get();
                // Waits a frame and asks again, since the state may change in between. Changing to
                // the same state runs Enter once more, which finds the handle empty and builds a
                // new dialog.
                if (p && p->IsCurrent(p->defeatState)) p->AfterFrame([p] {
                    if (p->IsCurrent(p->defeatState)) p->ChangeState(p->defeatState);
                });
            });
        }
    }
    if (!dialog) {
        engine::log::Error("TowerDefensePresenter: no defeat dialog; the wave is fought again");
        AfterFrame([this] { ChangeState(defeatRetryState); });
        return;
    }
    dialog->OnRollBackButtonClickAsObservable().First().Subscribe([this] { ChangeState(defeatRollBackState); }).AddTo(stateMachineDisposable);
    dialog->OnRetryAgainButtonClickAsObservable().First().Subscribe([this] { ChangeState(defeatRetryState); }).AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::CloseDefeatDialogs() {
    for (DialogBase* d : {static_cast<DialogBase*>(rollBackDialog.Get()), static_cast<DialogBase*>(tryAgainDialog.Get()),
                          static_cast<DialogBase*>(defeatDialog.Get())})
        if (d && !d->IsClosing()) d->Close(false);
    // Emptied so that the next defeat creates new dialogs and does not pick up ones that are
    // closing.
    rollBackDialog = engine::Handle<DefeatRollBackDialog>();
    tryAgainDialog = engine::Handle<DefeatTryAgainDialog>();
    defeatDialog = engine::Handle<DefeatDialog>();
}

void TowerDefensePresenter::EnterDefeatRollBack() {
    WorldUI* ui = worldUI.Get();
    DefeatRollBackDialog* dialog = ui ? ui->ShowDefeatRollBackDialog() : nullptr;
    rollBackDialog = engine::Handle<DefeatRollBackDialog>(dialog);
    if (!dialog) {
        // With no dialog to choose in, the left button's choice is taken.
        AfterFrame([this] { RollBackTo(true); });
        return;
    }
    dialog->SetData(1, model->PreviousWaveForRetry());
    // Left leads to RollBackFirst, right to RollBackLittle. Closing the dialog returns to
    // defeatState without touching the position.
    dialog->OnRollBackLeftClick().First().Subscribe([this] { RollBackTo(true); }).AddTo(stateMachineDisposable);
    dialog->OnRollBackRightClick().First().Subscribe([this] { RollBackTo(false); }).AddTo(stateMachineDisposable);
    auto back = [this] {
        if (IsCurrent(defeatRollBackState)) ChangeState(defeatState);
    };
    dialog->OnCloseClick().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::RollBackTo(bool first) {
    // The call may come from a deferred action or a second button, so it acts only while this
    // state is still current.
    if (!IsCurrent(defeatRollBackState)) return;
    // The position moves before relocationState is entered, because that state sets the map from
    // the model's zone.
    if (first) model->RollBackFirst();
    else model->RollBackLittle();
    CloseDefeatDialogs();
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    // Dropped only after the attackers have gone back to the pool, so none of them starts walking
    // again.
    pause_.Set(PauseReason::Defeat, false);
    ChangeState(relocationState);
}

void TowerDefensePresenter::EnterDefeatRetry() {
    WorldUI* ui = worldUI.Get();
    DefeatTryAgainDialog* dialog = ui ? ui->ShowDefeatTryAgainDialog() : nullptr;
    tryAgainDialog = engine::Handle<DefeatTryAgainDialog>(dialog);
    if (!dialog) {
        AfterFrame([this] {
            CloseDefeatDialogs();
            ChangeState(prepareRetryState);
        });
        return;
    }
    dialog->SetData(Domain::TowerDefenseModel::EmeraldCountForRetry);
    dialog->SetEnableEmeraldButton(model->HasEmeraldToRetry());
    // Not limited to the first click, so an ad that was not ready or brought no reward can be
    // asked for again.
    dialog->OnRewardClick()
        .Subscribe([this] {
            if (!model->RetryAdReady()) {
                if (WorldUI* ui = worldUI.Get()) ui->ShowMessageBanner(AdFailedMessage);
                return;
            }
            engine::Handle<TowerDefensePresenter> self(this);
            model->ShowRewardedAd([self](bool rewarded) {
                TowerDefensePresenter* p = self.Get();
                // The ad may finish much later: the presenter can be gone, the reward refused or
                // the player back at the defeat dialog, and in each case nothing happens.
                if (!p || !rewarded || !p->IsCurrent(p->defeatRetryState)) return;
                p->RetryAfterDefeat();
            });
        })
        .AddTo(stateMachineDisposable);
    dialog->OnEmeraldClick()
        .First()
        .Subscribe([this] {
            if (!model->ConsumeEmeraldToRetry()) {
                // Spent elsewhere since the dialog opened: no free retry.
                if (WorldUI* ui = worldUI.Get()) ui->ShowMessageBanner(NotEnoughMessage);
                if (DefeatTryAgainDialog* d = tryAgainDialog.Get()) d->SetEnableEmeraldButton(false);
                return;
            }
            RetryAfterDefeat();
        })
        .AddTo(stateMachineDisposable);
    auto back = [this] {
        if (IsCurrent(defeatRetryState)) ChangeState(defeatState);
    };
    dialog->OnCloseClick().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->OnCloseAsObservable().Subscribe(back).AddTo(stateMachineDisposable);
    dialog->Show();
}

void TowerDefensePresenter::RetryAfterDefeat() {
    CloseDefeatDialogs();
    ChangeState(prepareRetryState);
}

void TowerDefensePresenter::EnterPrepareRetry() {
    // Set before the entities are updated, so the defenders are rebuilt with the bonus already
    // switched on.
    model->SetIsAttackBonusEnable(true);
    model->UpdateDefenderEntities();
    // The field is emptied while the Defeat hold still stands, and only then is the battle
    // released.
    towerDefenseView->ReturnAttackersToObjectPoolIfExist();
    pause_.Set(PauseReason::Defeat, false);
    towerDefenseView->ResetDefenderAngles();
    // EnterPlay finds prepareRetryState as the previous state and starts a wave. The position was
    // not moved, so it is the same wave again.
    AfterFrame([this] { ChangeState(playState); });
}

}  // namespace Pellmora::World::TowerDefense::Presentation
