/*
 * Finds a formation by walking one side's locator sets in list order and taking the first whose
 * count equals unitCount. The chosen set is activated before its places are read; without a match
 * the result is empty and nothing is activated.
 */
#include "boss/presentation/PositionSelector.h"

namespace Pellmora::Boss::Presentation {

std::vector<engine::Vec3> PositionSelector::SelectPositions(int unitCount, Domain::UnitKind side, LocatorSet::LocatorSetKind kind) {
    LocatorSet* chosen = nullptr;
    if (side == Domain::UnitKind::Player) {
        for (const auto& h : heroLocatorSets)
            if (LocatorSet* s = h.Get(); s && s->Count() == unitCount) {
                chosen = s;
                break;
            }
    } else if (side == Domain::UnitKind::Enemy) {
        // With five enemies and BossShortShortRange the kind must match too; four enemies, or five
        // of another kind, match on count alone.
        const bool byKind = unitCount == 5 && kind == LocatorSet::LocatorSetKind::BossShortShortRange;
        for (const auto& h : bossLocatorSets)
            if (LocatorSet* s = h.Get(); s && s->Count() == unitCount && (!byKind || s->Kind() == kind)) {
                chosen = s;
                break;
            }
    }
    if (!chosen) return {};
    chosen->GetObject().SetActive(true);
    return chosen->CreateOrderedPosition();
}

}  // namespace Pellmora::Boss::Presentation
