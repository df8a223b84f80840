#pragma once
// Schedulers: each one knows one notification and, when the game goes to the background,
// hands it to the system if its time still lies ahead.
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "shell/LocalNotification.h"

namespace Vantorel::Ossery::LocalNotification {

class ILocalNotificationScheduler {
public:
    virtual ~ILocalNotificationScheduler() = default;
    virtual void Schedule(ILocalNotification& notification, engine::DateTime firstLaunchDate) = 0;
};

// One notification at a fixed date (UTC).
class LocalNotificationScheduler : public ILocalNotificationScheduler {
public:
    LocalNotificationScheduler(std::string title, std::string message, engine::DateTime fireDate)
        : _title(std::move(title)), _message(std::move(message)), _fireDate(fireDate) {}

    // Nothing when the date has passed; else in whole seconds from now, fractions dropped.
    void Schedule(ILocalNotification& notification, engine::DateTime firstLaunchDate) override;

    std::string _title;
    std::string _message;
    engine::DateTime _fireDate;
};

// One notification at the first launch plus a span.
class LocalNotificationScheduler_FromFirstLaunch : public ILocalNotificationScheduler {
public:
    LocalNotificationScheduler_FromFirstLaunch(std::string title, std::string message, engine::TimeSpan timeSpan)
        : _title(std::move(title)), _message(std::move(message)), _timeSpan(timeSpan) {}

    void Schedule(ILocalNotification& notification, engine::DateTime firstLaunchDate) override;

    std::string _title;
    std::string _message;
    engine::TimeSpan _timeSpan;
};

}  // namespace Vantorel::Ossery::LocalNotification
