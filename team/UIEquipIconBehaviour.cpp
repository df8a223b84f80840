/*
 * Copies an equipment cell and picks the source of its taps: the cell's own button, else its icon.
 */
#include "team/UIEquipIconBehaviour.h"

namespace Pellmora::Team {

UIEquipIconBehaviour::UIEquipIconBehaviour(const UIEquipIconBehaviour& o)
    : Clonable(o), Icon(o.Icon), SlotType(o.SlotType) {
    Icon.Capture(o.GetObject());
}

engine::rx::Observable<engine::rx::Unit> UIEquipIconBehaviour::OnClickAsObservable() {
    EnsureBound();
    if (buttonClickHit) return UIUnitIconCell::OnClickAsObservable();
    if (CommonIcon* icon = Icon.Get()) return icon->OnClickAsObservable();
    // Never emits nothing, so callers can subscribe without a null test.
    return engine::rx::Observable<engine::rx::Unit>::Never();
}

}  // namespace Pellmora::Team
