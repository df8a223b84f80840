// Construction, start-up, the state machine and what all states share: the tutorial's steps and
// the defenders. Each state's actions have their own source file (TowerDefensePresenter<Name>State.cpp),
// as have the pauses and the edit mode.
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

#include <fmt/format.h>

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/rx/FrameStreams.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/EventSystem.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/SceneManager.h"
#include "world/WorldUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

// The states get only their names here; SetupStateMachine adds their actions once the view is
// ready. Names must stay unique, since PreviousIs compares them.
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

// Returns a reference, so the empty name for "no state yet" is a static that outlives the call.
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
    attackerLayer = engine::LayerMask::Bit(engine::LayerMask::NameToLayer("TowerDefenseAttackerAgent"));
    // Without a view the sequence never starts, ready_ stays false and Update leaves the state
    // machine alone.
    if (!towerDefenseView) {
        engine::log::Error("TowerDefensePresenter: no battlefield view; the battle does not start");
        return;
    }
    StartSequence(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

// The order matters: the view is set up first, then the model's defender list is connected to it,
// then the states get their actions, and only after that is the first state entered.
engine::task::Task<void> TowerDefensePresenter::StartSequence(engine::task::CancellationToken token) {
    if (worldCamera) towerDefenseView->UpdateSpawnPosition(*worldCamera);
    // The attackers must keep appearing just beyond the top edge, whatever the screen's shape.
    engine::rx::EveryValueChanged<std::array<float, 4>>([] {
        // The four numbers are compared as one value, so a change in any of them moves the spawn
        // position. Skip(1) drops the first value, because the position has just been set above.
        const engine::Rect r = engine::Screen::SafeArea();
        return std::array<float, 4>{r.x, r.y, r.width, r.height};
    })
        .Skip(1)
        .Subscribe([this] {
            if (worldCamera && towerDefenseView) towerDefenseView->UpdateSpawnPosition(*worldCamera);
        })
        .AddTo(lifetimeDisposable);
    model->RestoreZone();
    HideHud(false);

    auto setup = SetupTowerDefenseView(token);
    co_await setup;

    // Subscribed after the setup has been awaited, so no defender list comes through here to a
    // view that is still initializing.
    model->OnDefenderEntitiesUpdateAsObservable()
        .Subscribe([this](const std::vector<Domain::AgentEntity>&) {
            if (towerDefenseView) towerDefenseView->UpdateDefenders(model->DefenderEntities());
        })
        .AddTo(lifetimeDisposable);
    // Has to come before the first ChangeState, or that state would be entered without its
    // actions.
    SetupStateMachine();
    stateMachine.OnStateChange = [](const std::string&) {};
    ready_ = true;

    const TutorialId next = SaveData::Tutorial::NextTutorialId();
    // Only a world step other than the opening is dropped. If the next step is
    // TdWorldEscapingPeople or lies outside the world tutorial, the saved progress is left as it
    // is.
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
        // The opening waits in prepareState while the tutorial runs; the subscription at the end
        // of SetupTowerDefenseView moves it on to playState. With no tutorial object nothing would
        // trigger that, so playState follows at once.
        ChangeState(prepareState);
        if (tutorials) tutorials->Begin(TutorialId::TdWorldEscapingPeople);
        else ChangeState(playState);
    } else {
        if (tutorials) tutorials->HideEscaper();
        // Quest stage 1 starts with placing the defenders in relocationState; any other stage, say
        // 3, goes to restoreState.
        ChangeState(SaveData::QuestStage() == 1 ? relocationState : restoreState);
    }
}

engine::task::Task<void> TowerDefensePresenter::SetupTowerDefenseView(engine::task::CancellationToken token) {
    // Subscribed before Initialize, so a hero set up during that call is not missed. The
    // subscription belongs to the view, which may outlive the presenter, hence the handle instead
    // of a bare this.
    towerDefenseView->OnSetupHeroAgentSuccessAsObservable()
        .Subscribe([self = engine::Handle<TowerDefensePresenter>(this)](DefenderAgent* hero) {
            TowerDefensePresenter* p = self.Get();
            if (!p) return;
            if (TowerDefenseTutorials* t = p->_tutorials.Get()) t->BindHero(hero ? &hero->GetObject() : nullptr);
        })
        .AddTo(*towerDefenseView);
    towerDefenseView->Initialize();
    // A view pointer that has become null also ends the wait, so the sequence does not hang on it.
    auto initialized = [this] { return !towerDefenseView || towerDefenseView->Initialized(); };
    auto wait = engine::task::WaitUntil(initialized, token);
    co_await wait;

    SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { OnBeforeLoadScene(id); }).AddTo(lifetimeDisposable);
    SceneManager::OnActiveSceneChangedAsObservable()
        .Subscribe([this](const SceneManager::ActiveSceneChange& change) {
            engine::log::Debug(fmt::format("TowerDefensePresenter OnChangeActiveSceneAsObservable previousScene:{0} newScene:{1}",
                                          change.previousScene ? change.previousScene->Name() : "",
                                          change.newScene ? change.newScene->Name() : ""));
            // Other scenes becoming active are only logged; the return to the world scene is what
            // matters here.
            if (change.newScene && change.newScene->Name() == ToString(SceneID::World)) OnWorldActiveAgain();
        })
        .AddTo(lifetimeDisposable);
    // Each dialog the HUD creates is passed to WatchDialog, so a dialog opened by other code than
    // the presenter's is seen too.
    if (WorldUI* ui = worldUI.Get())
        ui->OnCreateAsObservable()
            .Subscribe([this](const std::pair<WorldDialogType, DialogBase*>& created) { WatchDialog(created.first, created.second); })
            .AddTo(lifetimeDisposable);
    if (TowerDefenseTutorials* t = _tutorials.Get())
        t->OnBeginTutorialAsObservable().Subscribe([this](TutorialId) { RefreshEditModeHints(); }).AddTo(lifetimeDisposable);
    // The start of the first enemy's step is what takes the opening battle into playState.
    if (TowerDefenseTutorials* t = _tutorials.Get())
        t->OnBeginTutorialAsObservable()
            .Where([](TutorialId id) { return id == TutorialId::TdWorldComingFirstEnemy; })
            .Subscribe([this] { ChangeState(playState); })
            .AddTo(stateMachineDisposable);
}

// The actions capture a bare this, which is why OnDestroy disposes every state. A new state has to
// be added both here and in the list there.
void TowerDefensePresenter::SetupStateMachine() {
    relocationState->Enter = [this] { EnterRelocation(); };
    relocationState->Exit = [this] { ExitRelocation(); };
    restoreState->Enter = [this] { EnterRestore(); };
    restoreState->Exit = [this] { ExitRestore(); };
    playState->Enter = [this] { EnterPlay(); };
    playState->Exit = [this] { ExitPlay(); };
    enhanceState->Enter = [this] { EnterEnhance(); };
    enhanceState->Exit = [this] { ExitEnhance(); };
    completeState->Enter = [this] { EnterComplete(); };
    completeState->Exit = [this] { ExitComplete(); };
    completeLevelUpState->Enter = [this] { EnterCompleteLevelUp(); };
    completeLevelUpState->Exit = [this] { ExitCompleteLevelUp(); };
    // This state has no Enter or Exit, only an Execute; prepareRetryState in turn has only an
    // Enter.
    prepareState->Execute = [this] { ExecutePrepare(); };
    defeatState->Enter = [this] { EnterDefeat(); };
    defeatState->Exit = [this] { ExitDefeat(); };
    defeatRollBackState->Enter = [this] { EnterDefeatRollBack(); };
    defeatRollBackState->Exit = [this] { ExitDefeatRollBack(); };
    defeatRetryState->Enter = [this] { EnterDefeatRetry(); };
    defeatRetryState->Exit = [this] { ExitDefeatRetry(); };
    prepareRetryState->Enter = [this] { EnterPrepareRetry(); };
}

void TowerDefensePresenter::Update() {
    // Until StartSequence has set the actions, and again after OnDestroy, there is nothing to run.
    if (ready_) stateMachine.Update();
}

// Subscriptions are cut before the states are disposed, because several of them capture this and
// some change the state.
void TowerDefensePresenter::OnDestroy() {
    hudSettlesOnPress_.Disconnect();
    hudSlideEnd_.Dispose();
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
// Compares names where IsCurrent compares pointers, and is false as long as there is no previous
// state.
bool TowerDefensePresenter::PreviousIs(const StatePtr& state) const {
    return stateMachine.PreviousState() && stateMachine.PreviousState()->Name() == state->Name();
}

// Runs the action once, at the next update the stream reports. Disposing stateMachineDisposable
// before then drops it, as it does for AfterSeconds.
void TowerDefensePresenter::AfterFrame(std::function<void()> action) {
    engine::rx::EveryUpdate().First().Subscribe([action = std::move(action)] { action(); }).AddTo(stateMachineDisposable);
}

void TowerDefensePresenter::AfterSeconds(double seconds, std::function<void()> action) {
    engine::rx::Timer(seconds).Subscribe([action = std::move(action)] { action(); }).AddTo(stateMachineDisposable);
}

// ---- tutorial

bool TowerDefensePresenter::IsNext(TutorialId step) { return SaveData::Tutorial::IsNext(step); }

bool TowerDefensePresenter::IsActiveWorldTutorial() {
    // Static, so the pointer handed over does not refer to a list that dies with this call.
    static const std::vector<TutorialId> noExceptions;
    return SaveData::Tutorial::IsActiveWorldTutorial(&noExceptions);
}

// Without a tutorial object there are no steps to show, yet the saved progress still has to
// advance, so it is written directly and nothing begins.
void TowerDefensePresenter::GoToTutorial(TutorialId next) {
    TowerDefenseTutorials* t = _tutorials.Get();
    if (!t) {
        SaveData::Tutorial::Complete(SaveData::Tutorial::NextTutorialId(), next);
        return;
    }
    t->EndCurrentAndSetNext(next);
    // With no overlay present the presenter records the step as completed itself, and does so
    // before the next one begins.
    if (!t->uiTutorial.Get()) SaveData::Tutorial::Complete(SaveData::Tutorial::NextTutorialId(), next);
    t->Begin(next);
}

// ShowTutorialHudParts must name the same parts; one hidden here and left out there would not be
// brought back by it.
void TowerDefensePresenter::HideTutorialHudParts() {
    if (WorldUI* ui = worldUI.Get()) {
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

void TowerDefensePresenter::ShowHud(bool animated) {
    // Drops the press handler and timer of an earlier slide, so that an old timer cannot cut off
    // the new handler halfway.
    hudSettlesOnPress_.Disconnect();
    hudSlideEnd_.Dispose();
    WorldUI* ui = worldUI.Get();
    if (!ui) return;
    ui->ShowAnimatedUI(animated);
    // Controls shown without a slide are already in place, so no press has to settle them.
    if (!animated) return;
    engine::Handle<WorldUI> hud(ui);
    hudSettlesOnPress_ = engine::ui::BeforePress().Connect([hud](engine::Vec2 at) {
        // A press on a control as it passes is that control's; any other press was aimed at
        // where the controls are going.
        if (engine::ui::PressTargetAt(at)) return;
        // Calls the HUD directly: going through ShowHud would disconnect this handler while it is
        // running.
        if (WorldUI* u = hud.Get()) u->ShowAnimatedUI(false);
    });
    // Once the slide's duration is over the handler goes, and later presses no longer touch the
    // HUD.
    hudSlideEnd_ = engine::rx::Timer(ui->showDuration).Subscribe([this] { hudSettlesOnPress_.Disconnect(); });
}

void TowerDefensePresenter::HideHud(bool animated) {
    // A handler left from a slide in would answer a press during the hiding by showing the HUD
    // again. It goes even when there is no HUD.
    hudSettlesOnPress_.Disconnect();
    hudSlideEnd_.Dispose();
    if (WorldUI* ui = worldUI.Get()) ui->HideAnimatedUI(animated);
}

// ---- defenders and the pull-sword exit

void TowerDefensePresenter::UpdateDefenders() {
    if (!towerDefenseView) return;
    towerDefenseView->ReturnDefendersToObjectPool();
    // The view is not called here to place the new list; the model's update reaches it through the
    // subscription made in StartSequence.
    model->UpdateDefenderEntities();
}

// Changes only the attackers' bit of the camera's mask. With a mask of 1011 and an attacker bit of
// 1000, hiding gives 0011 and showing gives 1011 again; repeating either call changes nothing. The
// attackers themselves are not touched, only whether this camera draws them.
void TowerDefensePresenter::SetAttackerRendering(bool visible) {
    if (!worldCamera) return;
    if (visible) worldCamera->cullingMask |= attackerLayer;
    else worldCamera->cullingMask &= ~attackerLayer;
}

void TowerDefensePresenter::ExitToPullSwordScene(uint64_t swordId, int32_t zone) { PullSword::PullSwordUtility::LoadScene(swordId, zone); }

}  // namespace Pellmora::World::TowerDefense::Presentation
