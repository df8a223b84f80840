#pragma once
// Loads the 3D model of a master id ("Model/{id}") and the hero with the equipped sword.
#include <cstdint>

#include "engine/core/Object.h"

namespace Pellmora::ModelLoader {

// A new copy of "Model/{id}" under parent (none: at the scene root), placed as the template
// places it; null when there is no such model.
engine::Object* Load(uint64_t id, engine::Object* parent);
// The hero; with hasSword, holding the first equipped sword (the wooden stick when none is
// equipped). Null when the hero model is missing.
engine::Object* LoadHero(bool hasSword, engine::Object* parent);
// "Model/WoodStick": what the hero holds without a sword.
engine::Object* LoadWoodStick(engine::Object* parent);

// Gives every model copy made from now on its behaviour: the hero's HeroModel, and on units an
// animator from "Anim/{Hero|Minion|Attacker|Boss}" with a ModelAnimator and an
// AnimationEventTrigger. Idempotent; the loads above call it.
void RegisterModelBehaviours();

}  // namespace Pellmora::ModelLoader
