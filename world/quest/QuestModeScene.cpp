/*
 * Ties the action loop, the mini-map and the HUD together and turns button presses into actions.
 * Start hands the saved zone and stage to all three, subscribes to the buttons and the manager,
 * and sets off the free march. The first press cancels the march and starts a paid action; Update
 * then times how long the button stays down and turns auto action on. The stop button and a lack
 * of stamina both end in StopAutoAction, which keeps the manager's flag and the visible button in
 * step.
 */
#include "world/quest/QuestModeScene.h"

#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/rx/FromEvent.h"

namespace Pellmora::World {

namespace {
const char* NameOf(QuestEventType type) {
    switch (type) {
        case QuestEventType::Enemy: return "enemy";
        case QuestEventType::Treasure: return "treasure";
        case QuestEventType::Food: return "food";
    }
    return "unknown";
}
}  // namespace

void QuestModeScene::Start() {
    const int32_t zone = SaveData::QuestZone();
    const int32_t stage = SaveData::QuestStage();
    QuestManager* manager = _questManager.Get();
    if (manager) manager->Init(zone, stage);
    if (MiniMapLoader* map = _miniMapLoader.Get()) map->Load(zone, stage);
    if (QuestModeUI* ui = _ui.Get()) {
        ui->Init(zone, stage);
        if (engine::Button* action = ui->_actionButton.Get())
            engine::rx::FromEvent(action->onPointerDown).Subscribe([this] { OnActionButtonDown(); }).AddTo(subscriptions_);
        if (engine::Button* stop = ui->_stopButton.Get())
            engine::rx::FromEvent(stop->onClick).Subscribe([this] { StopAutoAction(); }).AddTo(subscriptions_);
    }
    engine::log::Infof("Quest mode: zone {} stage {}", zone, stage);
    if (!manager) return;
    manager->OnStaminaNotEnoughAsObservable()
        .Subscribe([this] {
            engine::log::Info("Quest mode: not enough stamina");
            StopAutoAction();
            if (QuestModeUI* ui = _ui.Get()) ui->ShowMessage("You don't have enough stamina");
        })
        .AddTo(subscriptions_);
    manager->OnEventAsObservable()
        .Subscribe([this](QuestEventType type) {
            engine::log::Infof("Quest mode: {} event{}", NameOf(type), marching_ ? " (march)" : "");
        })
        .AddTo(subscriptions_);
    // Set before AutoPlay starts, because the event handler above reads it to mark free events in
    // the log.
    marching_ = true;
    // Linked to this component's destruction, so the march ends with the scene as well as on the
    // first press.
    march_ = engine::task::CancellationTokenSource::CreateLinkedTokenSource({engine::task::GetCancellationTokenOnDestroy(*this)});
    manager->AutoPlay(march_.Token()).Forget();
}

void QuestModeScene::OnDestroy() {
    subscriptions_.Dispose();
    march_.Cancel();
}

void QuestModeScene::StopMarch() {
    if (!marching_) return;
    marching_ = false;
    march_.Cancel();
}

void QuestModeScene::OnActionButtonDown() {
    QuestManager* manager = _questManager.Get();
    if (!manager) return;
    StopMarch();
    holding_ = true;
    heldSeconds_ = 0;
    // Runs on the component's own token, not on the march's, which StopMarch has cancelled by now.
    manager->Action(engine::task::GetCancellationTokenOnDestroy(*this));
}

void QuestModeScene::StopAutoAction() {
    if (QuestManager* manager = _questManager.Get()) manager->SetAutoAction(false);
    if (QuestModeUI* ui = _ui.Get()) ui->ShowAutoAction(false);
}

void QuestModeScene::Update() {
    QuestManager* manager = _questManager.Get();
    QuestModeUI* ui = _ui.Get();
    if (!manager || !ui) return;
    engine::Button* action = ui->_actionButton.Get();
    if (holding_) {
        // A release, or a button that is gone, ends the hold; the action begun on the press is not
        // cancelled here.
        if (!action || !action->IsPressed()) {
            holding_ = false;
        } else if ((heldSeconds_ += engine::Engine::Current().Time().unscaledDeltaTime) >= LongPressSeconds) {
            // Cleared so that one press turns auto action on once. The time is unscaled: at 0.02 s
            // a frame this is reached after about 50 frames, whatever the game's time scale.
            holding_ = false;
            engine::log::Info("Quest mode: auto action on");
            manager->SetAutoAction(true);
            ui->ShowAutoAction(true);
            // The press may have come between two actions; auto action starts one at once.
            manager->Action(engine::task::GetCancellationTokenOnDestroy(*this));
        }
    }
}

}  // namespace Pellmora::World
