/*
 * Turns the saved daily or weekly reset time into a countdown label. Init draws it once and starts
 * a repeating refresh. Each refresh reads the clock and the save data again, so a newly stored
 * reset time shows up by itself.
 */
#include "world/dialogs/AchievementDialogUpdateTimer.h"

#include <cstdio>

#include "data/SaveData.h"
#include "engine/rx/FrameStreams.h"
#include "engine/time/Clocks.h"
#include "engine/time/TimeSpan.h"

namespace Pellmora::World {

std::string AchievementDialogUpdateTimer::CountdownText(engine::DateTime target, engine::DateTime now) {
    // Between the reset time and the reset loop storing the next one the span is negative:
    // the countdown then rests at zero rather than running backwards.
    const int64_t ticks = (target - now).Ticks();
    // Whole seconds, rounded down. 25509 seconds give 7 hours, 425 % 60 = 5 minutes and 9 seconds:
    // "7:05:09".
    const int64_t seconds = ticks > 0 ? ticks / engine::TimeSpan::TicksPerSecond : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

void AchievementDialogUpdateTimer::Init(AchievementCategory category) {
    _category = category;
    // Ends the refresh of an earlier Init, so refreshes do not pile up.
    _disposable.Clear();
    UpdateTimeLabel();
    engine::rx::Interval(IntervalSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this] { UpdateTimeLabel(); })
        .AddTo(_disposable);
}

void AchievementDialogUpdateTimer::UpdateTimeLabel() {
    const engine::DateTime now = engine::clock::UtcNow();
    // Categories other than daily and weekly keep this value and show 0:00:00.
    engine::DateTime target = now;
    if (_category == AchievementCategory::Daily) target = SaveData::DailyUpdateTime();
    if (_category == AchievementCategory::Weekly) target = SaveData::WeeklyUpdateTime();
    if (engine::Text* label = _timeLabel.Get()) label->SetText(CountdownText(target, now));
}

}  // namespace Pellmora::World
