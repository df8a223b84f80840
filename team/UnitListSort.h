#pragma once
// The order of the unit lists. Normal lists: (placed minions first,) higher rank first, then
// smaller master id, then own id. Merge lists: first the units of which at least three alike
// (same rank and id) are listed, then the others by falling count, the highest rank last.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include "data/LvEntity.h"

namespace Pellmora::Team::UnitListSort {

struct Options {
    bool forMergePair = false;
    int32_t maxRank = 0;
    // Minion lists outside merge mode put the placed minions first.
    bool placedFirst = false;
    // How many cells of the entity's rank and id the list holds.
    std::function<int32_t(const SaveData::LvEntityPtr&)> count;
};

// Negative: a before b; 0: equal; positive: a after b. Cells without an entity go last.
int Compare(const SaveData::LvEntityPtr& a, const SaveData::LvEntityPtr& b, const Options& options);

// Orders a list of cells (each with its EntityData) and their places on screen to match.
// Stable: the merge rules do not form a strict order, which an introsort may not be given.
template <class Cell>
void SortCells(std::vector<engine::Handle<Cell>>& cells, const Options& options) {
    std::stable_sort(cells.begin(), cells.end(), [&](const engine::Handle<Cell>& a, const engine::Handle<Cell>& b) {
        const Cell* ca = a.Get();
        const Cell* cb = b.Get();
        return Compare(ca ? ca->EntityData : nullptr, cb ? cb->EntityData : nullptr, options) < 0;
    });
    for (auto& h : cells)
        if (Cell* cell = h.Get()) cell->GetObject().SetAsLastSibling();
}

// Whether a non-empty entry of the team's places has the entity's own id.
bool IsPlaced(const SaveData::LvEntity& entity);

}  // namespace Pellmora::Team::UnitListSort
