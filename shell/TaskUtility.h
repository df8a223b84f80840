#pragma once
// Helpers on cancellation sources.
#include <optional>

#include "engine/task/CancellationToken.h"

namespace Pellmora::TaskUtility {

// Cancels, then disposes, the source when there is one.
inline void CancelAndDispose(engine::task::CancellationTokenSource* source) {
    if (!source) return;
    source->Cancel();
    source->Dispose();
}
inline void CancelAndDispose(std::optional<engine::task::CancellationTokenSource>& source) {
    if (source) CancelAndDispose(&*source);
}

}  // namespace Pellmora::TaskUtility
