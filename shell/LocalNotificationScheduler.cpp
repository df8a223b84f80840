/*
 * Both schedulers work out one absolute UTC time and share ScheduleAt, which drops past times and
 * turns the rest into a delay.
 */
#include "shell/LocalNotificationScheduler.h"

#include "engine/time/Clocks.h"

namespace Vantorel::Ossery::LocalNotification {
namespace {

void ScheduleAt(ILocalNotification& notification, const std::string& title, const std::string& message,
                engine::DateTime when) {
    const engine::DateTime now = engine::clock::UtcNow();
    if (when < now) return;
    // Integer division drops the fraction: 90.7 seconds ahead becomes 90, and half a second ahead
    // becomes 0 and is still sent.
    const int64_t seconds = (when - now).Ticks() / engine::TimeSpan::TicksPerSecond;
    notification.Schedule(title, message, seconds);
}

}  // namespace

// The date is fixed, so the first-launch date goes unused.
void LocalNotificationScheduler::Schedule(ILocalNotification& notification, engine::DateTime) {
    ScheduleAt(notification, _title, _message, _fireDate);
}

void LocalNotificationScheduler_FromFirstLaunch::Schedule(ILocalNotification& notification,
                                                          engine::DateTime firstLaunchDate) {
    ScheduleAt(notification, _title, _message, firstLaunchDate + _timeSpan);
}

}  // namespace Vantorel::Ossery::LocalNotification
