/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file in the current
 * store. The constructor loads the earlier list, and each send or cancel rewrites the whole file.
 * Registering a channel changes memory alone: channels reach the file with the next send or cancel
 * and are not read back, so each run has to register them again. Without a store the class still
 * works but saves nothing.
 */
#include "sdk/DesktopNotificationPlatform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/time/Clocks.h"

namespace sdk {

DesktopNotificationPlatform::DesktopNotificationPlatform() { Load(); }

void DesktopNotificationPlatform::Load() {
    auto store = engine::storage::CurrentStore();
    if (!store) return;
    auto read = store->Read(FileName);
    // A file that is missing or cannot be read leaves the list empty and stays where it is; only
    // one that was read but has the wrong content is moved aside.
    if (read.status != engine::storage::ReadResult::Status::Ok) return;
    auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
    // The order of the tests matters: text that does not parse fails is_object, so the subscript
    // is reached only when the key exists.
    bool ok = doc.is_object() && doc.contains("scheduled") && doc["scheduled"].is_array();
    if (ok) {
        try {
            for (const auto& n : doc["scheduled"]) {
                ScheduledNotification s;
                // at throws when id is absent, while value falls back to an empty string for the
                // texts; either throws on a value of the wrong type.
                s.id = n.at("id").get<int>();
                s.channelId = n.value("channel", "");
                s.notification.title = n.value("title", "");
                s.notification.text = n.value("text", "");
                s.notification.smallIcon = n.value("smallIcon", "");
                s.notification.largeIcon = n.value("largeIcon", "");
                auto when = engine::DateTime::ParseIso8601(n.value("fireTime", ""));
                if (!when) throw std::runtime_error("bad fire time");
                s.notification.fireTime = *when;
                // New ids continue above the highest one loaded: with ids 3 and 7 in the file, the
                // next is 8.
                nextId_ = std::max(nextId_, s.id + 1);
                scheduled_.push_back(std::move(s));
            }
        } catch (const std::exception&) {
            ok = false;
            // One bad entry rejects the whole list, including the entries already added.
            scheduled_.clear();
        }
    }
    if (ok) return;
    // Keep the broken file for a look, and start without it.
    std::string aside = std::string(FileName) + ".corrupt-" + engine::clock::UtcNow().ToString("yyyyMMddHHmmss");
    if (store->MoveNoReplace(FileName, aside))
        engine::log::Errorf("Notifications: {} does not parse; moved it aside as {}", FileName, aside);
    else
        engine::log::Errorf("Notifications: {} does not parse; starting without it", FileName);
}

void DesktopNotificationPlatform::Write() {
    auto store = engine::storage::CurrentStore();
    if (!store) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : scheduled_)
        list.push_back({{"id", s.id},
                        {"channel", s.channelId},
                        {"title", s.notification.title},
                        {"text", s.notification.text},
                        {"smallIcon", s.notification.smallIcon},
                        {"largeIcon", s.notification.largeIcon},
                        {"fireTime", s.notification.fireTime.ToIso8601()}});
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_) channels.push_back({{"id", c.id}, {"name", c.name}});
    nlohmann::json doc{{"channels", channels}, {"scheduled", list}};
    // A failed write is only logged. The list in memory is unchanged, and the next Write tries to
    // save it in full.
    if (!store->WriteAtomic(FileName, doc.dump(2) + "\n"))
        engine::log::Errorf("Notifications: cannot write {}", FileName);
}

void DesktopNotificationPlatform::RegisterChannel(const NotificationChannel& channel) {
    // A known id has its entry replaced, so ids stay unique in the list.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    engine::log::Debugf("Notifications: channel {} registered", channel.id);
}

int DesktopNotificationPlatform::SendNotification(const Notification& notification, const std::string& channelId) {
    // An unknown channel brings only a warning; the notification is still scheduled and gets an
    // id.
    if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; }))
        engine::log::Warningf("Notifications: channel {} was never registered", channelId);
    ScheduledNotification s{nextId_++, channelId, notification};
    scheduled_.push_back(s);
    engine::log::Infof("Notifications: \"{}\" scheduled for {}", notification.text, notification.fireTime.ToIso8601());
    Write();
    return s.id;
}

void DesktopNotificationPlatform::CancelAllNotifications() {
    const bool had = !scheduled_.empty();
    scheduled_.clear();
    if (had) engine::log::Info("Notifications: every scheduled notification cancelled");
    // Written even when empty, so that a list left by an earlier run goes too.
    Write();
}

}  // namespace sdk
