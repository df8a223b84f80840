#pragma once
// The controller of the boss scene: makes the battle's model for the saved quest position,
// hands both sides to the stage, plays the opening, starts the battle, pays a win once, shows
// the result views and leaves to the world screen, the team screen or the pull-sword scene.
// A position the tables cannot make a battle of leaves for the world at once, with a log line.
#include <memory>
#include <vector>

#include "boss/domain/BattleAgentEntity.h"
#include "boss/domain/BossBattleModel.h"
#include "boss/presentation/BattleView.h"
#include "boss/presentation/ModelCaptureService.h"
#include "boss/presentation/ResultViews.h"
#include "data/AttackRange.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/FiniteStateMachine.h"
#include "world/dialogs/BossConfirmDialog.h"

namespace Pellmora::Boss::Application {

class BossScene : public engine::Component {
public:
    // Tutorial steps hosted by the result screens.
    static constexpr TutorialId BossResult1 = TutorialId::BossResult1;
    static constexpr TutorialId BossGotMinion = TutorialId::BossGotMinion;
    static constexpr TutorialId WorldTapToTeam1 = TutorialId::WorldTapToTeam1;
    static constexpr TutorialId BossResult2 = TutorialId::BossResult2;
    static constexpr TutorialId WorldTapToTeam2 = TutorialId::WorldTapToTeam2;
    // The canvas distance the result tutorials are shown at.
    static constexpr float TutorialPlaneDistance = 10;

    // Set in the scene.
    engine::Handle<Presentation::WinView> winView;
    engine::Handle<Presentation::LoseView> loseView;
    engine::Handle<Presentation::NewMinionView> newMinionView;
    engine::Handle<engine::Object> dialogParent;
    engine::TemplateRef bossConfirmDialogTemplate;
    engine::Handle<engine::Animator> cameraAnimator;
    engine::Handle<Presentation::BattleView> battleView;
    engine::Handle<Presentation::ModelCaptureService> captureService;
    TutorialBinderList tutorialBinders;
    engine::Handle<UITutorialBehaviour> uiTutorial;
    engine::Handle<engine::Canvas> resultCanvas;
    bool stopAutoStart = false;
    bool useDebugData = false;
    bool tutorialDebug = false;
    std::vector<Domain::BattleAgentEntity> debugHeroes;
    std::vector<Domain::BattleAgentEntity> debugEnemies;
    AttackRange debugBossAttackRange = AttackRange::Close;
    engine::Handle<Infrastructure::AnimationEventTrigger> bossStartAnimationTrigger;

    BossScene();

    // "InitState", "PreBattleAnimationState", ... or empty before the first state.
    const std::string& CurrentStateName() const;
    void ChangeToInitState() { stateMachine.ChangeState(initState); }
    const Domain::BossBattleModel* Model() const { return bossBattleModel.get(); }
    World::BossConfirmDialog* ShownBossConfirmDialog() const { return bossConfirmDialog.Get(); }

    engine::task::Task<void> WaitCameraAnimationAsync();
    void ShowBossConfirmDialog();
    bool IsResultTutorial() const;
    void BeginWinTutorial();
    void EndWinTutorial();
    void BeginMinionTutorial();
    void EndMinionTutorial();
    void ExitToWorldScene();
    void ExitToTeamScene();
    void ExitToPullSwordScene();
    void ExitToReloadScene();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BindStates();
    void EnterInit();
    void EnterPreBattleAnimation();
    void EnterBattle();
    void EnterWin();
    void EnterLose();
    void EnterMinionReward();
    void ApplyWinRewards();
    void OnWinNext();
    void OnMinionNext();
    void BeginTutorial(TutorialId id);

    engine::rx::CompositeDisposable compositeDisposable;
    FiniteStateMachine::StatePtr initState, preBattleAnimationState, battleState, winState, loseState, minionRewardState;
    FiniteStateMachine::StateMachine stateMachine;
    std::unique_ptr<Domain::BossBattleModel> bossBattleModel;
    engine::Handle<World::BossConfirmDialog> bossConfirmDialog;
    bool rewardsPaid_ = false;
};

}  // namespace Pellmora::Boss::Application
