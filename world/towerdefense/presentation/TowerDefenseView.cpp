/*
 * Puts a wave on the battlefield and reports how it ends. Defenders are rented from the pool and
 * placed first; StartWave then runs a clock coroutine that spawns each row when its time comes.
 * Spawned attackers report back through their subscriptions: deaths are counted against the
 * expected number, and one attacker at the goal loses the battle. The agent lists hold pointers
 * borrowed from the pool, so they are emptied whenever agents go back. Attackers of the last wave
 * must be returned before the next StartWave, which does not reset the death counts itself.
 */
#include "world/towerdefense/presentation/TowerDefenseView.h"

#include <algorithm>
#include <functional>

#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/Layers.h"
#include "engine/task/Awaitables.h"
#include "world/towerdefense/domain/StatusExtension.h"

namespace Pellmora::World::TowerDefense::Presentation {

using engine::task::CancellationToken;
using engine::task::Task;

void TowerDefenseView::Initialize() {
    if (objectPoolService) objectPoolService->Initialize();
}

bool TowerDefenseView::Initialized() const { return objectPoolService && objectPoolService->Initialized(); }

// Casts a ray through the middle of the screen's top edge and puts the spawn points 3 units beyond
// the place where it meets the ground: a hit at z 12 gives 15. Their x and y stay. If the ray
// meets anything but navMeshPlane first, or nothing within 100 units, the points stay where they
// were.
void TowerDefenseView::UpdateSpawnPosition(const engine::Camera& camera) {
    if (!navMeshPlane) return;
    engine::Ray ray = camera.ViewportPointToRay({0.5f, 1.f, 0.f});
    engine::RaycastHit hit;
    int mask = static_cast<int>(engine::LayerMask::Bit(navMeshPlane->Layer()));
    if (!engine::Physics::Raycast(ray, hit, 100.f, mask) || hit.collider != navMeshPlane) return;
    for (engine::Object* p : {spawnPointLeft, spawnPointCenter, spawnPointRight}) {
        if (!p) continue;
        engine::Vec3 pos = p->GetTransform().Position();
        pos.z = hit.point.z + 3.f;
        p->GetTransform().SetPosition(pos);
    }
}

void TowerDefenseView::UpdateDefenders(const std::vector<Domain::AgentEntity>& defenderEntities) {
    Initialize();
    ReturnDefendersToObjectPool();
    if (!objectPoolService) return;
    for (size_t k = 0; k < defenderEntities.size(); ++k) {
        const Domain::AgentEntity& entry = defenderEntities[k];
        // An empty entry is skipped but still uses up its index, because entry k belongs to place
        // k: with entry 1 empty, entry 2 still stands on place 2.
        if (entry.IsEmpty()) continue;
        DefenderAgent* d = objectPoolService->RentDefender(entry.id);
        if (!d) continue;
        // The template knows the unit's reach; the model knows its figures.
        Domain::AgentEntity e = d->Entity();
        e.defaultStatus = entry.defaultStatus;
        // Has to follow the new status, so that the hit points come from the model's figures and
        // not from the template's. The entity is a copy, hence the SetEntity after it.
        e.ResetHp();
        d->SetEntity(e);
        if (d->Id() == HeroId) {
            SetHeroEquip(d);
            // Raised before the hero is moved to his place and added to defenderAgents, so a
            // subscriber must not count on either.
            _onSetupHeroAgentSuccessSubject.OnNext(d);
        }
        if (k < defenderPlaces.size() && defenderPlaces[k]) {
            engine::Vec3 place = defenderPlaces[k]->GetTransform().Position();
            d->GetTransform().SetPosition({place.x, 0.5f, place.z});
        }
        d->ResetDefenderAngles();
        defenderAgents.push_back(d);
    }
}

// The first sword found in the team's equipment slots wins; with none, 0 is passed on.
void TowerDefenseView::SetHeroEquip(DefenderAgent* hero) {
    if (!hero || !hero->HeroModel()) return;
    uint64_t sword = 0;
    for (const auto& item : ::Pellmora::SaveData::Team::EquipSlot()) {
        if (!item || item->IsEmpty()) continue;
        if (::Pellmora::OffsetID::GetEquipSlotType(item->id) == ::Pellmora::EquipSlot::Sword) {
            sword = item->id;
            break;
        }
    }
    hero->HeroModel()->SetSword(sword);
}

void TowerDefenseView::SetMapPattern(int32_t zone) {
    if (waypointService) waypointService->SetMapPattern(zone);
}

void TowerDefenseView::CancelWaveClock() {
    if (!waveClockSource_) return;
    // The member is emptied before Cancel, so whatever the cancelling sets off finds no clock here
    // and cannot cancel it a second time.
    auto s = std::move(*waveClockSource_);
    waveClockSource_.reset();
    s.Cancel();
    s.Dispose();
    spawning_ = false;
}

void TowerDefenseView::StartWave() {
    reachGoal = false;
    readyNextWave_ = false;
    unspawnable_ = 0;
    for (DefenderAgent* d : defenderAgents) d->StartDefense();
    // One clock per wave: a clock left from an earlier start would spawn its rows again.
    CancelWaveClock();
    waveClockSource_ = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {engine::task::GetCancellationTokenOnDestroy(*this)});
    // Set after CancelWaveClock, which clears the flag when it stops an older clock.
    spawning_ = true;
    ProcessWaveAsync(waveClockSource_->Token()).Forget();
}

Task<void> TowerDefenseView::ProcessWaveAsync(CancellationToken token) {
    processTime = 0;
    // A copy is used up, because ExpectedCount needs waveEntities whole until the wave is over.
    std::vector<Domain::WaveEntity> pending = waveEntities;
    try {
        while (!token.IsCancellationRequested() && !pending.empty() && !reachGoal) {
            std::vector<Domain::WaveEntity> due;
            std::vector<Domain::WaveEntity> rest;
            // Every row whose time has come: a row behind the clock (a negative delay) spawns at
            // the first tick instead of never, which would hold the wave open for ever.
            for (auto& r : pending) (r.Delay <= processTime ? due : rest).push_back(r);
            std::function<bool()> paused = [this] { return isPause; };
            // While paused the clock stands still: processTime does not advance and the rows
            // already due are held back until Resume. The goal may be reached during the wait,
            // hence the second check after it.
            co_await engine::task::WaitWhile(paused, token);
            if (reachGoal) break;
            for (const auto& r : due) Spawn(r);
            pending = std::move(rest);
            // A tick is 100 ms divided by the time scale cut to a whole number: scale 2 waits 50
            // ms, scale 1.5 still 100 ms, and anything below 1 also 100 ms. Delay counts these
            // ticks, so a row with Delay 30 comes about 3 s into the wave at scale 1.
            int t = static_cast<int>(engine::Engine::Current().Time().timeScale);
            double ms = t > 0 ? 100.0 / t : 100.0;
            co_await engine::task::Delay(ms / 1000.0, token);
            ++processTime;
        }
    } catch (const engine::task::OperationCanceledException&) {
        engine::log::Debug(std::string(engine::task::OperationCanceledException().what()) + " TowerDefenseView");
        throw;
    }
    // A cancelled clock leaves the flag alone, as it may already belong to the next wave's clock.
    if (!token.IsCancellationRequested()) spawning_ = false;
}

void TowerDefenseView::Spawn(const Domain::WaveEntity& row) {
    if (!objectPoolService) return;
    AttackerAgent* a = objectPoolService->RentAttacker(row.BossId);
    if (!a) {
        // Counted so that ExpectedCount drops by one; otherwise the wave would wait for the death
        // of an attacker that never appeared.
        ++unspawnable_;
        return;
    }
    a->SetWaypointService(waypointService);
    a->SetHeadUILayer(headUILayer.Get());
    a->moveStrategy = tutorialWave_ ? WaypointService::Strategy::Shortest : WaypointService::Strategy::Random;
    Domain::AgentEntity e = a->Entity();
    if (row.Status) e.defaultStatus = *row.Status;
    e.ResetHp();
    attackerAgents.push_back(a);
    if (row.IsBoss) {
        // The boss factor is applied to the row's own status and replaces the plain one set above,
        // so the hit points have to be reset again. A row without a status leaves the boss with
        // its template's figures.
        if (row.Status) e.defaultStatus = *Infrastructure::StatusExtension::ApplyBossFactor(*row.Status);
        e.ResetHp();
        a->SetBossScale();
        a->SetBossEffect();
    }
    a->SetEntity(e);
    if (row.IsBoss) onBossWarningBeginSubject.OnNext(engine::rx::Unit{});

    // Agents are pooled and subscribed anew at each spawn, so these subscriptions must be gone
    // before the agent is rented again, or one death would count twice.
    a->OnVisualDeadAsObservable().Subscribe([this](const Domain::AgentEntity& d) { OnVisualDeadAttacker(d); }).AddTo(a->Disposables);
    a->OnLogicalDeadAsObservable().Subscribe([this](const Domain::AgentEntity& d) { OnLogicalDeadAttacker(d); }).AddTo(a->Disposables);
    a->OnReachGoalAsObservable().Subscribe([this] { OnReachGoal(); }).AddTo(a->Disposables);
    a->OnReachNextWayPointAsObservable().Subscribe([this](AttackerAgent* x) { onReachNextWayPoint.OnNext(x); }).AddTo(a->Disposables);

    engine::Object* point = nullptr;
    Waypoint* first = nullptr;
    bool left = false;
    bool known = true;
    if (row.IsBoss) {
        point = spawnPointCenter;
        first = firstWaypointCenter;
    } else {
        switch (row.SpawnPosType) {
            // Even sequence numbers come from the left and odd ones from the right: 0 left, 1
            // right, 2 left.
            case ::Pellmora::SpawnPosType::Alternate: left = row.Sequence % 2 == 0; break;
            case ::Pellmora::SpawnPosType::L: left = true; break;
            case ::Pellmora::SpawnPosType::R: left = false; break;
            case ::Pellmora::SpawnPosType::Random: left = engine::random::Range(0, 2) == 0; break;
            default: known = false; break;
        }
        if (known) {
            point = left ? spawnPointLeft : spawnPointRight;
            first = left ? firstWaypointLeft : firstWaypointRight;
        } else {
            engine::log::Errorf("Wave row {} has an unknown spawn side {}", row.Id, static_cast<int>(row.SpawnPosType));
        }
    }
    engine::Vec3 pos = point ? point->GetTransform().Position() : engine::Vec3::Zero();
    a->GetTransform().SetPosition(pos);
    a->GetTransform().SetRotation(engine::Quat::LookRotation({0, 0, -1}));
    if (a->navMeshAgent) a->navMeshAgent->Warp(pos);
    // Listeners get the attacker placed and subscribed to, but not yet walking.
    onSpawnSubject.OnNext(a);
    a->StartMoving(first, lastWaypoint);
}

void TowerDefenseView::OnReachGoal() {
    reachGoal = true;
    // The rows still waiting are never spawned: the battle is lost.
    CancelWaveClock();
    AttackerStopMoving();
    DefenderStopDefense();
    onDefeatSubject.OnNext(engine::rx::Unit{});
}

size_t TowerDefenseView::ExpectedCount() const {
    return waveEntities.size() > unspawnable_ ? waveEntities.size() - unspawnable_ : 0;
}

// Completion fires on the death that makes the counts equal. With 10 rows of which one could not
// be spawned, that is the ninth; rows still waiting count as expected, so an early lull does not
// end the wave.
void TowerDefenseView::OnVisualDeadAttacker(const Domain::AgentEntity& entity) {
    visualDeadAttackerAgentEntities.push_back(entity);
    if (visualDeadAttackerAgentEntities.size() == ExpectedCount()) {
        DefenderStopDefense();
        onCompleteSubject.OnNext(engine::rx::Unit{});
    }
}

// Kept apart from the visual count: this one only opens the way to the next wave, while the visual
// one raises onCompleteSubject.
void TowerDefenseView::OnLogicalDeadAttacker(const Domain::AgentEntity& entity) {
    logicalDeadAttackerAgentEntities.push_back(entity);
    if (logicalDeadAttackerAgentEntities.size() == ExpectedCount()) readyNextWave_ = true;
}

void TowerDefenseView::Pause() {
    isPause = true;
    for (DefenderAgent* d : defenderAgents) {
        d->StopDefense();
        d->PauseMotion();
    }
    for (AttackerAgent* a : attackerAgents) {
        a->StopMoving();
        a->PauseMotion();
    }
}

void TowerDefenseView::Resume() {
    isPause = false;
    for (DefenderAgent* d : defenderAgents) {
        d->ResumeMotion();
        d->StartDefense();
    }
    for (AttackerAgent* a : attackerAgents) {
        a->ResumeMotion();
        a->ReStartMoving();
    }
}

void TowerDefenseView::ResetDefenderAngles() {
    for (DefenderAgent* d : defenderAgents) d->ResetDefenderAngles();
}

void TowerDefenseView::ReturnAttackersToObjectPoolIfExist() {
    // The list is emptied before the agents go back, so nothing called from the pool sees agents
    // already returned.
    auto all = std::move(attackerAgents);
    attackerAgents.clear();
    if (objectPoolService)
        for (AttackerAgent* a : all) objectPoolService->ReturnAttacker(a);
    // Deaths left over would spoil the next count: with 9 kept and 9 expected, the next death
    // makes 10 and the equality is never met.
    visualDeadAttackerAgentEntities.clear();
    logicalDeadAttackerAgentEntities.clear();
}

void TowerDefenseView::ReturnDefendersToObjectPool() {
    auto all = std::move(defenderAgents);
    defenderAgents.clear();
    if (objectPoolService)
        for (DefenderAgent* d : all) objectPoolService->ReturnDefender(d);
}

bool TowerDefenseView::IsAllAttackerDead() const { return static_cast<size_t>(DeadCount()) == ExpectedCount(); }

// Counts living agents' state, not the death lists, so it falls to 0 once the attackers are back
// in the pool.
int TowerDefenseView::DeadCount() const {
    return static_cast<int>(std::count_if(attackerAgents.begin(), attackerAgents.end(), [](AttackerAgent* a) { return a->IsDead(); }));
}

void TowerDefenseView::AttackerStopMoving() {
    for (AttackerAgent* a : attackerAgents) a->StopMoving();
}
void TowerDefenseView::DefenderStopDefense() {
    for (DefenderAgent* d : defenderAgents) d->StopDefense();
}
// Only stops both sides; unlike OnReachGoal it neither cancels the clock nor raises
// onDefeatSubject.
void TowerDefenseView::OnDefeated() {
    AttackerStopMoving();
    DefenderStopDefense();
}

void TowerDefenseView::ReturnAllAgent() {
    if (objectPoolService) objectPoolService->ReturnAllAgent();
}

void TowerDefenseView::OnDisable() {
    // The clock stops first, so no row can spawn after the agents have gone back.
    CancelWaveClock();
    ReturnAllAgent();
    attackerAgents.clear();
    defenderAgents.clear();
}

void TowerDefenseView::OnDestroy() { CancelWaveClock(); }

}  // namespace Pellmora::World::TowerDefense::Presentation
