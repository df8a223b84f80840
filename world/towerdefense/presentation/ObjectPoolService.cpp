/*
 * Rents battle agents from one pool per template id and takes them back, keeping a list of those
 * that are out. Initialize has to run before the first rent, since the pool maps are filled only
 * there. A rent looks up the pool by id and lists the copy; a return takes it off the list and
 * chooses the pool by the id the agent carries then. That id must therefore still be the one it
 * was rented under.
 */
#include "world/towerdefense/presentation/ObjectPoolService.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

bool ObjectPoolService::Initialized() const { return initialized_ && container_.Get() != nullptr; }

void ObjectPoolService::Initialize() {
    if (Initialized()) return;
    // The old pools were built on the former container, so they and the list of rented copies go
    // before a new container is made.
    attackerAgentPools.clear();
    defenderAgentPools.clear();
    rentAgents.clear();
    engine::Object* c = engine::Object::Create(ContainerName);
    engine::DontDestroyOnLoad(c);
    container_.Reset(c);
    parent = c;
    // The first template with an id wins: two entries with id 7 give one pool, built from the
    // earlier one.
    for (const auto& t : attackerAgentTemplates)
        if (!attackerAgentPools.count(t.Id))
            attackerAgentPools.emplace(t.Id, std::make_unique<AgentPool<AttackerAgent>>(t.Template, parent));
    for (const auto& t : defenderAgentTemplates)
        if (!defenderAgentPools.count(t.Id))
            defenderAgentPools.emplace(t.Id, std::make_unique<AgentPool<DefenderAgent>>(t.Template, parent));
    initialized_ = true;
}

ObjectPoolService::AttackerAgent* ObjectPoolService::RentAttacker(uint64_t id) {
    auto it = attackerAgentPools.find(id);
    if (it == attackerAgentPools.end()) {
        engine::log::Errorf("No attacker pool for id {}", id);
        return nullptr;
    }
    AttackerAgent* a = it->second->Rent();
    // Only one of the two handles is filled, which is how ReturnAllAgent later tells an attacker
    // from a defender.
    if (a) rentAgents.push_back({engine::Handle<AttackerAgent>(a), {}});
    return a;
}

ObjectPoolService::DefenderAgent* ObjectPoolService::RentDefender(uint64_t id) {
    auto it = defenderAgentPools.find(id);
    if (it == defenderAgentPools.end()) {
        engine::log::Errorf("No defender pool for id {}", id);
        return nullptr;
    }
    DefenderAgent* d = it->second->Rent();
    if (d) rentAgents.push_back({{}, engine::Handle<DefenderAgent>(d)});
    return d;
}

void ObjectPoolService::ReturnAttacker(AttackerAgent* agent) {
    if (!agent) return;
    auto it = std::find_if(rentAgents.begin(), rentAgents.end(), [&](const Rented& r) { return r.attacker == agent; });
    // The entry goes even if no pool is found below, so RentCount falls either way.
    if (it != rentAgents.end()) rentAgents.erase(it);
    auto pool = attackerAgentPools.find(agent->Id());
    if (pool == attackerAgentPools.end()) {
        engine::log::Errorf("No attacker pool for id {}", agent->Id());
        return;
    }
    pool->second->Return(agent);
}

void ObjectPoolService::ReturnDefender(DefenderAgent* agent) {
    if (!agent) return;
    auto it = std::find_if(rentAgents.begin(), rentAgents.end(), [&](const Rented& r) { return r.defender == agent; });
    if (it != rentAgents.end()) rentAgents.erase(it);
    auto pool = defenderAgentPools.find(agent->Id());
    if (pool == defenderAgentPools.end()) {
        engine::log::Errorf("No defender pool for id {}", agent->Id());
        return;
    }
    pool->second->Return(agent);
}

void ObjectPoolService::ReturnAllAgent() {
    // The list is moved out first, so a rent or return made during the loop cannot alter the
    // vector being walked.
    auto all = std::move(rentAgents);
    rentAgents.clear();
    for (auto& r : all) {
        if (AttackerAgent* a = r.attacker.Get()) {
            // The agent goes back under the container before its pool takes it. An entry whose
            // handles both give null is skipped.
            if (parent) a->GetObject().SetParent(parent, true);
            if (auto p = attackerAgentPools.find(a->Id()); p != attackerAgentPools.end()) p->second->Return(a);
        } else if (DefenderAgent* d = r.defender.Get()) {
            if (parent) d->GetObject().SetParent(parent, true);
            if (auto p = defenderAgentPools.find(d->Id()); p != defenderAgentPools.end()) p->second->Return(d);
        }
    }
}

// The preload tasks are started but not awaited, so the pools may still be filling when this
// returns.
void ObjectPoolService::PreLoad(int preloadCount, int threshold) {
    for (auto& [id, pool] : attackerAgentPools) pool->PreloadAsync(preloadCount, threshold).Forget();
    for (auto& [id, pool] : defenderAgentPools) pool->PreloadAsync(preloadCount, threshold).Forget();
}

// Gives 0 for an unknown id as for an empty pool; HasAttackerPool tells the two apart.
int ObjectPoolService::PooledAttackerCount(uint64_t id) const {
    auto it = attackerAgentPools.find(id);
    return it == attackerAgentPools.end() ? 0 : it->second->Count();
}
int ObjectPoolService::PooledDefenderCount(uint64_t id) const {
    auto it = defenderAgentPools.find(id);
    return it == defenderAgentPools.end() ? 0 : it->second->Count();
}

}  // namespace Pellmora::World::TowerDefense::Infrastructure
