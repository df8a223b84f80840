#pragma once
// The team screen's reading of the saved slots: an equipment slot or defender place that points
// at a unit the player does not own is shown empty, with a warning, rather than showing (and
// letting the player level or merge) a unit that does not exist.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"

namespace Pellmora::Team::TeamSaveCheck {

// The unit of equipment slot index, or null for an empty slot or one holding an item that is
// not owned.
SaveData::LvEntityPtr OwnedEquipInSlot(int32_t index);
// The same for defender place index.
SaveData::LvEntityPtr OwnedMinionInPlace(int32_t index);

// Forgets which warnings were given (tests).
void ResetForTests();

}  // namespace Pellmora::Team::TeamSaveCheck
