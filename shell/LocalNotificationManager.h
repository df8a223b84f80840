#pragma once
// The process-wide notification manager: keeps the list of schedulers and, each time the game
// goes to the background, asks every one of them to schedule its notification; every pending
// notification is cancelled when the game comes back (and once when it starts). It also
// remembers the date of the first launch (kept in the preference store as ISO 8601 UTC text,
// so that it reads back the same whatever the machine's locale).
//
// Callers (the offline earnings) use the static list:
//   auto s = std::make_shared<LocalNotificationScheduler>(title, message, fireDate);
//   LocalNotificationManager::AddScheduler(s);  ...  LocalNotificationManager::RemoveScheduler(s);
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"
#include "shell/LocalNotification.h"
#include "shell/LocalNotificationScheduler.h"

namespace Vantorel::Ossery::LocalNotification {

class LocalNotificationManager : public engine::Component {
public:
    static constexpr const char* FirstLaunchDateKey =
        "Vantorel.Ossery.LocalNotification.LoalNotificationManager.FirstLaunchDate";
    static constexpr const char* ObjectName = "LocalNotificationManager";

    // The start-up hook: makes the "LocalNotificationManager" object, kept across scene loads.
    static void Initialize();
    // Registers Initialize as a start-up hook before the first scene.
    static void RegisterStartupHook();

    // Appends the scheduler unless the same one is already listed.
    static void AddScheduler(std::shared_ptr<ILocalNotificationScheduler> scheduler);
    // Removes it when listed; otherwise nothing.
    static void RemoveScheduler(const std::shared_ptr<ILocalNotificationScheduler>& scheduler);
    static void ClearSchedulers();
    static const std::vector<std::shared_ptr<ILocalNotificationScheduler>>& Schedulers() { return _schedulers; }

    // The live manager, or null.
    static LocalNotificationManager* Instance() { return _instance.Get(); }
    engine::DateTime FirstLaunchDate() const { return _firstLaunchDate; }

    // What the engine's pause report does: cancel everything, then, going to the background,
    // schedule every listed notification in list order.
    void OnApplicationPause(bool pause);

    // Forgets the instance and the list, as a new process would (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadFirstLaunchDate();

    static engine::Handle<LocalNotificationManager> _instance;
    static std::vector<std::shared_ptr<ILocalNotificationScheduler>> _schedulers;

    std::unique_ptr<ILocalNotification> _notification;
    engine::DateTime _firstLaunchDate;
    engine::Connection _pauseConnection;
    bool _isInstance = false;
};

}  // namespace Vantorel::Ossery::LocalNotification
