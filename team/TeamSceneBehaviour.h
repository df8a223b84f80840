#pragma once
// The team scene's controller: one loop that shows the view of each flow record, runs that
// screen's state and goes on with the record the state returns, until the screen is left.
// Each screen's state lives in a file of its own (TeamScene*State.cpp).
#include <functional>
#include <map>
#include <vector>

#include "data/LvEntity.h"
#include "data/TutorialId.h"
#include "data/UnitStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "progression/TutorialBinder.h"
#include "shell/HapticButton.h"
#include "shell/TeamUIFirstMode.h"
#include "team/OverlayTextSignal.h"
#include "team/TeamSceneFlowInfo.h"
#include "team/UIFacadeTeamBehaviour.h"

namespace Pellmora::Team {

class TeamSceneBehaviour : public engine::Component {
public:
    using TeamUIOperationType = Pellmora::Team::TeamUIOperationType;
    // One screen of the team scene: takes the record that named it, returns the next one.
    using StateTask = std::function<engine::task::Task<TeamSceneFlowInfo>(TeamSceneFlowInfo,
                                                                          engine::task::CancellationToken)>;
    using Token = engine::task::CancellationToken;
    using FlowTask = engine::task::Task<TeamSceneFlowInfo>;

    // Set in the scene.
    engine::Handle<UIFacadeTeamBehaviour> uiFacade;
    TutorialBinderList tutorials;
    engine::Handle<Vantorel::Ossery::Haptics::HapticButton> commonHapticButton;

    // The launch values the scene flow hands over (kept for the process).
    static void SetFirstUI(TeamUIFirstMode mode);
    static void SetLoadedByAdditive(bool value);

    // Runs another state in place of a screen's own (tests and tools).
    void SetState(TeamUIOperationType operation, StateTask state);

    // The record the team screen opens with. Consumes the achievement jump target, or else the
    // requested first mode.
    static TeamSceneFlowInfo TakeFirstFlowInfo();
    // The step after a team tutorial step; None outside the two team chains.
    static TutorialId NextTeamTutorialId(TutorialId current);
    // Whether the step is one the team screen hosts.
    static bool IsTeamTutorial(TutorialId id);

    void SwitchActiveUI(engine::Component* view);
    void ButtonHaptic();
    // Ends the next step when it is a team step (a step of another screen is left alone).
    void EndTutorial();
    void EndTutorial(TutorialId tutorialId);
    void ShowOverlayText(const OverlayTextSignal& signal);
    // Begins the step when it is the next one, over the facade's canvas; false when it is not.
    bool BeginTutorial(TutorialId id, float planeDistance, engine::Image* hole = nullptr);
    // Leaves the team screen: unloads it from over the world, or loads the world in its place.
    static void LeaveTeamScene();

    // The screens' states.
    FlowTask TopUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask HeroEnhanceUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask EquipDialogMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, bool isWeapon, Token cancellationToken);
    FlowTask MinionEditUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MinionDialogMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MinionJoinSelectUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MergeEquipUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MergeEquipResultUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MergeMinionUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);
    FlowTask MergeMinionResultUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, Token cancellationToken);

    // The record being run (tests and tools).
    const TeamSceneFlowInfo& CurrentFlowInfo() const { return _current; }
    bool IsLoopRunning() const { return _loopRunning; }

    engine::Handle<engine::Object> _heroObjectOnHeroEnhance;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> MainLoopAsync(Token token);
    FlowTask RunState(TeamSceneFlowInfo info, Token token);
    FlowTask RunOwnState(TeamSceneFlowInfo info, Token token);
    void ShowHeroPanel(bool show);

    // Hero enhance pieces.
    void LoadHeroModel();
    void DestroyHeroModel();
    void UpdateHeroStatusOnHeroDetail();
    void UpdateHeroLvUpCost();
    void UpdateHeroLvUpAvailableBadge();
    // Equipment dialog pieces.
    void UpdateEquipDetailView(bool isWeapon, const SaveData::LvEntityPtr& item);
    // Minion dialog pieces.
    void UpdateMinionDetailView(const SaveData::LvEntityPtr& minion);

    std::vector<engine::Component*> _uiSwitchTargetList;
    bool _uiSwitchTargetsFilled = false;
    std::map<TeamUIOperationType, StateTask> _states;
    engine::tween::Tween _overlayTween;
    bool _hasOverlayTween = false;
    TeamSceneFlowInfo _current;
    bool _loopRunning = false;
};

}  // namespace Pellmora::Team
