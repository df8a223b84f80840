#pragma once
// One agent pool per template, shared by the battle views. The pools live under a container
// that survives scene loads, so leaving and re-entering the battle reuses every copy. Every
// rented copy is listed until it is returned, so the battle can take all of them back at once.
// It sits with the agents it pools and keeps the battle's infrastructure namespace.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "world/towerdefense/infrastructure/AgentPool.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/DefenderAgent.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

// A template and the id its copies carry: the attacker template id, or a minion id / the
// hero's 100001 for defenders.
struct AgentTemplate {
    uint64_t Id = 0;
    engine::TemplateRef Template;
};

class ObjectPoolService {
public:
    using AttackerAgent = Presentation::AttackerAgent;
    using DefenderAgent = Presentation::DefenderAgent;
    static constexpr const char* ContainerName = "TowerDefense ObjectPoolService Container";

    std::vector<AgentTemplate> attackerAgentTemplates;
    std::vector<AgentTemplate> defenderAgentTemplates;
    engine::Object* parent = nullptr;
    std::map<uint64_t, std::unique_ptr<AgentPool<AttackerAgent>>> attackerAgentPools;
    std::map<uint64_t, std::unique_ptr<AgentPool<DefenderAgent>>> defenderAgentPools;

    // Builds the container and the pools once. A container that went with its engine (a new
    // engine in tests, a restart) is built again rather than used dangling.
    void Initialize();
    bool Initialized() const;
    void SetInitialized(bool v) { initialized_ = v; }

    // Null, with a log line, for an id without a pool.
    AttackerAgent* RentAttacker(uint64_t id);
    DefenderAgent* RentDefender(uint64_t id);
    void ReturnAttacker(AttackerAgent* agent);
    void ReturnDefender(DefenderAgent* agent);
    void ReturnAllAgent();
    void PreLoad(int preloadCount, int threshold);

    size_t RentCount() const { return rentAgents.size(); }
    bool HasAttackerPool(uint64_t id) const { return attackerAgentPools.count(id) > 0; }
    bool HasDefenderPool(uint64_t id) const { return defenderAgentPools.count(id) > 0; }
    // Copies waiting in a pool (for tests and the arena's checks).
    int PooledAttackerCount(uint64_t id) const;
    int PooledDefenderCount(uint64_t id) const;

private:
    struct Rented {
        engine::Handle<AttackerAgent> attacker;
        engine::Handle<DefenderAgent> defender;
    };
    std::vector<Rented> rentAgents;
    engine::Handle<engine::Object> container_;
    bool initialized_ = false;
};

}  // namespace Pellmora::World::TowerDefense::Infrastructure
