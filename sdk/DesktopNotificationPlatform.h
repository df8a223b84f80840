#pragma once
// The desktop stand-in for the system's local notifications. Nothing pops up on the desktop:
// scheduled notifications are kept in "notifications.json" in the data folder (so that a
// later run, or a person, can see what the game left behind) and logged.
#include <string>
#include <vector>

#include "sdk/INotificationPlatform.h"

namespace sdk {

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class DesktopNotificationPlatform final : public INotificationPlatform {
public:
    static constexpr const char* FileName = "notifications.json";

    // Reads what an earlier run left scheduled.
    DesktopNotificationPlatform();

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }

private:
    void Load();
    void Write();

    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
};

}  // namespace sdk
