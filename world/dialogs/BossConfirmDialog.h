#pragma once
// The boss battle's confirmation: the boss of the saved zone and stage, its power and rewards,
// the player's team and its power. The battle button counts the attempt and closes.
#include <cstdint>
#include <memory>

#include "data/LvEntity.h"
#include "data/UnitStatus.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/CharacterIcon.h"
#include "shell/ChildRef.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class BossConfirmTeamMemberCell : public engine::Clonable<BossConfirmTeamMemberCell> {
public:
    BossConfirmTeamMemberCell() = default;
    // A copy points at its own icon and label, not at the template's.
    BossConfirmTeamMemberCell(const BossConfirmTeamMemberCell& o);

    ChildRef<CharacterIcon> _icon;
    ChildRef<engine::Text> _lvLabel;

    void Init(uint64_t characterId, int32_t rank, int32_t lv);

protected:
    void Awake() override;
};

class BossConfirmDialog : public engine::Clonable<BossConfirmDialog, DialogBase> {
public:
    // A boss or boss minion's status on the common boss level table.
    class BossStatus : public UnitStatus {
    public:
        using UnitStatus::UnitStatus;
        // Null when the boss table has no row for the level.
        static std::shared_ptr<BossStatus> Create(const SaveData::LvEntity& entity);
    };

    engine::Handle<engine::RawImage> _bossImage;
    engine::Handle<engine::Text> _zoneStageLabel, _bossLvLabel, _bossTotalPowerLabel;
    engine::Handle<engine::Text> _rewardCoinLabel, _rewardPlayerExpLabel, _rewardCharacterExpLabel, _rewardEquipExpLabel;
    engine::Handle<CommonIcon> _rewardIconTemplate;
    engine::Handle<BossConfirmTeamMemberCell> _teamMemberTemplate;
    engine::Handle<engine::Text> _teamTotalPowerLabel;
    engine::Handle<engine::Button> _closeButton, _battleButton;

    // 0 for id 0 (no unit) or a level the boss table lacks.
    static uint64_t CalcBossTotalPower(uint64_t id, int32_t rank, int32_t lv);

protected:
    void Start() override;

private:
    void ShowBoss();
    void ShowTeam();
};

}  // namespace Pellmora::World
