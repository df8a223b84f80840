/*
 * Keeps the world's daily upkeep running and the offer button in step with its cooldown. Awake
 * moves a finished quest on, subscribes the login counter and then starts ResetLoop, which
 * publishes the signal that counter listens for. Start hands the saved position to the HUD, sets
 * the button and plays the tutorial. The pending timer has its own container, so UpdateRvButton
 * can clear it without dropping the other subscriptions.
 */
#include "world/WorldScene.h"

#include <algorithm>
#include <functional>

#include "data/SaveData.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "progression/AchievementSignal.h"
#include "progression/AchievementUtility.h"
#include "progression/QuestUtility.h"
#include "world/WorldTutorial.h"
#include "world/WorldUI.h"

namespace Pellmora::World {

const engine::TimeSpan WorldScene::NoRvButtonTimeSpan = engine::TimeSpan::FromHours(3);

void WorldScene::Awake() {
    if (SaveData::QuestAllCleared()) QuestUtility::GoNextQuest();
    // The login achievement counts once per reset of the daily or weekly achievements.
    engine::rx::MessageBroker::Default()
        .Receive<AchievementSignal>()
        .Where([](const AchievementSignal& s) { return s.Type == AchievementSignal::SignalType::UpdateTime; })
        .Subscribe([] { AchievementUtility::IncrementCount(AchievementType::LogIn); })
        .AddTo(_subscriptions);
    // Started after the subscription above: a signal published with nobody listening yet would not
    // be counted.
    ResetLoop(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

engine::task::Task<void> WorldScene::ResetLoop(engine::task::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        if (AchievementUtility::ResetUpdateTimeIfNeed())
            engine::rx::MessageBroker::Default().Publish(AchievementSignal(AchievementSignal::SignalType::UpdateTime));
        const engine::DateTime next = std::min(SaveData::DailyUpdateTime(), SaveData::WeeklyUpdateTime());
        // The time is captured by value, so this wait keeps to it; the next pass reads both saved
        // times again.
        std::function<bool()> due = [next] { return next <= SaveData::Clock::Now(); };
        co_await engine::task::WaitUntil(due, token);
        // A reset time that stays in the past would otherwise spin here without a frame passing.
        co_await engine::task::NextFrame(token);
    }
}

void WorldScene::Start() {
    WorldUI* ui = _worldUI.Get();
    if (ui) ui->Init(SaveData::QuestZone(), SaveData::QuestStage(), RemoteConfigManager::IsManualQuest(), _tutorial.Get());
    UpdateRvButton();
    if (ui) ui->OnRvConfirmDialogCloseAsObservable().Subscribe([this] { UpdateRvButton(); }).AddTo(_subscriptions);
    if (WorldTutorial* tutorial = _tutorial.Get()) tutorial->PlayTutorial();
}

void WorldScene::UpdateRvButton() {
    const engine::TimeSpan elapsed = SaveData::Clock::Now() - SaveData::RvWatchDate();
    // After 2 hours the timer below gets 3600 seconds; at exactly 3 hours the button shows.
    const bool shown = elapsed >= NoRvButtonTimeSpan;
    if (WorldUI* ui = _worldUI.Get()) ui->SetRvButtonEnabled(shown);
    // At most one timer waits: each update forgets the one before.
    _disposable.Clear();
    if (shown) return;
    const double remaining = (NoRvButtonTimeSpan - elapsed).TotalSeconds();
    // Real time, because the HUD's speed-up doubles the time scale and a scaled timer would fire
    // early.
    engine::rx::Timer(remaining, engine::task::DelayType::Realtime)
        .Subscribe([this] { UpdateRvButton(); })
        .AddTo(_disposable);
}

void WorldScene::SetAutoActionEnabled(bool enabled) {
    if (WorldUI* ui = _worldUI.Get()) ui->SetAutoActionEnabled(enabled);
}

void WorldScene::OnDestroy() {
    _disposable.Dispose();
    _subscriptions.Dispose();
}

}  // namespace Pellmora::World
