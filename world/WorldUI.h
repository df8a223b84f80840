/*
 * Declares the component that ties the world screen's buttons, labels and dialogs together for the
 * battle. The public handles are filled by the scene, while the private state holds what runs:
 * subscriptions, tweens and the open achievement dialog. Control flows in through the Show, Set
 * and Update calls, and flows out as observables, so callers subscribe to clicks without touching
 * the buttons. Every dialog type has its own opening method that hands the dialog back, and
 * OnCreateAsObservable gives subscribers the created dialog with its type.
 */
#pragma once
// The world screen's HUD: the header, every button of the screen, zone, wave and progress, the
// notice marks, the boss warning, message banners and the speed-up toggle. It opens every world
// dialog through its dialog factory, and the battle drives it through the operations below.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progression/HeaderUI.h"
#include "shell/MessageBanner.h"
#include "world/BossWarningBar.h"
#include "world/ChestButtonUI.h"
#include "world/WorldDialogFactory.h"
#include "world/dialogs/AchievementRewardDialog.h"
#include "world/dialogs/DialogBase.h"
#include "world/dialogs/OfflineEarningDialog.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"

namespace Pellmora::World {

// Used only as a pointer here, so the header needs no include for it.
class WorldTutorial;

class WorldUI : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<WorldDialogFactory> _dialogFactory;
    engine::Handle<Header::HeaderUI> _header;
    engine::Handle<engine::Button> _settingButton, _achievementButton;
    engine::Handle<engine::Object> _achievementButtonNoticeMark;
    engine::Handle<engine::Button> _rvButton;
    engine::Handle<engine::Button> _shopButton;
    engine::Handle<ChestButtonUI> _chestButton;
    engine::Handle<engine::Button> _actionButton, _stopButton;
    engine::Handle<engine::Button> _teamButton;
    engine::Handle<engine::Button> _editModeButton;
    engine::Handle<engine::Object> _teamButtonNoticeMark;
    engine::Handle<engine::Text> _bossButtonLabel;
    // Showing and hiding have separate times and curves: OutQuad starts fast and slows into place,
    // InQuad starts slowly and speeds up as it leaves.
    float showDuration = 1, hideDuration = 1;
    engine::tween::Ease showEase = engine::tween::Ease::OutQuad, hideEase = engine::tween::Ease::InQuad;
    std::vector<engine::Handle<engine::RectTransform>> topAnimatedObjects, leftAnimatedObjects, rightAnimatedObjects,
        bottomAnimatedObjects;
    engine::Handle<engine::Text> zoneText, stageText;
    engine::Handle<engine::RectTransform> stageTransform;
    engine::Handle<engine::Image> greenGage;
    engine::Handle<Shop::Presentation::MessageBanner> messageBannerTemplate;
    engine::Handle<BossWarningBar> bossWarningBar;
    // Two buttons stand for the two states of one toggle, so their visibility has to be changed
    // together; ApplySpeedUpButtonState takes the state as one flag.
    engine::Handle<engine::Button> speedUpOnButton, speedUpOffButton;
    engine::Handle<engine::Object> upperContents;

    // Run time.
    engine::Handle<Shop::Presentation::MessageBanner> messageBanner;
    // Keyed by plain pointers, which keep nothing alive: a key may outlast its transform, so look
    // up with a live transform and never dereference a key on trust. Iteration follows addresses,
    // not screen order.
    std::map<engine::RectTransform*, engine::Vec2> DefaultPositions;
    std::vector<engine::Handle<engine::RectTransform>> allAnimatedObjects;
    engine::tween::Tween sequence;  // the running show or hide sequence

    static constexpr float ProgressTweenSeconds = 0.4f;

    void Init(int zone, int stage, bool manual, WorldTutorial* tutorial);
    // The boss badge's zone-stage and the zone and wave of the panel.
    void ShowPosition(int zone, int stage);
    void SetZone(int zone);
    void SetWave(int wave);
    void SetProgress(float progress);

    // These methods return plain pointers, unlike the Handle fields. Such a pointer doesn't tell
    // whether its dialog still exists, so don't keep it beyond the dialog's life.
    ClearStageDialog* ShowClearStageDialog();
    ClearZoneDialog* ShowClearZoneDialog();
    DefeatDialog* ShowDefeatDialog();
    DefeatRollBackDialog* ShowDefeatRollBackDialog();
    DefeatTryAgainDialog* ShowDefeatTryAgainDialog();
    MinionDetailDialog* ShowMinionDetailDialog();
    PlayerLevelUpDialog* ShowPlayerLevelUpDialog();
    // Returns the base type, so the caller can use only what all dialogs share.
    DialogBase* ShowBossConfirmDialog();
    StaminaRecoveryDialog* ShowStaminaRecoveryDialog();
    OfflineEarningDialog* ShowOfflineEarningDialog();
    RvConfirmDialog* ShowRvConfirmDialog();
    AchievementRewardDialog* ShowAchievementRewardDialog(uint64_t chestId);
    // Opens the achievement's jump target; false when that opens nothing.
    bool JumpByAchievement(uint64_t achievementId);

    void ShowMessageBanner(const std::string& message);
    void ShowBossWarning();
    void PauseBossWarning();
    void ResumeBossWarning();
    void ShakeStageNumber();
    void PlayGetEveyCoin();

    void SetActiveEditButton(bool active);
    void SetInteractableEditButton(bool interactable);
    void SetActiveTeamButton(bool active);
    void SetActiveChestButton(bool active);
    void SetActiveShopButton(bool active);
    void SetActiveUpperContents(bool active);
    void SetActiveSpeedUpButton(bool active);
    void ShowAnimatedUI(bool withAnimate);
    void HideAnimatedUI(bool withAnimate);
    void SetRvButtonEnabled(bool enabled);
    void SetAutoActionEnabled(bool enabled);
    // Static, so it has no HUD instance and can't switch the speed-up buttons; a change of speed
    // that should show on them also needs ApplySpeedUpButtonState.
    static void SetTimeScale(float scale);
    void ApplySpeedUpButtonState(bool speedUp);

    void UpdateAchievementButtonNoticeMark();
    void UpdateTeamButtonNoticeMark();
    // Whether the hero, an equipped or placeable item or a placed minion can be improved now.
    static bool CanImproveTeam();

    // Hands out only the subscribing side; the subject stays private, so outside code can't raise
    // the event.
    engine::rx::Observable<engine::rx::Unit> OnRvConfirmDialogCloseAsObservable() const {
        return _onRvConfirmDialogClose.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> OnEditModeClickAsObservable() const;
    // The type travels with the base pointer, so a subscriber can choose by it before casting to
    // the concrete dialog.
    engine::rx::Observable<std::pair<WorldDialogType, DialogBase*>> OnCreateAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnActionButtonDownAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnActionButtonLongPressAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnStopButtonClickAsObservable() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // T and the type value are independent, and the compiler doesn't check that they match: a
    // caller has to name the class that belongs to that dialog type.
    template <class T = DialogBase>
    T* Create(WorldDialogType type);
    void StoreDefaultPositions();
    void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action);

    engine::rx::Subject<engine::rx::Unit> _onRvConfirmDialogClose;
    // A plain pointer that is null until set; nothing in it shows that the tutorial was destroyed.
    WorldTutorial* _tutorial = nullptr;
    engine::Handle<DialogBase> _achievementDialog;  // the one the achievement button opened
    engine::rx::CompositeDisposable _disposable;
    // Kept apart from the shake and from the show or hide sequence, so each can be stopped or
    // restarted without cutting off the others.
    engine::tween::Tween _progressTween;
    engine::tween::Tween _shakeTween;
};

}  // namespace Pellmora::World
