/*
 * Binds a minion cell's labels and portrait to its own object tree, then fills them from an
 * entity. Both entry points call EnsureBound before reading a part.
 */
#include "team/UIMinionIconBehaviour.h"

#include "engine/format/Format.h"

namespace Pellmora::Team {

UIMinionIconBehaviour::UIMinionIconBehaviour(const UIMinionIconBehaviour& o)
    : Clonable(o), TextMeshLv(o.TextMeshLv), TextMeshBattlePower(o.TextMeshBattlePower), CharacterIcon(o.CharacterIcon) {
    // Parts are captured against the source's object; RebindOwnParts takes the root to resolve
    // them under.
    const engine::Object& root = o.GetObject();
    TextMeshLv.Capture(root);
    TextMeshBattlePower.Capture(root);
    CharacterIcon.Capture(root);
}

void UIMinionIconBehaviour::RebindOwnParts(engine::Object& root) {
    TextMeshLv.Rebind(root);
    TextMeshBattlePower.Rebind(root);
    CharacterIcon.Rebind(root);
}

void UIMinionIconBehaviour::Awake() {
    EnsureBound();
    if (auto* icon = CharacterIcon.Get()) {
        icon->HideAll();
        icon->SetFrame(1);
    }
}

void UIMinionIconBehaviour::ChangeIconFromEntity(const SaveData::LvEntityPtr& entity) {
    EnsureBound();
    EntityData = entity;
    // A null entity is stored, but the label and portrait are left untouched;
    // UITeamUtility::UpdateMinionIcon blanks them.
    if (!entity) return;
    if (auto* label = TextMeshLv.Get()) label->SetText(engine::format::Format("Lv.{0}", entity->lv));
    if (auto* icon = CharacterIcon.Get()) icon->Init(entity->id, entity->rank);
}

}  // namespace Pellmora::Team
