#include "sdk/Services.h"

#include "sdk/DesktopAdService.h"
#include "sdk/DesktopAnalytics.h"
#include "sdk/DesktopHaptics.h"
#include "sdk/DesktopNotificationPlatform.h"

namespace sdk {
namespace {

// Creates only when the slot is empty, so an implementation put in earlier is kept. The slot owns
// the object: replacing it later can leave references returned here dangling.
template <class Impl, class Slot>
auto& Fill(Slot& slot) {
    if (!slot) slot = std::make_shared<Impl>();
    return *slot;
}

}  // namespace

ServiceSet& Services() { return engine::Engine::Current().GetService<ServiceSet>(); }

IAdService& Ads() { return Fill<DesktopAdService>(Services().ads); }
IKpiAnalytics& Kpi() { return Fill<DesktopKpiAnalytics>(Services().kpi); }
ISecondAnalytics& SecondAnalytics() { return Fill<DesktopSecondAnalytics>(Services().secondAnalytics); }
IAttribution& Attribution() { return Fill<DesktopAttribution>(Services().attribution); }
ISocial& Social() { return Fill<DesktopSocial>(Services().social); }
INotificationPlatform& Notifications() { return Fill<DesktopNotificationPlatform>(Services().notifications); }
IHaptics& Haptics() { return Fill<DesktopHaptics>(Services().haptics); }

}  // namespace sdk
