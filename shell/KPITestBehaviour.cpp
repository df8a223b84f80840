/*
 * Forwards Awake to the shared KPI service's Initialize and keeps no state.
 */
#include "shell/KPITestBehaviour.h"

#include "sdk/Services.h"

namespace Pellmora {

void KPITestBehaviour::Awake() { sdk::Kpi().Initialize(); }

}  // namespace Pellmora
