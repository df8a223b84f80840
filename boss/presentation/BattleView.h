#pragma once
// The boss battle's stage: turns both sides' records into placed units, starts them with the
// 90-second clock, keeps the HUD and head bars up to date, runs the pause and double-speed
// buttons, and plays the end of the battle (the time-up sign, or the last fall with a moment
// of slow motion and a camera move) before it tells the winner.
#include <vector>

#include "boss/domain/BattleAgentEntity.h"
#include "boss/domain/UnitKind.h"
#include "boss/presentation/BattleAgent.h"
#include "boss/presentation/BattleCompleteAnimationSettings.h"
#include "boss/presentation/BattleProgressService.h"
#include "boss/presentation/BossHUD.h"
#include "boss/presentation/HeadUIPresenter.h"
#include "boss/presentation/PositionSelector.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"

namespace Pellmora::Boss::Presentation {

class BattleView : public engine::Component {
public:
    static constexpr float SpeedUpValue = 2;

    // Set in the scene.
    engine::Handle<PositionSelector> positionSelector;
    engine::Handle<HeadUIPresenter> headUIPresenter;
    engine::Handle<BossHUD> bossHUD;
    engine::Handle<engine::Camera> mainCamera;
    Settings::BattleCompleteAnimationSettings animationSettings;
    // Inactive; switched on at time up, its animation sends TimeUpAnimationComplete.
    engine::Handle<engine::Object> timeUpAnimation;

    BattleView();
    ~BattleView() override;

    // Loads, places and registers both sides (the hero and the boss first). A unit without a
    // template stays out with a log line; false when a side ends up with nobody on the field.
    bool SetBattleData(const std::vector<Domain::BattleAgentEntity>& players, const std::vector<Domain::BattleAgentEntity>& enemies);
    void StartBattle();
    void SetSpeedUp();
    void SetDefaultSpeed();
    // Pauses, or resumes at the speed chosen last.
    void TogglePause();
    void SetTimeScale(float scale);
    void HideUI();

    // The winner, once the end of the battle has played.
    engine::rx::Observable<Domain::UnitKind> BattleCompleteAsObservable() const { return battleCompleteSubject.AsObservable(); }

    BattleProgressService& Service() { return *service; }
    const std::vector<engine::Handle<BattleAgent>>& PlayerAgents() const { return playerAgents; }
    const std::vector<engine::Handle<BattleAgent>>& EnemyAgents() const { return enemyAgents; }
    BattleAgent* HeroAgent() const { return heroAgent.Get(); }
    bool IsPause() const { return isPause; }
    float CurrentTimeScale() const { return currentTimeScale; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetupHUD();
    void OnTimeUpBattle();
    void OnCompleteBattle(Domain::UnitKind winner);
    void RefreshHUD();
    void ApplyTimeScale();
    BattleAgent* Spawn(const Domain::BattleAgentEntity& entity, bool hero);
    void Place(std::vector<engine::Handle<BattleAgent>>& side, Domain::UnitKind kind);
    engine::task::Task<void> PlayEnd(Domain::UnitKind winner, engine::task::CancellationToken token);
    engine::task::Task<void> WaitLastFall(engine::task::CancellationToken token);
    engine::task::Task<void> SlowMotion(engine::task::CancellationToken token);
    engine::task::Task<void> Zoom(engine::task::CancellationToken token);

    std::unique_ptr<BattleProgressService> service;
    std::vector<engine::Handle<BattleAgent>> playerAgents;
    std::vector<engine::Handle<BattleAgent>> enemyAgents;
    engine::rx::Subject<Domain::UnitKind> battleCompleteSubject;
    bool isPause = false;
    float currentTimeScale = 1;
    engine::Handle<BattleAgent> heroAgent;
    engine::rx::CompositeDisposable disposables_;
    bool started_ = false;
};

}  // namespace Pellmora::Boss::Presentation
