/*
 * Runs a scripted duel as one coroutine, started in Start and tied to the component's destroy
 * token. Duel waits for the pools, takes attackers through Rent, sets them off through Walk and
 * records its progress in stage_. The attackerAgent handle is the shared state: Rent overwrites
 * it, and Duel looks it up again after its waits because the copy may be gone by then.
 */
#include "world/towerdefense/presentation/testbed/AgentTestController.h"

#include "data/Status.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::World::TowerDefense::Presentation {

void AgentTestController::Start() { Duel(engine::task::GetCancellationTokenOnDestroy(*this)).Forget(); }

// Overwrites attackerAgent even when the rent fails, so an earlier copy has to be given back first
// or its handle is lost. The entity is edited as a local copy: the status goes in before ResetHp,
// and the changes reach the attacker only through SetEntity.
AttackerAgent* AgentTestController::Rent(const ::Pellmora::Status& status) {
    AttackerAgent* attacker = objectPoolService ? objectPoolService->RentAttacker(AttackerId) : nullptr;
    attackerAgent = engine::Handle<AttackerAgent>(attacker);
    if (!attacker) return nullptr;
    Domain::AgentEntity entity = attacker->Entity();
    entity.defaultStatus = status;
    entity.ResetHp();
    attacker->SetEntity(entity);
    return attacker;
}

// Puts both the transform and the navigation agent at the first waypoint, so that they agree on
// the position before the walk begins. With an empty first handle the attacker sets off from where
// it stands.
void AgentTestController::Walk(AttackerAgent& attacker) {
    Waypoint* from = waypoints.size() > 0 ? waypoints[0].Get() : nullptr;
    Waypoint* to = waypoints.size() > 1 ? waypoints[1].Get() : nullptr;
    if (from) {
        attacker.GetTransform().SetPosition(from->Position());
        if (attacker.navMeshAgent) attacker.navMeshAgent->Warp(from->Position());
    }
    attacker.StartMoving(from, to);
}

engine::task::Task<void> AgentTestController::Duel(engine::task::CancellationToken token) {
    // A raw pointer that the wait below captures; it does not keep the pools alive, so their
    // shared owner must last as long as the duel.
    Infrastructure::ObjectPoolService* pools = objectPoolService.get();
    if (!pools || waypoints.size() < 2) {
        engine::log::Warning("AgentTestController: no pools or fewer than two waypoints; no duel");
        stage_ = Stage::Ended;
        co_return;
    }
    pools->Initialize();
    auto initialised = [pools] { return pools->Initialized(); };
    auto ready = engine::task::WaitUntil(initialised, token);
    co_await ready;

    // A copy rented and given straight back: the next rent must come out as good as new.
    if (AttackerAgent* first = Rent(::Pellmora::Status(1000, 1000, 1000, 1))) pools->ReturnAttacker(first);
    auto frame = engine::task::NextFrame(token);
    co_await frame;
    AttackerAgent* attacker = Rent(::Pellmora::Status(1000, 100, 1000, 0));
    if (DefenderAgent* defender = defenderAgent.Get()) defender->StartDefense();
    if (!attacker) {
        // Nothing to strike: the duel ends here.
        engine::log::Warning("AgentTestController: no attacker to duel; the duel ends");
        stage_ = Stage::Ended;
        co_return;
    }
    Walk(*attacker);
    // Watched from the start: the defender may finish it off before the second blow.
    auto dead = engine::rx::FirstAsync(attacker->OnLogicalDeadAsObservable(), token);
    stage_ = Stage::Walking;
    engine::log::Infof("AgentTestController: attacker {} walks", AttackerId);
    auto yield = engine::task::NextFrame(token);
    co_await yield;

    // The blows come about one and two seconds into the walk. If the defender has already won, the
    // handle lookup skips the damage and the timing runs on.
    for (int blow = 0; blow < 2; ++blow) {
        auto second = engine::task::Delay(1.0, token);
        co_await second;
        if (AttackerAgent* a = attackerAgent.Get()) a->ProcessTakeDamage(StrikeAttack);
        stage_ = Stage::Struck;
        engine::log::Infof("AgentTestController: blow {} lands", blow + 1);
    }
    // There is no time limit: an attacker that outlives both blows keeps the duel here until its
    // death is told or the token is cancelled.
    co_await dead;
    stage_ = Stage::Down;
    engine::log::Info("AgentTestController: the attacker is down");
    // Its own death flow puts the body away right after telling; the copy is taken back after.
    auto after = engine::task::NextFrame(token);
    co_await after;

    if (AttackerAgent* a = attackerAgent.Get()) pools->ReturnAttacker(a);
    AttackerAgent* next = Rent(::Pellmora::Status(1000, 100, 1000, 1));
    if (!next) {
        stage_ = Stage::Ended;
        co_return;
    }
    engine::log::Infof("new attackerAgent = {}", next->GetObject().Name());
    Walk(*next);
    // Rematch closes a full run; Ended marks one that stopped early for lack of pools, waypoints
    // or an attacker.
    stage_ = Stage::Rematch;
}

}  // namespace Pellmora::World::TowerDefense::Presentation
