#pragma once
// The boss battle's registry of units, its 90-second clock and its winner rules. The clock
// counts game time at every physics step, so double speed halves the real length of a battle
// and a time scale of 0 stops it. The battle ends once: by the death that empties a side, or
// by the time running out; either way every unit leaves its fight and nothing more is decided.
#include <cstdint>
#include <string>
#include <vector>

#include "boss/domain/UnitKind.h"
#include "boss/presentation/BattleAgent.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Pellmora::Boss::Presentation {

class BattleProgressService {
public:
    static constexpr float BattleDuration = 90;

    struct AgentEntity {
        uint64_t Id = 0;
        bool IsDead = false;
        Domain::UnitKind UnitKind = Domain::UnitKind::Player;
        // "AgentEntity Id: {0}, IsDead: {1}, UnitKind: {2}"
        std::string Dump() const;
    };

    BattleProgressService() = default;
    virtual ~BattleProgressService() { Dispose(); }
    BattleProgressService(const BattleProgressService&) = delete;
    BattleProgressService& operator=(const BattleProgressService&) = delete;

    void RegisterAgent(BattleAgent& agent);
    void StartBattle();
    void StartTimer();
    void StopTimer();
    void EndBattle();
    void Pause();
    void Resume();

    // The winner, once, then the end.
    engine::rx::Observable<Domain::UnitKind> BattleCompleteAsObservable() const { return battleCompleteSubject.AsObservable(); }
    // Time up, once, then the end.
    engine::rx::Observable<engine::rx::Unit> BattleTimeUpAsObservable() const { return battleTimeUpSubject.AsObservable(); }
    // The DieDown event of the unit whose death was reported last (nothing when it is gone).
    engine::rx::Observable<engine::rx::Unit> OnLastKilledAgentDieDown() const;

    float CurrentTimeSec() const { return currentTimeSec; }
    BattleAgent* LastKilledAgent() const { return lastKilledAgent.Get(); }
    const std::vector<AgentEntity>& AgentEntities() const { return agentEntities; }
    // The registered units whose objects still exist, in registration order.
    std::vector<BattleAgent*> LiveAgents() const;
    bool IsEnded() const { return ended_; }

    virtual void Dispose();

private:
    void OnUpdateTimer();
    void OnProgress(BattleAgent* agent, uint64_t id);

    std::vector<AgentEntity> agentEntities;
    std::vector<engine::Handle<BattleAgent>> battleAgents;
    engine::rx::Subject<Domain::UnitKind> battleCompleteSubject;
    engine::rx::Subject<engine::rx::Unit> battleTimeUpSubject;
    engine::rx::CompositeDisposable disposable;
    engine::rx::SerialDisposable timerDisposables;
    float currentTimeSec = BattleDuration;
    engine::Handle<BattleAgent> lastKilledAgent;
    bool ended_ = false;
};

}  // namespace Pellmora::Boss::Presentation
