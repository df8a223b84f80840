#pragma once
// One minion cell of the team screen's lists and the battle's minion panel.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "shell/CharacterIcon.h"
#include "shell/ChildRef.h"
#include "team/UILevelUpIconBehaviour.h"

namespace Pellmora::Team {

// The tints of a cell's images: dark for what cannot be chosen, white otherwise.
inline constexpr engine::Color CellDarkColor{128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1};
inline constexpr engine::Color CellWhiteColor{1, 1, 1, 1};

class UIMinionIconBehaviour : public engine::Clonable<UIMinionIconBehaviour> {
public:
    UIMinionIconBehaviour() = default;
    UIMinionIconBehaviour(const UIMinionIconBehaviour& o);

    // Set in the scene (on the cell's template).
    ChildRef<engine::Text> TextMeshLv;
    ChildRef<engine::Text> TextMeshBattlePower;
    ChildRef<UILevelUpIconBehaviour> LevelUpIcon;
    ChildRef<Pellmora::CharacterIcon> CharacterIcon;
    int32_t Index = 0;
    ChildRef<engine::UIParticle> Particle;
    ChildRef<engine::Image> CheckImage;  // may be unset
    ChildRef<engine::Image> LockImage;   // may be unset
    std::vector<ChildRef<engine::Image>> ColorHandleImages;
    SaveData::LvEntityPtr EntityData;
    ChildRef<engine::Button> buttonClickHit;

    void SetEntity(SaveData::LvEntityPtr entity) { EntityData = std::move(entity); }
    void SetIndex(int32_t index) { Index = index; }
    // Shows the entity: its level and its portrait at its rank.
    void ChangeIconFromEntity(const SaveData::LvEntityPtr& entity);
    void ColorToDarken();
    void ColorToWhite();
    engine::rx::Observable<engine::rx::Unit> OnClickAsObservable();

    // Points the part references at this copy's own parts (done on waking, or on first use
    // of a copy that has not woken yet).
    void EnsureBound();

protected:
    void Awake() override;

private:
    bool bindPending_ = false;
};

// Tints every image of the list; nothing for an empty list.
void TintImages(std::vector<ChildRef<engine::Image>>& images, engine::Color color);

}  // namespace Pellmora::Team
