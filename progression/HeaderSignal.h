#pragma once
// Broker message to one header counter: fly particles from a world position (where the gain
// was shown) and then show the change.
#include <cstdint>

#include "engine/math/Vec.h"

namespace Pellmora::Header {

struct HeaderSignal {
    enum class SignalType : int32_t { PlayerLevel = 1, Stamina = 2, Emerald = 3, Coin = 4, CharacterExp = 5 };

    HeaderSignal(SignalType type, engine::Vec3 particlePos, int32_t particleNum = -1)
        : Type(type), ParticlePos(particlePos), ParticleNum(particleNum) {}

    const SignalType Type;
    const engine::Vec3 ParticlePos;
    // Particles per burst; only the stamina counter applies it.
    const int32_t ParticleNum;
};

}  // namespace Pellmora::Header
