#pragma once
// Runs the world screen's battle: owns the battle model, drives the battlefield view and both
// edit modes, opens the result dialogs through the HUD and moves the first battle's tutorial on.
// Its logic is a state machine of eleven states: waves are played, cleared and paid for, the
// player edits the defence between and during waves, a defeat offers a roll-back or a retry,
// and the last wave of a zone leads to the pull-sword scene. The battle stands still while a
// world dialog (but a minion's detail), a screen over the world, edit mode or a tutorial step
// holds it, and goes on when the last of them lets go.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Task.h"
#include "shell/FiniteStateMachine.h"
#include "shell/SceneID.h"
#include "world/WorldDialogFactory.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"
#include "world/towerdefense/presentation/BattlePause.h"
#include "world/towerdefense/presentation/TowerDefenseTutorials.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace Pellmora::World {
class WorldUI;
}
namespace Pellmora::World::TowerDefense::UI {
class EditModeEnhanceUI;
class EditModeRelocationUI;
class RayTargetClickHandler;
}  // namespace Pellmora::World::TowerDefense::UI

namespace Pellmora::World::TowerDefense::Presentation {

class TowerDefensePresenter : public engine::Component {
public:
    // Set in the scene.
    engine::Camera* worldCamera = nullptr;
    engine::Handle<WorldUI> worldUI;
    TowerDefenseView* towerDefenseView = nullptr;
    engine::Handle<TowerDefenseTutorials> _tutorials;
    engine::Handle<UI::RayTargetClickHandler> rayTargetClickHandler;
    engine::Handle<UI::EditModeEnhanceUI> editModeEnhanceUI;
    engine::Handle<UI::EditModeRelocationUI> editModeRelocationUI;
    bool isTutorialDebug = false;  // kept for the scene; nothing reads it

    // The view gives its defenders back, then the model lists them again and the view places them.
    void UpdateDefenders();
    void SetAttackerRendering(bool visible);
    void ExitToPullSwordScene(uint64_t swordId, int32_t zone);

    // For the screen's tests and tools.
    Domain::TowerDefenseModel& Model() { return *model; }
    const std::string& CurrentStateName() const;
    const std::string& PreviousStateName() const;
    bool IsReady() const { return ready_; }
    const BattlePause& Pause() const { return pause_; }
    // The tap target over the battlefield: places answer only while it is active and enabled.
    bool IsPlaceTapEnabled() const { return tapHandlerEnabled_; }

    TowerDefensePresenter();
    ~TowerDefensePresenter() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using StatePtr = FiniteStateMachine::StatePtr;

    engine::task::Task<void> StartSequence(engine::task::CancellationToken token);
    engine::task::Task<void> SetupTowerDefenseView(engine::task::CancellationToken token);
    void SetupStateMachine();
    void ChangeState(const StatePtr& state);
    bool IsCurrent(const StatePtr& state) const;
    bool PreviousIs(const StatePtr& state) const;
    void AfterFrame(std::function<void()> action);
    void AfterSeconds(double seconds, std::function<void()> action);

    // The tutorial goes to step n: the current step ends on the overlay and n begins.
    void GoToTutorial(TutorialId next);
    static bool IsNext(TutorialId step);
    static bool IsActiveWorldTutorial();
    void HideTutorialHudParts();
    void ShowTutorialHudParts();
    // The HUD's moving parts. Sliding back in, they settle at once when the player presses
    // meanwhile, so that a quick tap on a button aimed at its place finds it there.
    void ShowHud(bool animated);
    void HideHud(bool animated);

    // Pauses, the tap target, and the screens and dialogs over the battle (their own source file).
    void ApplyPause(bool paused);
    void RefreshTapHandlerObject();
    void SetTapHandlerEnabled(bool enabled);
    void SetHudActive(bool active);
    void WatchDialog(WorldDialogType type, DialogBase* dialog);
    engine::task::Task<void> ReleaseDialogNextFrame(engine::task::CancellationToken token);
    engine::task::Task<void> ReturnIfScreenNotLoaded(SceneID id, engine::task::CancellationToken token);
    void OnBeforeLoadScene(SceneID id);
    void OnWorldActiveAgain();

    // The states' actions, one source file a state (TowerDefensePresenter<Name>State.cpp).
    // relocationState
    void EnterRelocation();
    void ExitRelocation();
    // restoreState
    void EnterRestore();
    void ExitRestore();
    // playState
    void EnterPlay();
    void StartNewWave();
    void WatchFirstTutorialAttacker();
    void OnEditButton();
    void ExitPlay();
    // enhanceState
    void EnterEnhance();
    void OnEnhanceHidden();
    void ExitEnhance();
    // completeState
    void EnterComplete();
    void CompleteTutorialWave(TutorialId next);
    void CompleteZone(const std::shared_ptr<QuestData>& quest, bool firstClear);
    void ExitComplete();
    // completeLevelUpState
    void EnterCompleteLevelUp();
    void ExitCompleteLevelUp();
    // prepareState
    void ExecutePrepare();
    // defeatState
    void EnterDefeat();
    void CloseDefeatDialogs();
    void ExitDefeat();
    // defeatRollBackState
    void EnterDefeatRollBack();
    void RollBackTo(bool first);
    void ExitDefeatRollBack();
    // defeatRetryState
    void EnterDefeatRetry();
    void RetryAfterDefeat();
    void ExitDefeatRetry();
    // prepareRetryState
    void EnterPrepareRetry();

    // Edit mode (its own source file).
    bool HasRelocationUI() const;
    bool HasEnhanceUI() const;
    void BindRelocationUI();
    void ShowRelocationUI();
    void BindEnhanceUI();
    void ShowEnhanceUI();
    void RebuildEnhanceUI();
    // Both modes' ribbons say what the tutorial's step asks there, or the mode's own hint.
    void RefreshEditModeHints();
    void ForwardPlaceTapToRelocation(int32_t place, int32_t minionIndex);
    void ForwardPlaceTapToEnhance(int32_t place, int32_t minionIndex);
    engine::rx::Observable<std::pair<int32_t, int32_t>> PlaceTaps() const;
    void SetTapHandlerObjectActive(bool active);
    void SetTapHandlerComponentEnabled(bool enabled);
    void OpenMinionDetail(const SaveData::LvEntityPtr& minion);
    // A minion already on another place is refused with the banner; true when it may be placed.
    bool AcceptPlacing(const SaveData::LvEntityPtr& minion);
    void AddMinionFromRelocation(int32_t index, const SaveData::LvEntityPtr& minion);
    void RemoveMinionFromRelocation(int32_t index);
    void AddMinionFromEnhance(int32_t index, const SaveData::LvEntityPtr& minion);

    std::unique_ptr<Domain::TowerDefenseModel> model;
    StatePtr relocationState, restoreState, playState, enhanceState, completeState, completeLevelUpState, prepareState,
        defeatState, defeatRollBackState, defeatRetryState, prepareRetryState;
    FiniteStateMachine::StateMachine stateMachine;
    engine::rx::CompositeDisposable stateMachineDisposable;
    engine::rx::CompositeDisposable lifetimeDisposable;
    engine::Handle<DefeatDialog> defeatDialog;
    engine::Handle<ClearStageDialog> clearStageDialog;
    engine::Handle<ClearZoneDialog> clearZoneDialog;
    engine::Handle<DefeatRollBackDialog> rollBackDialog;
    engine::Handle<DefeatTryAgainDialog> tryAgainDialog;
    bool isBestScore = false;
    std::optional<std::pair<int32_t, int32_t>> enhanceStateContext;
    uint32_t attackerLayer = 0;

    BattlePause pause_;
    bool viewPaused_ = false;
    bool overWorld_ = false;
    bool tapHandlerEnabled_ = false;
    bool ready_ = false;
    bool relocationHoldsTutorialAside_ = false;
    engine::ScopedConnection hudSettlesOnPress_;
    engine::rx::Disposable hudSlideEnd_;
    // Positions in a row without attackers to play, so a table of empty waves cannot spin.
    int emptyWaves_ = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
