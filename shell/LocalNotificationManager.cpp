/*
 * Keeps one live manager and a static list of schedulers, and rebuilds the pending notifications
 * from that list at each pause. The startup hook creates the object; Awake claims the instance,
 * builds the notification link, loads the first-launch date and only then connects to the pause
 * event. Because the list is static, schedulers can be added before a manager exists, and they
 * outlast it.
 */
#include "shell/LocalNotificationManager.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Clocks.h"

namespace Vantorel::Ossery::LocalNotification {

engine::Handle<LocalNotificationManager> LocalNotificationManager::_instance;
std::vector<std::shared_ptr<ILocalNotificationScheduler>> LocalNotificationManager::_schedulers;

void LocalNotificationManager::Initialize() {
    engine::Object* object = engine::Object::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    object->AddComponent<LocalNotificationManager>();
}

void LocalNotificationManager::RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "LocalNotificationManager.Initialize",
                                        &LocalNotificationManager::Initialize);
}

void LocalNotificationManager::AddScheduler(std::shared_ptr<ILocalNotificationScheduler> scheduler) {
    if (!scheduler) return;
    // Compares pointers, not contents: two schedulers with equal texts and dates are both listed.
    if (std::find(_schedulers.begin(), _schedulers.end(), scheduler) != _schedulers.end()) return;
    _schedulers.push_back(std::move(scheduler));
}

void LocalNotificationManager::RemoveScheduler(const std::shared_ptr<ILocalNotificationScheduler>& scheduler) {
    auto it = std::find(_schedulers.begin(), _schedulers.end(), scheduler);
    if (it != _schedulers.end()) _schedulers.erase(it);
}

void LocalNotificationManager::ClearSchedulers() { _schedulers.clear(); }

void LocalNotificationManager::ResetForTests() {
    _instance.Reset();
    _schedulers.clear();
}

void LocalNotificationManager::Awake() {
    // A second manager destroys its own object and returns before claiming anything. Its
    // _isInstance stays false, which keeps Start from cancelling notifications on its behalf.
    if (auto* existing = _instance.Get(); existing && existing != this) {
        engine::Destroy(&GetObject());
        return;
    }
    _instance.Reset(this);
    _isInstance = true;
    engine::DontDestroyOnLoad(&GetObject());
    _notification = std::make_unique<LocalNotification>();
    LoadFirstLaunchDate();
    // The lambda captures this, so OnDestroy has to disconnect it before the component goes away.
    _pauseConnection = engine::Application::OnPause().Connect([this](bool pause) { OnApplicationPause(pause); });
}

void LocalNotificationManager::Start() {
    // The engine reports "not paused" once at start: clears whatever an earlier run left.
    if (_isInstance) OnApplicationPause(engine::Application::IsPaused());
}

void LocalNotificationManager::OnDestroy() {
    _pauseConnection.Disconnect();
    // Clears the handle only while it still points here, so another manager's claim is left alone.
    if (_isInstance && _instance.Get() == this) _instance.Reset();
}

void LocalNotificationManager::LoadFirstLaunchDate() {
    auto& prefs = engine::storage::Preferences();
    const std::string text = prefs.GetString(FirstLaunchDateKey, "");
    // Written as ISO 8601; the invariant general form is accepted too, for files written by hand.
    std::optional<engine::DateTime> date = engine::DateTime::ParseIso8601(text);
    if (!date) date = engine::DateTime::ParseGeneral(text);
    if (date) {
        _firstLaunchDate = *date;
        return;
    }
    if (!text.empty()) engine::log::Warningf("The stored first-launch date \"{}\" does not parse; using now", text);
    _firstLaunchDate = engine::clock::UtcNow();
    // Saved at once, so that later runs read this same date instead of starting the count again.
    prefs.SetString(FirstLaunchDateKey, _firstLaunchDate.ToIso8601());
    prefs.Save();
}

void LocalNotificationManager::OnApplicationPause(bool pause) {
    // Null until Awake has accepted this manager as the instance.
    if (!_notification) return;
    // Cancelling before scheduling keeps repeated pauses from piling up copies of the same
    // notification.
    _notification->CancelAll();
    if (!pause) return;
    // A scheduler may change the list while it runs; walk a copy.
    auto schedulers = _schedulers;
    for (auto& s : schedulers) s->Schedule(*_notification, _firstLaunchDate);
}

}  // namespace Vantorel::Ossery::LocalNotification
