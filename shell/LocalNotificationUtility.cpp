/*
 * Only fills the manager's list; the system is given nothing until the manager next handles a
 * pause.
 */
#include "shell/LocalNotificationUtility.h"

#include <memory>

#include "engine/app/Application.h"
#include "shell/LocalNotificationManager.h"

namespace Vantorel::Ossery::LocalNotification::LocalNotificationUtility {

void ScheduleFirst7Days(const std::string& message) {
    ScheduleFirst7Days(engine::Application::Settings().productName, message);
}

void ScheduleFirst7Days(const std::string& title, const std::string& message) {
    // Makes seven new objects per call, which the list's pointer check sees as different, so a
    // second call adds seven more.
    for (int day = 1; day <= 7; ++day)
        LocalNotificationManager::AddScheduler(
            std::make_shared<LocalNotificationScheduler_FromFirstLaunch>(title, message, engine::TimeSpan::FromDays(day)));
}

}  // namespace Vantorel::Ossery::LocalNotification::LocalNotificationUtility
