#pragma once
// One equipment cell; its level is shown by its CommonIcon, which the screens fill.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "data/OffsetID.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "shell/ChildRef.h"
#include "shell/CommonIcon.h"
#include "team/UILevelUpIconBehaviour.h"

namespace Pellmora::Team {

class UIEquipIconBehaviour : public engine::Clonable<UIEquipIconBehaviour> {
public:
    UIEquipIconBehaviour() = default;
    UIEquipIconBehaviour(const UIEquipIconBehaviour& o);

    // Set in the scene (on the cell's template, or on a fixed slot cell).
    ChildRef<CommonIcon> Icon;
    ChildRef<UILevelUpIconBehaviour> LevelUpIcon;
    int32_t Index = 0;
    EquipSlot SlotType = EquipSlot::Sword;
    ChildRef<engine::UIParticle> Particle;
    ChildRef<engine::Image> CheckImage;  // may be unset
    ChildRef<engine::Image> LockImage;   // may be unset
    std::vector<ChildRef<engine::Image>> ColorHandleImages;
    SaveData::LvEntityPtr EntityData;
    ChildRef<engine::Button> buttonClickHit;  // may be unset: taps on the icon then

    void SetEntity(SaveData::LvEntityPtr entity) { EntityData = std::move(entity); }
    void SetIndex(int32_t index) { Index = index; }
    void ColorToDarken();
    void ColorToWhite();
    engine::rx::Observable<engine::rx::Unit> OnClickAsObservable();

    void EnsureBound();

protected:
    void Awake() override { EnsureBound(); }

private:
    bool bindPending_ = false;
};

}  // namespace Pellmora::Team
