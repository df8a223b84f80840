#pragma once
// The nine target buttons of one edit mode, kept over their defender places on screen (again
// whenever the screen's safe area or size changes), and filled for relocation or enhancement.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "world/towerdefense/ui/TargetButton.h"

namespace Pellmora::World::TowerDefense::UI {

class TargetButtonGroup : public engine::Component {
public:
    static constexpr int32_t PlaceCount = 9;
    static constexpr int32_t MinionSlotCount = 8;
    // The buttons float a little above the ground of their places.
    static constexpr float RaiseOverPlace = 0.25f;

    // Set in the scene.
    engine::Handle<engine::Camera> targetRenderCamera;
    engine::Handle<engine::Camera> canvasRenderCamera;  // null for an overlay canvas
    std::array<engine::Handle<engine::Object>, PlaceCount> defenderPlacements{};  // by place index
    engine::Handle<engine::RectTransform> canvasRect;
    std::array<engine::Handle<TargetButton>, PlaceCount> allTargetButtons{};  // by place index
    engine::Handle<TargetButton> heroTargetButton;
    std::array<engine::Handle<TargetButton>, MinionSlotCount> minionTargetButtons{};  // by minion slot

    TargetButton* HeroTargetButton() const { return heroTargetButton.Get(); }
    const std::array<engine::Handle<TargetButton>, MinionSlotCount>& MinionTargetButtons() const {
        return minionTargetButtons;
    }
    const std::array<engine::Handle<TargetButton>, PlaceCount>& AllTargetButtons() const { return allTargetButtons; }

    // "---" at the maximum level; otherwise the price in short digits, red when held is less.
    static std::string GetCostString(int64_t price, int64_t held, bool isLvMax);

    void UpdateAllButtonAsEnhanceUI(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed);
    void UpdateMinionsAsRelocationUI(const std::vector<SaveData::LvEntityPtr>& placed);
    void UpdateAllAsRelocationUI(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed);
    void UpdateHeroAsRelocationUI(const SaveData::LvEntityPtr& hero);
    // Moves every button over its place.
    void PlaceButtons();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateHeroAsEnhance(TargetButton& button);
    void UpdateMinionAsEnhance(TargetButton& button, bool hasFreeChoice);

    engine::Rect lastSafeArea_{};
    int lastWidth_ = -1, lastHeight_ = -1;
};

}  // namespace Pellmora::World::TowerDefense::UI
