#pragma once
// Makes the world screen's dialogs from their templates and announces every one it makes, with
// its kind, so the battle can pause while one is open.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

enum class WorldDialogType : int32_t {
    Achievement = 0,
    AchievementReward = 1,
    BossConfirm = 2,
    OfflineEarning = 3,
    PlayerLevelUp = 4,
    RvConfirm = 5,
    Setting = 6,
    StaminaRecovery = 7,
    ClearStage = 8,
    ClearZone = 9,
    Defeat = 10,
    DefeatRollBack = 11,
    DefeatTryAgain = 12,
    MinionDetail = 13,
};

class WorldDialogFactory : public engine::Component {
public:
    // Set in the scene; an unset template makes nothing.
    engine::TemplateRef _staminaRecoveryDialog, _settingDialog, _achievementDialog, _achievementRewardDialog,
        _rvConfirmDialog, _offlineEarningDialog, _bossConfirmDialog, _playerLevelUpDialog;
    // The battle's dialogs.
    engine::TemplateRef _clearStageDialog, _clearZoneDialog, _defeatDialog, _defeatRollBackDialog,
        _defeatTryAgainDialog, _minionDetailDialog;

    // The dialog of the kind as T, or null (no template, or a copy of another kind, which then
    // stays in the scene). The creation stream hears (type, dialog) in every case.
    template <class T>
    T* Create(WorldDialogType type) {
        DialogBase* made = Make(type);
        T* dialog = dynamic_cast<T*>(made);
        onCreateSubject.OnNext({type, dialog});
        return dialog;
    }
    DialogBase* Create(WorldDialogType type) { return Create<DialogBase>(type); }

    engine::rx::Observable<std::pair<WorldDialogType, DialogBase*>> OnCreateAsObservable() const {
        return onCreateSubject.AsObservable();
    }

    // The template field of the kind, or null outside the fourteen kinds.
    engine::TemplateRef* TemplateFor(WorldDialogType type);

protected:
    void OnDestroy() override { onCreateSubject.Dispose(); }

private:
    DialogBase* Make(WorldDialogType type);
    engine::rx::Subject<std::pair<WorldDialogType, DialogBase*>> onCreateSubject;
};

// The world screen's factory on parent (a full-screen node of the HUD canvas), with the
// built-in look of every dialog this screen opens.
WorldDialogFactory* BuildWorldDialogFactory(engine::Object* parent);

}  // namespace Pellmora::World
