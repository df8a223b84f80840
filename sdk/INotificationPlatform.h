#pragma once
// The system's local notifications: channels, sending a notification for a time, cancelling
// all of the game's notifications.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace sdk {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canShowBadge = true;
    bool enableVibration = true;
    bool enableLights = false;
    bool canBypassDnd = false;
    std::vector<int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;
};

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    // Cancels every scheduled and shown notification of the game.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace sdk
