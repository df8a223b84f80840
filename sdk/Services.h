#pragma once
// Where the game finds its services: one set per engine. A slot that nobody filled gets the
// desktop stand-in on first use; tests put fakes in first (see FakeServices.h). Code that
// subscribes to a service's events (the ad facade's start-up hook) must run after the
// replacement, since it holds on to the service it found.
#include <memory>

#include "engine/core/Engine.h"
#include "sdk/IAdService.h"
#include "sdk/IAttribution.h"
#include "sdk/IHaptics.h"
#include "sdk/IKpiAnalytics.h"
#include "sdk/INotificationPlatform.h"
#include "sdk/ISocial.h"

namespace sdk {

struct ServiceSet : engine::Service {
    std::shared_ptr<IAdService> ads;
    std::shared_ptr<IKpiAnalytics> kpi;
    std::shared_ptr<ISecondAnalytics> secondAnalytics;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<ISocial> social;
    std::shared_ptr<INotificationPlatform> notifications;
    std::shared_ptr<IHaptics> haptics;
};

// The current engine's set.
ServiceSet& Services();

IAdService& Ads();
IKpiAnalytics& Kpi();
ISecondAnalytics& SecondAnalytics();
IAttribution& Attribution();
ISocial& Social();
INotificationPlatform& Notifications();
IHaptics& Haptics();

}  // namespace sdk
