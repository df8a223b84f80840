#pragma once
// Mends a save whose references point at nothing the master tables hold, so that the player
// can always go on: a battle position past the tables goes back to the best position reached;
// the rewarded position is never past the best; units that are not in the tables, empty or
// doubled own ids, places and slots holding units the player does not own (or holding one unit
// twice), levels and ranks outside the tables, unknown ids in the idle rewards and the
// achievement lists, negative amounts and values of the wrong type. Each mend is one warning
// line naming the key and what was done.
//
// A table that is missing or empty judges nothing: a broken install must not cost the player
// the units the tables would have known.
#include "data/Progress.h"

namespace Pellmora::SaveData::Repair {

// Mends the cached save; the mends reach storage at the end of the frame. Gives how many
// mends were made. The master tables must be loaded.
int Run();

// The position play goes on at when the saved one is not a position of the wave tables: the
// best position reached when that is one, else the first wave.
World::TowerDefense::Domain::Progress BestValidPosition();
// Whether the position is a wave of the tables (true for any position when the tables hold none).
bool IsPosition(const World::TowerDefense::Domain::Progress& p);

// Adds the mending to the start-up hooks that run before the first scene, after the save
// store's; it loads the master tables first when nothing has loaded them.
void RegisterStartupHook(int order = 0);

}  // namespace Pellmora::SaveData::Repair
