#pragma once
// A developer component: starts the KPI analytics service when its object is made.
#include "engine/core/Component.h"

namespace Pellmora {

class KPITestBehaviour : public engine::Clonable<KPITestBehaviour> {
protected:
    void Awake() override;
};

}  // namespace Pellmora
