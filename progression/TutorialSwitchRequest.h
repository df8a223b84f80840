#pragma once
// Broker message: the tutorial step that has just become next (None when the tutorial ended).
#include "data/TutorialId.h"

namespace Pellmora {

struct TutorialSwitchRequest {
    TutorialId tutorialId = TutorialId::None;
};

}  // namespace Pellmora
