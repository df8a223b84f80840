/*
 * Declares five dialogs that share one pattern: scene handles as public fields, setters that fill
 * them, Show to reveal the result, and observables for the choices. No dialog here stores the
 * quest, wave or price it was given, so the caller keeps that data and reads a click as a bare
 * signal. Setters and Show are independent; filling first keeps half-set content out of sight.
 */
#pragma once
// The battle's result dialogs: stage clear, zone clear, defeat, and the defeat's roll-back and
// try-again choices. They are views: the battle fills them, shows them and acts on their buttons.
// Each is made inactive and seen only after Show.
#include <cstdint>

#include "data/BattleMasters.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

// Marker kept for scene content; it has no behaviour.
class ResultDialog : public engine::Clonable<ResultDialog> {};

// It exposes no button stream of its own, unlike the other dialogs here; its content is the stage
// number and one row of reward icons.
class ClearStageDialog : public engine::Clonable<ClearStageDialog, DialogBase> {
public:
    engine::Handle<engine::Text> stageNumber;
    // Cloned once for each reward; the clones go under rewardIconParent.
    engine::Handle<CommonIcon> commonIconTemplate;
    engine::Handle<engine::RectTransform> rewardIconParent;

    void Show();
    void SetData(const QuestData& quest);

protected:
    void Awake() override;
};

// Keeps two reward groups: the coins given on every clear, and a first-time group that is filled
// and revealed by separate calls.
class ClearZoneDialog : public engine::Clonable<ClearZoneDialog, DialogBase> {
public:
    engine::Handle<CommonIcon> commonIconTemplate;
    engine::Handle<engine::RectTransform> rewardIconParent;
    // The whole first-time block, which is switched on as one; the icons themselves go under
    // firstTimeRewardIconParent.
    engine::Handle<engine::RectTransform> firstTimeReward;
    engine::Handle<engine::RectTransform> firstTimeRewardIconParent;
    engine::Handle<engine::Button> nextButton;

    void Show();
    void SetEveyReward(int32_t coinEvery);
    void ShowFirstTimeReward();
    void SetFirstTimeReward(const QuestData& quest);
    engine::rx::Observable<engine::rx::Unit> OnNextClickAsObservable() const;

protected:
    void Awake() override;
};

// Its two buttons only report clicks: opening the roll-back or try-again dialog is left to the
// subscriber.
class DefeatDialog : public engine::Clonable<DefeatDialog, DialogBase> {
public:
    engine::Handle<engine::Text> reachWaveNumber;
    // Shown or hidden through ShowNewRecord; an unset handle is skipped.
    engine::Handle<engine::Object> newRecord;
    engine::Handle<engine::Button> rollBackButton, tryAgainButton;

    void Show();
    void SetData(int32_t zone, int32_t wave);
    void ShowNewRecord(bool show);
    engine::rx::Observable<engine::rx::Unit> OnRollBackButtonClickAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnRetryAgainButtonClickAsObservable() const;

protected:
    void Awake() override;
};

// Offers one or two waves to go back to, depending on whether the two numbers given to SetData
// differ.
class DefeatRollBackDialog : public engine::Clonable<DefeatRollBackDialog, DialogBase> {
public:
    // How far each button stands beside the middle.
    static constexpr float ButtonOffset = 105;

    engine::Handle<engine::Button> rollBackLeftButton, rollBackRightButton, closeButton;
    engine::Handle<engine::Text> leftButtonText, rightButtonText;

    void Show();
    // The click streams carry no number, so the caller must remember which wave it put on the left
    // and which on the right.
    void SetData(int32_t leftStageNum, int32_t rightStageNum);
    engine::rx::Observable<engine::rx::Unit> OnRollBackLeftClick() const;
    engine::rx::Observable<engine::rx::Unit> OnRollBackRightClick() const;
    engine::rx::Observable<engine::rx::Unit> OnCloseClick() const;

protected:
    void Awake() override;
    void Start() override;
};

// Offers two ways to try again, by reward or by emeralds, plus a close.
class DefeatTryAgainDialog : public engine::Clonable<DefeatTryAgainDialog, DialogBase> {
public:
    engine::Handle<engine::Button> rewardButton, emeraldButton;
    engine::Handle<engine::Text> emeraldText;
    engine::Handle<engine::Button> closeButton;

    void Show();
    // Only writes the number; whether the emerald button can be pressed is set through
    // SetEnableEmeraldButton.
    void SetData(int32_t emeraldCount);
    void SetEnableRewardButton(bool enable);
    void SetEnableEmeraldButton(bool enable);
    engine::rx::Observable<engine::rx::Unit> OnRewardClick() const;
    engine::rx::Observable<engine::rx::Unit> OnEmeraldClick() const;
    engine::rx::Observable<engine::rx::Unit> OnCloseClick() const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Pellmora::World
