#pragma once
// The social network's app events.
#include <string>

namespace Pellmora::SocialEventSender {

// "fb_mobile_level_achieved" (fb_level, fb_success 1, fb_description) then
// "progress_complete" (progress), both with zoneStageName ("3-5").
void SendZoneCompleteEvent(const std::string& zoneStageName);

}  // namespace Pellmora::SocialEventSender
