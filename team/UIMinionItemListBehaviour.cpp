/*
 * Turns one entity into a list cell: the list base supplies the cell, and this code sets its
 * level, portrait and unchecked look.
 */
#include "team/UIMinionItemListBehaviour.h"

#include "engine/format/Format.h"

namespace Pellmora::Team {

bool UIMinionItemListBehaviour::CreateWithAddToList(CharacterIconFactory* iconFactory,
                                                    const SaveData::LvEntityPtr& entity,
                                                    const std::vector<SaveData::LvEntityPtr>* ignoreEntities) {
    if (!entity || entity->IsEmpty()) return false;
    UIMinionIconBehaviour* cell = AddCell(iconFactory, entity, ignoreEntities, "UIMinionItemListBehaviour");
    if (!cell) return false;
    if (auto* label = cell->TextMeshLv.Get()) label->SetText(engine::format::Format("Lv.{0}", entity->lv));
    if (auto* icon = cell->CharacterIcon.Get()) icon->Init(entity->id, entity->rank);
    // Cells are recycled through the factory, so a check mark or tint from earlier use must be
    // cleared here.
    cell->SetCheckShown(false);
    cell->ColorToWhite();
    return true;
}

}  // namespace Pellmora::Team
