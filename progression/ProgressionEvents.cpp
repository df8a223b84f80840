/*
 * Forwards each report straight to the handler set for it, in the caller's own call, and drops it
 * when that handler is empty. All senders share the one Handlers object.
 */
#include "progression/ProgressionEvents.h"

namespace Pellmora::ProgressionEvents {

// Built on the first call and returned by reference, so assigning a member takes effect from the
// next report on.
Handlers& CurrentHandlers() {
    static Handlers handlers;
    return handlers;
}

void SendPlayerLvUpEvent(int32_t lv) {
    if (auto& h = CurrentHandlers().playerLvUp) h(lv);
}
void SendMinionLvUpEvent(int32_t lv, uint64_t id) {
    if (auto& h = CurrentHandlers().minionLvUp) h(lv, id);
}
void SendEquipLvUpEvent(int32_t lv, uint64_t id) {
    if (auto& h = CurrentHandlers().equipLvUp) h(lv, id);
}
void SendProgressStartEvent(const std::string& zoneStageName) {
    if (auto& h = CurrentHandlers().progressStart) h(zoneStageName);
}
void SendProgressCompleteEvent(const std::string& zoneStageName) {
    if (auto& h = CurrentHandlers().progressComplete) h(zoneStageName);
}
void SendZoneCompleteEvent(const std::string& zoneStageName) {
    if (auto& h = CurrentHandlers().zoneComplete) h(zoneStageName);
}
// Only passes the request on; replacing an earlier notification is up to the handler.
void ScheduleFixedDateNotification(const std::string& title, const std::string& message, engine::DateTime fireDate) {
    if (auto& h = CurrentHandlers().fixedDateNotification) h(title, message, fireDate);
}

}  // namespace Pellmora::ProgressionEvents
