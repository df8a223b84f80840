/*
 * Reports one completed stage to the social service as two app events, sent one after the other
 * with the same stage name.
 */
#include "shell/SocialEventSender.h"

#include "sdk/Services.h"

namespace Pellmora::SocialEventSender {

void SendZoneCompleteEvent(const std::string& zoneStageName) {
    // The explicit int32_t and std::string fix the type each value is built from.
    sdk::Social().LogAppEvent("fb_mobile_level_achieved", {{"fb_level", zoneStageName},
                                                           {"fb_success", int32_t{1}},
                                                           {"fb_description", std::string("Best progress completed")}});
    sdk::Social().LogAppEvent("progress_complete", {{"progress", zoneStageName}});
}

}  // namespace Pellmora::SocialEventSender
