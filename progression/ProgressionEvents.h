#pragma once
// What the progression rules report to analytics and to the notification service. The rules call
// these functions only; this file alone decides where the reports go, so the services can be
// swapped or faked without touching any rule.
//
// Until the shell's analytics and notification facades are in place, each report goes to a
// replaceable handler (tests install recorders; an unset handler drops the report).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/DateTime.h"

namespace Pellmora::ProgressionEvents {

// "player_lvup" with the new level.
void SendPlayerLvUpEvent(int32_t lv);
// "minion_lvup" / "equip_lvup" with "lv={0};id={1}".
void SendMinionLvUpEvent(int32_t lv, uint64_t id);
void SendEquipLvUpEvent(int32_t lv, uint64_t id);
// Progression events of the quest position ("3-12").
void SendProgressStartEvent(const std::string& zoneStageName);
void SendProgressCompleteEvent(const std::string& zoneStageName);
// The social zone-complete event.
void SendZoneCompleteEvent(const std::string& zoneStageName);

// The one fixed-date notification of the progression rules: replaces any earlier one.
void ScheduleFixedDateNotification(const std::string& title, const std::string& message, engine::DateTime fireDate);

struct Handlers {
    std::function<void(int32_t)> playerLvUp;
    std::function<void(int32_t, uint64_t)> minionLvUp;
    std::function<void(int32_t, uint64_t)> equipLvUp;
    std::function<void(const std::string&)> progressStart;
    std::function<void(const std::string&)> progressComplete;
    std::function<void(const std::string&)> zoneComplete;
    std::function<void(const std::string&, const std::string&, engine::DateTime)> fixedDateNotification;
};
Handlers& CurrentHandlers();

}  // namespace Pellmora::ProgressionEvents
