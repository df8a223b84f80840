#pragma once
// The broker message of the achievement screens: a claim, a chest claim, a jump, item particles
// to attract, or a reset of the weekly or daily achievements.
#include <cstdint>

#include "engine/math/Vec.h"

namespace Pellmora {

enum class AchievementJumpTarget : int32_t {
    None = 0,
    OfflineEarning = 1,
    BossConfirm = 2,
    SpecialOffer = 3,
    HeroEnhance = 4,
    MinionEdit = 5,
    MinionMerge = 6,
    EquipMerge = 7,
    Shop = 8,
};

struct AchievementSignal {
    enum class SignalType : int32_t { Claim = 1, RewardClaim = 2, Jump = 3, ItemAttract = 4, UpdateTime = 5 };

    explicit AchievementSignal(SignalType type) : Type(type) {}
    AchievementSignal(SignalType type, uint64_t id) : Type(type), Id(id) {}
    AchievementSignal(SignalType type, engine::Vec3 particlePos) : Type(type), ParticlePos(particlePos) {}

    SignalType Type;
    uint64_t Id = 0;             // chest id (RewardClaim) or achievement id (Jump)
    engine::Vec3 ParticlePos{};  // where the item particles start (ItemAttract)
};

}  // namespace Pellmora
