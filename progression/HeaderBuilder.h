#pragma once
// Builds the header strip (player level with its bar, coins, emeralds, character experience,
// stamina) across the top of a screen's canvas, each counter with its particle burst.
#include "engine/core/Object.h"
#include "progression/HeaderUI.h"

namespace Pellmora::Header {

inline constexpr float HeaderHeight = 86;

// autoUpdate: counters show every rise at once (for screens that publish no signals).
HeaderUI* BuildHeader(engine::Object* parent, bool autoUpdate);

}  // namespace Pellmora::Header
