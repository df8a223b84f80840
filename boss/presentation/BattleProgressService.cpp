/*
 * Keeps records that remember each unit's side and death, and beside them handles to the units
 * themselves. Registering a unit links its death event to the winner check; starting the battle
 * wakes the units and the clock. A death that empties a side and a clock that reaches zero both
 * pass through EndBattle, whose flag makes later deaths and ticks decide nothing. Units have to be
 * registered before the start, because StartBattle wakes just the ones it finds.
 */
#include "boss/presentation/BattleProgressService.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/rx/FrameStreams.h"
#include "engine/time/Time.h"

namespace Pellmora::Boss::Presentation {

namespace {
const char* SideName(Domain::UnitKind kind) { return kind == Domain::UnitKind::Player ? "Player" : "Enemy"; }
}  // namespace

std::string BattleProgressService::AgentEntity::Dump() const {
    return engine::format::Format("AgentEntity Id: {0}, IsDead: {1}, UnitKind: {2}", Id, IsDead ? "True" : "False",
                                  SideName(UnitKind));
}

void BattleProgressService::RegisterAgent(BattleAgent& agent) {
    BattleAgent* unit = &agent;
    // The service may end before its units (the scene goes all at once): both subscriptions
    // end with whichever goes first.
    engine::rx::Disposable dead = agent.OnDeadAsObservable().Subscribe([this, unit](uint64_t id) { OnProgress(unit, id); });
    dead.AddTo(agent);
    dead.AddTo(disposable);
    engine::Handle<BattleAgent> handle(unit);
    agent.OnPreDestroyAsObservable()
        .Subscribe([this, handle] {
            // Just the handle goes; the record in agentEntities stays, so a destroyed unit still
            // counts for its side.
            battleAgents.erase(std::remove(battleAgents.begin(), battleAgents.end(), handle), battleAgents.end());
        })
        .AddTo(disposable);
    agentEntities.push_back({agent.Id(), false, agent.UnitKind()});
    battleAgents.push_back(handle);
}

std::vector<BattleAgent*> BattleProgressService::LiveAgents() const {
    std::vector<BattleAgent*> out;
    for (const auto& h : battleAgents)
        if (BattleAgent* a = h.Get(); a && !a->GetObject().IsDestroyRequested()) out.push_back(a);
    return out;
}

void BattleProgressService::StartBattle() {
    for (BattleAgent* a : LiveAgents()) a->StartAI();
    StartTimer();
}

void BattleProgressService::StartTimer() {
    currentTimeSec = BattleDuration;
    // Set drops an earlier subscription, so a second call restarts the clock at 90 instead of
    // running two.
    timerDisposables.Set(engine::rx::EveryFixedUpdate().Subscribe([this] { OnUpdateTimer(); }));
}

void BattleProgressService::StopTimer() { timerDisposables.Set(engine::rx::Disposable()); }

void BattleProgressService::OnUpdateTimer() {
    if (ended_) return;
    currentTimeSec -= engine::Time::FixedDeltaTime();
    if (currentTimeSec > 0) return;
    // The units leave the fight first, so subscribers to the time-up event find the battle already
    // ended.
    EndBattle();
    battleTimeUpSubject.OnNext();
    battleTimeUpSubject.OnCompleted();
}

void BattleProgressService::EndBattle() {
    // Set before the units are stopped, so a death reported during the loop changes no result.
    ended_ = true;
    StopTimer();
    for (BattleAgent* a : LiveAgents()) a->StopBattle();
}

void BattleProgressService::Pause() {
    for (BattleAgent* a : LiveAgents()) a->Pause();
}

void BattleProgressService::Resume() {
    for (BattleAgent* a : LiveAgents()) a->Resume();
}

engine::rx::Observable<engine::rx::Unit> BattleProgressService::OnLastKilledAgentDieDown() const {
    BattleAgent* a = lastKilledAgent.Get();
    return a ? a->OnDieDownAsObservable() : engine::rx::Observable<engine::rx::Unit>::Never();
}

void BattleProgressService::OnProgress(BattleAgent* agent, uint64_t id) {
    lastKilledAgent.Reset(agent);
    for (auto& e : agentEntities) {
        // One death marks one record: with two minions of id 7, the first death marks the first
        // record and the second death the other.
        if (e.Id == id && !e.IsDead) {
            e.IsDead = true;
            break;
        }
    }
    // A battle that already ended (time up, or the other side emptied a moment before) decides
    // nothing more.
    if (ended_) return;
    auto allDead = [this](Domain::UnitKind side) {
        // Records of the other side pass the test, so a side with no records counts as all dead.
        return std::all_of(agentEntities.begin(), agentEntities.end(),
                           [side](const AgentEntity& e) { return e.UnitKind != side || e.IsDead; });
    };
    Domain::UnitKind winner;
    if (allDead(Domain::UnitKind::Enemy)) winner = Domain::UnitKind::Player;
    else if (allDead(Domain::UnitKind::Player)) winner = Domain::UnitKind::Enemy;
    else return;
    EndBattle();
    battleCompleteSubject.OnNext(winner);
    battleCompleteSubject.OnCompleted();
}

void BattleProgressService::Dispose() {
    agentEntities.clear();
    battleAgents.clear();
    timerDisposables.Dispose();
    disposable.Dispose();
}

}  // namespace Pellmora::Boss::Presentation
