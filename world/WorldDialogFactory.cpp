/*
 * Turns a dialog kind into a live dialog. The kind picks one of the component's template fields,
 * the template is instantiated under the factory's own object, and the DialogBase found on the
 * copy is returned. Create in the header calls Make and then publishes the result, so a failure
 * here still reaches the stream, as a null dialog.
 */
#include "world/WorldDialogFactory.h"

#include "engine/log/Log.h"

namespace Pellmora::World {

engine::TemplateRef* WorldDialogFactory::TemplateFor(WorldDialogType type) {
    switch (type) {
        case WorldDialogType::Achievement: return &_achievementDialog;
        case WorldDialogType::AchievementReward: return &_achievementRewardDialog;
        case WorldDialogType::BossConfirm: return &_bossConfirmDialog;
        case WorldDialogType::OfflineEarning: return &_offlineEarningDialog;
        case WorldDialogType::PlayerLevelUp: return &_playerLevelUpDialog;
        case WorldDialogType::RvConfirm: return &_rvConfirmDialog;
        case WorldDialogType::Setting: return &_settingDialog;
        case WorldDialogType::StaminaRecovery: return &_staminaRecoveryDialog;
        case WorldDialogType::ClearStage: return &_clearStageDialog;
        case WorldDialogType::ClearZone: return &_clearZoneDialog;
        case WorldDialogType::Defeat: return &_defeatDialog;
        case WorldDialogType::DefeatRollBack: return &_defeatRollBackDialog;
        case WorldDialogType::DefeatTryAgain: return &_defeatTryAgainDialog;
        case WorldDialogType::MinionDetail: return &_minionDetailDialog;
    }
    return nullptr;
}

DialogBase* WorldDialogFactory::Make(WorldDialogType type) {
    engine::TemplateRef* field = TemplateFor(type);
    // Two cases end here: a value outside the enum, which has no field, and a field whose template
    // was not set.
    if (!field || !*field) {
        engine::log::Warningf("no world dialog template for kind {}", static_cast<int32_t>(type));
        return nullptr;
    }
    engine::Object* copy = (*field)->Instantiate(&GetObject());
    DialogBase* dialog = copy ? copy->GetComponent<DialogBase>() : nullptr;
    if (!dialog) engine::log::Warningf("world dialog template '{}' holds no dialog", (*field)->Name());
    return dialog;
}

}  // namespace Pellmora::World
