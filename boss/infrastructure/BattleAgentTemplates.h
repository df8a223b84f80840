#pragma once
// The boss battle's unit templates, loaded by path "Boss/{id}": the hero 100001, every minion
// and every monster the boss battles can field. Each is a physics body on the units' layer
// with a standing capsule, the unit's model (animated, with its events), the effects of its
// side, a pause controller, a head-bar anchor and a BattleAgent whose side, reach and speed
// come from the unit's master record.
#include <cstdint>

#include "engine/core/Template.h"

namespace Pellmora::Boss::Infrastructure {

// The physics layer of every unit; the units search it for opponents.
inline constexpr int BossAgentLayer = 10;
// How much larger than the model's own size the units stand on the field.
inline constexpr float UnitScale = 1.5f;

// Adds the "Boss/" prefix to the template registry (again harmlessly).
void RegisterBattleAgentTemplates();
// A fresh template for "Boss/{id}"; none for an id no model exists for.
engine::TemplateRef BuildBattleAgentTemplate(uint64_t id);

}  // namespace Pellmora::Boss::Infrastructure
