#pragma once
// The game's one local notification: the idle rewards are full.
namespace Pellmora::LocalNotificationManager {

inline constexpr const char* OfflineEarningFullMessage = "Your idle rewards are full! Don't forget to claim it!";
// Replaces the notification that fires when the offline earnings are full, so at most one is
// ever listed. It reaches the system when the game next goes to the background.
void ScheduleOfflineEarningFullNotification();

}  // namespace Pellmora::LocalNotificationManager
