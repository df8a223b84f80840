/*
 * Turns an agent's battle record into labelled debug text, with the reach written as a word.
 */
#include "world/towerdefense/domain/AgentEntity.h"

#include <fmt/format.h>

namespace Pellmora::World::TowerDefense::Domain {

namespace {
// There is no default case, so the compiler can warn when a reach is added; a value outside the
// enum gives an empty name.
const char* AttackRangeName(::Pellmora::AttackRange range) {
    switch (range) {
        case ::Pellmora::AttackRange::Close: return "Close";
        case ::Pellmora::AttackRange::Middle: return "Middle";
        case ::Pellmora::AttackRange::Long: return "Long";
    }
    return "";
}
}  // namespace

// Pieces end in a carriage return without a line feed, so code that splits this text must split on
// that.
std::string AgentEntity::ToString() const {
    std::string text;
    text += fmt::format("ID: {0}", id) + "\r ";
    text += fmt::format("DefaultStatus: {0} ", defaultStatus.ToString()) + "\r";
    text += fmt::format("AttackRange: {0} ", AttackRangeName(attackRange)) + "\r";
    text += "StateInfo: " + stateInfo + " " + "\r";
    text += fmt::format("IsDead: {0} ", IsDead() ? "True" : "False") + "\r";
    text += fmt::format("CurrentHp: {0} ", currentHp) + "\r";
    return text;
}

}  // namespace Pellmora::World::TowerDefense::Domain
