#pragma once
// How long a header counter lets a change wait for the burst that announces it: asked every
// frame whether something waits to be shown, it says when the wait is over, at the latest
// BurstArrivalTimeoutSeconds (unscaled) after it first saw the change.
#include "engine/time/Time.h"
#include "progression/HeaderSignal.h"

namespace Pellmora::Header {

class HeaderDeadline {
public:
    // True once, when a change that has waited the whole time is to be shown now.
    bool Due(bool waiting) {
        if (!waiting) {
            deadline_ = -1;
            return false;
        }
        const double now = engine::Time::UnscaledTime();
        if (deadline_ < 0) {
            deadline_ = now + BurstArrivalTimeoutSeconds;
            return false;
        }
        if (now < deadline_) return false;
        deadline_ = -1;
        return true;
    }

private:
    double deadline_ = -1;  // negative: nothing waits
};

}  // namespace Pellmora::Header
