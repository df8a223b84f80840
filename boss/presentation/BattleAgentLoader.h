#pragma once
// Makes boss-battle units from their templates ("Boss/" followed by the unit's id).
#include <cstdint>

#include "boss/presentation/BattleAgent.h"
#include "engine/core/Object.h"

namespace Pellmora::Boss::Presentation::BattleAgentLoader {

// A copy of "Boss/{id}" under parent; null (with a log line) when there is no such template.
BattleAgent* LoadBattleAgent(uint64_t id, engine::Object* parent);
// The hero's unit; with hasSword, holding the first equipped sword (the wooden stick when none
// is equipped).
BattleAgent* LoadHeroAgent(bool hasSword, engine::Object* parent);
// The first equipped sword's id; 0 when none is equipped.
uint64_t EquippedSwordId();

}  // namespace Pellmora::Boss::Presentation::BattleAgentLoader
