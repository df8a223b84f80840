#pragma once
#include <cstdint>

namespace Pellmora::Boss::Domain {

// Sent on the message broker when the boss battle's time-up animation has played.
enum class BossSceneEvent : int32_t { TimeUpAnimationComplete = 0 };

}  // namespace Pellmora::Boss::Domain
