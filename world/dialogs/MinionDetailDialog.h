#pragma once
// One placed minion in full during the battle: portrait, name, rank stars, reach, description,
// level, attack and what its next level costs, with the level-up button (tap, or hold to
// repeat). The battle does not pause for it. Every level-up made anywhere in the battle
// refreshes it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/LvEntity.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UILongTapButtonDetectBehaviour.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class MinionDetailDialog : public engine::Clonable<MinionDetailDialog, DialogBase> {
public:
    // Set in the scene.
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Image> minionImage;
    std::vector<engine::Handle<engine::Object>> stars;
    engine::Handle<engine::Text> attackRangeText, levelText, attackText, descriptionText, materialText, priceText;
    engine::Handle<engine::Button> levelUpButton;
    engine::Handle<Team::UILongTapButtonDetectBehaviour> longTapButtonDetect;
    engine::Handle<Team::UILevelUpIconBehaviour> levelUpIcon;

    // Fills the dialog with the minion and opens it.
    void Show(const SaveData::LvEntityPtr& minion);
    void UpdateUI(const SaveData::LvEntityPtr& minion);
    void UpdateButtonState(const SaveData::LvEntityPtr& minion);
    void SetRank(int32_t rank);
    // "held/price" in short digits, the held part red when it falls short; "---" at the maximum.
    static std::string GetCostString(int64_t price, int64_t held, bool isLvMax);
    void Close() override;
    using DialogBase::Close;

    const SaveData::LvEntityPtr& Entity() const { return entity; }

protected:
    void Awake() override;
    void Start() override;

private:
    void LevelUp();

    SaveData::LvEntityPtr entity;
};

}  // namespace Pellmora::World
