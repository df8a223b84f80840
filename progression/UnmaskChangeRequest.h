#pragma once
// Broker message: the cut-out mask whose hole should let touches through the dimmed layer.
#include "engine/core/Handle.h"
#include "engine/ui/CutoutMask.h"

namespace Pellmora {

struct UnmaskChangeRequest {
    engine::Handle<engine::CutoutMask> TargetUnmask;
};

}  // namespace Pellmora
