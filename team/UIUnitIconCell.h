#pragma once
// What every unit cell of the team screen has, minion or equipment: its place in a list, the
// unit it shows, its level-up badge, effect, selection and lock marks, the images that tint
// dark or white, and the button that takes its taps.
#include <cstdint>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "shell/ChildRef.h"
#include "team/UILevelUpIconBehaviour.h"

namespace Pellmora::Team {

// The tints of a cell's images: dark for what cannot be chosen, white otherwise.
inline constexpr engine::Color CellDarkColor{128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1};
inline constexpr engine::Color CellWhiteColor{1, 1, 1, 1};

class UIUnitIconCell : public engine::Component {
public:
    // Set in the scene (on the cell's template, or on a fixed cell).
    ChildRef<UILevelUpIconBehaviour> LevelUpIcon;
    int32_t Index = 0;
    ChildRef<engine::UIParticle> Particle;
    ChildRef<engine::Image> CheckImage;  // may be unset
    ChildRef<engine::Image> LockImage;   // may be unset
    std::vector<ChildRef<engine::Image>> ColorHandleImages;
    SaveData::LvEntityPtr EntityData;
    ChildRef<engine::Button> buttonClickHit;

    void SetEntity(SaveData::LvEntityPtr entity) { EntityData = std::move(entity); }
    void SetIndex(int32_t index) { Index = index; }
    void ColorToDarken();
    void ColorToWhite();
    // Shows or hides a mark; nothing when the cell has none.
    void SetCheckShown(bool shown);
    void SetLockShown(bool shown);
    // The look of a cell handed back to its factory: no marks, white.
    void ResetMarks();
    virtual engine::rx::Observable<engine::rx::Unit> OnClickAsObservable();

    // Points the part references at this copy's own parts (done on waking, or on first use
    // of a copy that has not woken yet).
    void EnsureBound();

protected:
    UIUnitIconCell() = default;
    // Copies the references and remembers where each part sits below the original.
    UIUnitIconCell(const UIUnitIconCell& o);
    void Awake() override { EnsureBound(); }
    // The parts a kind of cell adds; rebound with the shared ones.
    virtual void RebindOwnParts(engine::Object& root) { (void)root; }

private:
    template <class F>
    void ForEachPart(F&& f);
    bool bindPending_ = false;
};

// Tints every image of the list; nothing for an empty list.
void TintImages(std::vector<ChildRef<engine::Image>>& images, engine::Color color);

}  // namespace Pellmora::Team
