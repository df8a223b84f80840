#pragma once
// Builders of the two list cells and of the two cell factories with their templates, for the
// scenes that make them by code.
#include "engine/core/Object.h"
#include "team/CharacterIconFactory.h"
#include "team/EquipCommonIconFactory.h"
#include "team/UIEquipIconBehaviour.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team::UnitIconCells {

inline constexpr float CellWidth = 140;
inline constexpr float CellHeight = 170;
// The portrait of a minion cell, pinned to its top edge.
inline constexpr float MinionIconSize = 108;

// A cell under parent: the icon, its labels, level-up badge, marks and a button over it all.
UIMinionIconBehaviour* BuildMinionCell(engine::Object* parent, const std::string& name = "MinionCell");
UIEquipIconBehaviour* BuildEquipCell(engine::Object* parent, const std::string& name = "EquipCell");

// A factory under parent (none: a scene root) whose template, an inactive cell, sits under it.
// With dontDestroy it moves to the root and survives scene loads, cache and all (the splash
// fills it for the screens after it). There is one factory of each kind: a second one
// destroys itself (then null is given).
CharacterIconFactory* CreateCharacterIconFactory(engine::Object* parent = nullptr, bool dontDestroy = false);
EquipCommonIconFactory* CreateEquipCommonIconFactory(engine::Object* parent = nullptr, bool dontDestroy = false);

}  // namespace Pellmora::Team::UnitIconCells
