#pragma once
// The battle record of one agent: which unit it is, its full status for this battle, its reach
// and the hit points it has left. A value: the defender list, each agent and the model keep
// their own copies, so a hit on one agent never shows up in another's record.
#include <cstdint>
#include <string>

#include "data/AttackRange.h"
#include "data/Status.h"

namespace Pellmora::World::TowerDefense::Domain {

struct AgentEntity {
    AgentEntity() = default;
    AgentEntity(uint64_t id, const ::Pellmora::Status& defaultStatus, ::Pellmora::AttackRange attackRange)
        : id(id), defaultStatus(defaultStatus), attackRange(attackRange) {}

    uint64_t Id() const { return id; }
    void SetId(uint64_t v) { id = v; }
    const ::Pellmora::Status& DefaultStatus() const { return defaultStatus; }
    void SetDefaultStatus(const ::Pellmora::Status& v) { defaultStatus = v; }
    ::Pellmora::AttackRange AttackRange() const { return attackRange; }
    void SetAttackRange(::Pellmora::AttackRange v) { attackRange = v; }
    const std::string& StateInfo() const { return stateInfo; }
    void SetStateInfo(const std::string& v) { stateInfo = v; }
    int64_t CurrentHp() const { return currentHp; }
    void SetCurrentHp(int64_t v) { currentHp = v; }

    // A fresh record has no hit points, so it counts as dead until ResetHp.
    bool IsDead() const { return currentHp <= 0; }
    void ResetHp() { currentHp = defaultStatus.hp; }
    // An empty defender place carries id 0.
    bool IsEmpty() const { return id == 0; }

    // Debug text, one piece per line.
    std::string ToString() const;

    uint64_t id = 0;
    ::Pellmora::Status defaultStatus;
    ::Pellmora::AttackRange attackRange = ::Pellmora::AttackRange::Close;
    std::string stateInfo;
    int64_t currentHp = 0;
};

}  // namespace Pellmora::World::TowerDefense::Domain
