#pragma once
// The notification library's link to the system's local notifications: one channel named
// after the application, notifications sent on it, and cancelling them all.
#include <cstdint>
#include <string>

namespace Vantorel::Ossery::LocalNotification {

class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    // One notification, elapsedTime whole seconds from now.
    virtual void Schedule(const std::string& title, const std::string& message, int64_t elapsedTime) = 0;
    virtual void CancelAll() = 0;
};

// The icon identifiers, read from the resource "LocalNotificationSettings"
// ({"androidSmallIconIdentifier": ..., "androidLargeIconIdentifier": ...}).
class LocalNotificationSettings {
public:
    static constexpr const char* ResourcePath = "LocalNotificationSettings";

    // A missing or broken resource gives the default identifiers, with a log line.
    static LocalNotificationSettings Load();

    const std::string& AndroidSmallIconIdentifier() const { return _androidSmallIconIdentifier; }
    const std::string& AndroidLargeIconIdentifier() const { return _androidLargeIconIdentifier; }

    std::string _androidSmallIconIdentifier = "icon_small";
    std::string _androidLargeIconIdentifier = "icon_large";
};

class LocalNotification : public ILocalNotification {
public:
    // Loads the settings and registers the application's channel.
    LocalNotification();

    void Schedule(const std::string& title, const std::string& message, int64_t elapsedTime) override;
    void CancelAll() override;

    const LocalNotificationSettings& Settings() const { return _settings; }

private:
    LocalNotificationSettings _settings;
};

}  // namespace Vantorel::Ossery::LocalNotification
