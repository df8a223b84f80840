/*
 * Keeps hold of the scheduler it registered last, so that each call can withdraw that one before
 * it registers another for the current full date.
 */
#include "progression/LocalNotificationManager.h"

#include <memory>

#include "data/SaveDataClock.h"
#include "engine/app/Application.h"
#include "progression/OfflineEarningUtility.h"
#include "shell/LocalNotificationManager.h"
#include "shell/LocalNotificationScheduler.h"

namespace Pellmora::LocalNotificationManager {

namespace {
namespace Notifications = Vantorel::Ossery::LocalNotification;
// Empty until the first call in this run of the game, which therefore has nothing to remove.
std::shared_ptr<Notifications::LocalNotificationScheduler> _offlineEarningScheduler;
}  // namespace

// The time is computed at the call, so call this after the start date has changed, as the offline
// earnings claim does.
void ScheduleOfflineEarningFullNotification() {
    if (_offlineEarningScheduler) Notifications::LocalNotificationManager::RemoveScheduler(_offlineEarningScheduler);
    // The device fires it by its own clock, which may run behind the game's.
    _offlineEarningScheduler = std::make_shared<Notifications::LocalNotificationScheduler>(
        engine::Application::Settings().productName, OfflineEarningFullMessage,
        SaveData::Clock::ToDeviceTime(OfflineEarningUtility::OfflineEarningFullDate()));
    Notifications::LocalNotificationManager::AddScheduler(_offlineEarningScheduler);
}

}  // namespace Pellmora::LocalNotificationManager
