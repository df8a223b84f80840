#pragma once
// The team scene's controller: one loop that shows the view of each flow record, runs that
// screen's state and goes on with the record the state returns, until the screen is left.
#include <functional>
#include <map>
#include <vector>

#include "data/TutorialId.h"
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

    // Set in the scene.
    engine::Handle<UIFacadeTeamBehaviour> uiFacade;
    TutorialBinderList tutorials;
    engine::Handle<Vantorel::Ossery::Haptics::HapticButton> commonHapticButton;

    // The launch values the scene flow hands over (kept for the process).
    static void SetFirstUI(TeamUIFirstMode mode);
    static void SetLoadedByAdditive(bool value);

    // The screens register their states here before the scene starts. An operation without a
    // state of its own shows the top screen instead.
    void SetState(TeamUIOperationType operation, StateTask state);
    bool HasState(TeamUIOperationType operation) const { return _states.count(operation) != 0; }

    // The record the team screen opens with. Consumes the achievement jump target, or else the
    // requested first mode.
    static TeamSceneFlowInfo TakeFirstFlowInfo();
    // The step after a team tutorial step; None outside the two team chains.
    static TutorialId NextTeamTutorialId(TutorialId current);

    void SwitchActiveUI(engine::Component* view);
    void ButtonHaptic();
    void EndTutorial();
    void EndTutorial(TutorialId tutorialId);
    void ShowOverlayText(const OverlayTextSignal& signal);
    // Begins each of the steps when it is the next one, over the facade's canvas.
    void BeginTutorials(std::initializer_list<TutorialId> ids);

    // The top screen.
    engine::task::Task<TeamSceneFlowInfo> TopUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                 engine::task::CancellationToken cancellationToken);
    // Leaves the team screen: unloads it from over the world, or loads the world in its place.
    static void LeaveTeamScene();

    // The record being run (tests and tools).
    const TeamSceneFlowInfo& CurrentFlowInfo() const { return _current; }
    bool IsLoopRunning() const { return _loopRunning; }

    engine::Handle<engine::Object> _heroObjectOnHeroEnhance;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::task::Task<void> MainLoopAsync(engine::task::CancellationToken token);
    engine::task::Task<TeamSceneFlowInfo> RunState(const TeamSceneFlowInfo& info, engine::task::CancellationToken token);
    void ShowHeroPanel(bool show);

    std::vector<engine::Component*> _uiSwitchTargetList;
    bool _uiSwitchTargetsFilled = false;
    std::map<TeamUIOperationType, StateTask> _states;
    engine::tween::Tween _overlayTween;
    bool _hasOverlayTween = false;
    TeamSceneFlowInfo _current;
    bool _loopRunning = false;
};

}  // namespace Pellmora::Team
