#include "world/dialogs/AchievementDialogUpdateTimer.h"

#include <cstdio>

#include "data/SaveData.h"
#include "engine/rx/FrameStreams.h"
#include "engine/time/TimeSpan.h"

namespace Pellmora::World {

std::string AchievementDialogUpdateTimer::CountdownText(engine::DateTime target, engine::DateTime now) {
    // Between the reset time and the reset loop storing the next one the span is negative:
    // the countdown then rests at zero rather than running backwards.
    const int64_t ticks = (target - now).Ticks();
    const long long seconds = ticks > 0 ? ticks / engine::TimeSpan::TicksPerSecond : 0;
    // A week's countdown names its days: "5 days 12:20:17" rather than "132:20:17".
    const long long days = seconds / 86400, hours = seconds / 3600 % 24;
    char buffer[48];
    if (days == 0) std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%lld %s %02lld:%02lld:%02lld", days, days == 1 ? "day" : "days", hours,
                      seconds / 60 % 60, seconds % 60);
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
    const engine::DateTime now = SaveData::Clock::Now();
    engine::DateTime target = now;
    if (_category == AchievementCategory::Daily) target = SaveData::DailyUpdateTime();
    if (_category == AchievementCategory::Weekly) target = SaveData::WeeklyUpdateTime();
    if (engine::Text* label = _timeLabel.Get()) label->SetText(CountdownText(target, now));
}

}  // namespace Pellmora::World
