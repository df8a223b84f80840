/*
 * Reads the icon names from a JSON resource and turns a title, a text and a delay into a
 * notification for the platform service. The constructor loads the settings and then registers the
 * channel. Schedule sends on the application identifier, the same value the channel was registered
 * under, so the two must be changed together.
 */
#include "shell/LocalNotification.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clocks.h"
#include "sdk/Services.h"

namespace Vantorel::Ossery::LocalNotification {

LocalNotificationSettings LocalNotificationSettings::Load() {
    LocalNotificationSettings s;
    auto text = engine::resources::LoadText(ResourcePath);
    if (!text) return s;  // the resource loader has logged it
    // With exceptions switched off, a parse error yields a discarded value, which is not an object
    // and so takes the warning path.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        engine::log::Warningf("{} is not a JSON object; using the default icons", ResourcePath);
        return s;
    }
    // A key that is absent or holds something other than a string leaves the default in place, so
    // the resource may set just one icon.
    auto read = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) out = it->get<std::string>();
    };
    read("androidSmallIconIdentifier", s._androidSmallIconIdentifier);
    read("androidLargeIconIdentifier", s._androidLargeIconIdentifier);
    return s;
}

LocalNotification::LocalNotification() : _settings(LocalNotificationSettings::Load()) {
    const auto& app = engine::Application::Settings();
    sdk::NotificationChannel channel;
    channel.id = app.identifier;
    channel.name = app.productName;
    channel.description = app.productName;
    channel.importance = sdk::NotificationImportance::High;
    channel.canShowBadge = true;
    channel.enableVibration = true;
    channel.enableLights = false;
    channel.canBypassDnd = false;
    channel.lockScreenVisibility = sdk::LockScreenVisibility::Private;
    sdk::Notifications().RegisterChannel(channel);
}

void LocalNotification::Schedule(const std::string& title, const std::string& message, int64_t elapsedTime) {
    sdk::Notification n;
    n.title = title;
    n.text = message;
    n.smallIcon = _settings.AndroidSmallIconIdentifier();
    n.largeIcon = _settings.AndroidLargeIconIdentifier();
    // The delay becomes an absolute UTC time here: 90 means a minute and a half after this call.
    n.fireTime = engine::clock::UtcNow().AddSeconds(static_cast<double>(elapsedTime));
    sdk::Notifications().SendNotification(n, engine::Application::Settings().identifier);
}

void LocalNotification::CancelAll() { sdk::Notifications().CancelAllNotifications(); }

}  // namespace Vantorel::Ossery::LocalNotification
