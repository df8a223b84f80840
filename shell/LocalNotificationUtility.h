#pragma once
// Reminders for the first week: one notification a day for seven days after the first launch.
#include <string>

namespace Vantorel::Ossery::LocalNotification::LocalNotificationUtility {

// The title is the application's product name.
void ScheduleFirst7Days(const std::string& message);
void ScheduleFirst7Days(const std::string& title, const std::string& message);

}  // namespace Vantorel::Ossery::LocalNotification::LocalNotificationUtility
