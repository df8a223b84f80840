#pragma once
// Broker message to one header counter: fly particles from a world position (where the gain
// was shown) and then show the change.
#include <cstdint>
#include <optional>

#include "engine/math/Vec.h"

namespace Pellmora::Header {

// A counter shows a rise of its saved value at the latest this long after it saw it (unscaled
// seconds): a burst announced by a signal normally arrives well before; a gain that no screen
// announced, or whose particles were lost, is never left unshown.
inline constexpr double BurstArrivalTimeoutSeconds = 3;

struct HeaderSignal {
    enum class SignalType : int32_t { PlayerLevel = 1, Stamina = 2, Emerald = 3, Coin = 4, CharacterExp = 5 };

    HeaderSignal(SignalType type, engine::Vec3 particlePos, int32_t particleNum = -1)
        : Type(type), ParticlePos(particlePos), ParticleNum(particleNum) {}

    const SignalType Type;
    const engine::Vec3 ParticlePos;
    // Particles per burst; only the stamina counter applies it.
    const int32_t ParticleNum;
};

// The counter a granted resource flies to: coins, free emeralds, player and character
// experience; none for any other id.
inline std::optional<HeaderSignal::SignalType> SignalTypeForReward(uint64_t rewardId) {
    switch (rewardId) {
        case 1: return HeaderSignal::SignalType::Coin;
        case 2: return HeaderSignal::SignalType::Emerald;
        case 4: return HeaderSignal::SignalType::PlayerLevel;
        case 6: return HeaderSignal::SignalType::CharacterExp;
        default: return std::nullopt;
    }
}

}  // namespace Pellmora::Header
