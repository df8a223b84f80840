#pragma once
// One minion cell of the team screen's lists and the battle's minion panel.
#include "data/LvEntity.h"
#include "engine/ui/Graphic.h"
#include "shell/CharacterIcon.h"
#include "shell/ChildRef.h"
#include "team/UIUnitIconCell.h"

namespace Pellmora::Team {

class UIMinionIconBehaviour : public engine::Clonable<UIMinionIconBehaviour, UIUnitIconCell> {
public:
    UIMinionIconBehaviour() = default;
    UIMinionIconBehaviour(const UIMinionIconBehaviour& o);

    // Set in the scene (on the cell's template).
    ChildRef<engine::Text> TextMeshLv;
    ChildRef<engine::Text> TextMeshBattlePower;
    ChildRef<Pellmora::CharacterIcon> CharacterIcon;

    // Shows the entity: its level and its portrait at its rank.
    void ChangeIconFromEntity(const SaveData::LvEntityPtr& entity);

protected:
    void Awake() override;
    void RebindOwnParts(engine::Object& root) override;
};

}  // namespace Pellmora::Team
