/*
 * Fills a test scene with walking and standing agents and counts how the attackers end. Start sets
 * the test agents walking, puts pooled defenders on their places and launches Spawn, which then
 * runs beside Update and rents attackers with a random pause between them. SetupAgent prepares
 * each rented attacker, and Spawn listens to its goal and death events; either one raises a
 * counter and leads through ReturnLater back to the pool. The pool has to be set before Start,
 * since without it only the test agents run.
 */
#include "world/towerdefense/presentation/testbed/TestController.h"

#include "data/Status.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/random/Random.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/presentation/testbed/SceneQuery.h"

namespace Pellmora::World::TowerDefense::Presentation {

void TestController::Start() {
    for (const auto& h : _testAgents) {
        TestAgent* agent = h.Get();
        if (!agent || !agent->GetObject().ActiveInHierarchy()) continue;
        agent->AddWaypoint(startWaypoint.Get());
        agent->ProcessNextWaypoint();
    }
    Infrastructure::ObjectPoolService* pools = objectPoolService.get();
    if (!pools) return;
    pools->Initialize();
    for (size_t i = 0; i < defenderPlace.size(); ++i) {
        engine::Object* place = defenderPlace[i].Get();
        // The id follows the place's index, not the number of defenders rented so far: with places
        // 0 and 2 set and place 1 empty, the ids are 200001 and 200003.
        DefenderAgent* defender = place ? pools->RentDefender(FirstDefenderId + i) : nullptr;
        if (!defender) continue;
        // This is a local copy, so the new status reaches the defender only through SetEntity.
        Domain::AgentEntity entity = defender->Entity();
        entity.defaultStatus = ::Pellmora::Status(1000, 200, 2000, 4);
        defender->SetEntity(entity);
        // On its place, standing on the ground there.
        defender->GetObject().SetParent(place, false);
        defender->GetTransform().SetLocalPosition({0, 0, 0});
        // With defenderEnable off the defender still stands on its place and is listed in
        // defenders_, but its defense is not started.
        if (defenderEnable) defender->StartDefense();
        defenders_.emplace_back(defender);
    }
    Spawn(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void TestController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Q)) return;
    // The targets are gathered before the first strike. One that dies from it goes back to the
    // pool a frame later at the earliest, through ReturnLater, not in the middle of this loop.
    const auto attackers = SceneQuery::ActiveComponents<AttackerAgent>();
    engine::log::Infof("TestController: Q strikes {} attackers", attackers.size());
    for (AttackerAgent* a : attackers) a->ProcessTakeDamage(StrikeAttack);
}

void TestController::SetupAgent(AttackerAgent& attacker) {
    engine::Transform& t = attacker.GetTransform();
    // On the ground at the spawn point (the field's ground is the spawn point's height).
    if (engine::Object* spawn = spawnPoint.Get()) {
        t.SetPosition(spawn->GetTransform().Position());
        // The nav agent is moved to the same point as the transform, so that a reused attacker
        // does not path on from where it stood before.
        if (attacker.navMeshAgent) attacker.navMeshAgent->Warp(t.Position());
    }
    t.SetRotation(engine::Quat::LookRotation({0, 0, -1}));
    Domain::AgentEntity entity = attacker.Entity();
    entity.defaultStatus = ::Pellmora::Status(1000, 500, 8000, 4);
    entity.ResetHp();
    attacker.SetEntity(entity);
    attacker.SetWaypointService(waypointService.Get());
    attacker.StartMoving(startWaypoint.Get(), goalWaypoint.Get());
}

// Waits a frame, then returns the attacker only if it is still the same rental. An event from
// rental 7 that finds the copy already out as rental 8 does nothing.
engine::task::Task<void> TestController::ReturnLater(engine::Handle<AttackerAgent> agent, uint64_t rentId,
                                                     engine::task::CancellationToken token) {
    auto frame = engine::task::NextFrame(token);
    co_await frame;
    AttackerAgent* a = agent.Get();
    // A copy taken back and rented again meanwhile belongs to someone else now.
    if (a && a->RentId() == rentId && objectPoolService) objectPoolService->ReturnAttacker(a);
}

engine::task::Task<void> TestController::Spawn(engine::task::CancellationToken token) {
    Infrastructure::ObjectPoolService* pools = objectPoolService.get();
    if (!pools) co_return;
    spawning_ = true;
    struct Done {
        bool* spawning;
        engine::Handle<TestController> self;
        ~Done() {
            // Runs on every way out of Spawn, cancellation included. The handle is checked first
            // because the flag lives in the controller, which may be gone by then.
            if (self) *spawning = false;
        }
    } done{&spawning_, engine::Handle<TestController>(this)};
    for (int round = 0; round < SpawnRounds; ++round) {
        for (int kind = 0; kind < AttackerKinds; ++kind) {
            const uint64_t id = FirstAttackerId + static_cast<uint64_t>(kind);
            if (AttackerAgent* attacker = pools->RentAttacker(id)) {
                SetupAgent(*attacker);
                spawnedIds_.push_back(id);
                const engine::Handle<AttackerAgent> handle(attacker);
                const uint64_t rentId = attacker->RentId();
                attacker->OnReachGoalAsObservable()
                    .Subscribe([this, handle, rentId] {
                        ++reachedGoal_;
                        ReturnLater(handle, rentId, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
                    })
                    .AddTo(attacker->Disposables);
                attacker->OnLogicalDeadAsObservable()
                    .Subscribe([this, handle, rentId](const Domain::AgentEntity&) {
                        ++defeated_;
                        ReturnLater(handle, rentId, engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
                    })
                    .AddTo(attacker->Disposables);
                engine::log::Infof("TestController: attacker {} sets off ({} so far)", id, spawnedIds_.size());
            }
            auto pause = engine::task::Delay(engine::random::Range(0.2f, 2.0f), token);
            co_await pause;
            // Only attackers really rented are counted, and the limit is checked after the pause:
            // with a count of 3, Spawn ends one pause after the third.
            if (spawnAgentCount > 0 && static_cast<int32_t>(spawnedIds_.size()) >= spawnAgentCount) co_return;
        }
    }
}

}  // namespace Pellmora::World::TowerDefense::Presentation
