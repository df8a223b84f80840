/*
 * Two card components, one for equipment and one for minions, turn a draw result into a rank glow
 * and an icon, skipping scene references that are not set.
 */
#pragma once
// One card of a draw: the item's icon and the rank's glow behind it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "shell/CharacterIcon.h"
#include "shell/CommonIcon.h"
#include "shop/domain/GachaResult.h"
#include "shop/presentation/GachaAnimationItemName.h"

namespace Pellmora::Shop::Presentation {

class EquipGachaAnimationItemIcon : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Object> rank1To3Particle, rank4Particle, rank5Particle;
    engine::Handle<CommonIcon> commonIcon;

    void SetData(const Domain::GachaResult& result) {
        // All three glows are set on each call, so a reused card loses its previous one: rank 4
        // leaves only rank4Particle on, and a rank outside 1 to 5 turns all three off.
        ShowForRank(rank1To3Particle.Get(), rank4Particle.Get(), rank5Particle.Get(), result.Rank());
        if (CommonIcon* icon = commonIcon.Get()) icon->Init(result.Id(), result.Rank(), int32_t{1});
    }
};

class MinionGachaAnimationItemIcon : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Object> rank1To3Particle, rank4Particle, rank5Particle;
    engine::Handle<CharacterIcon> characterIcon;

    void SetData(const Domain::GachaResult& result) {
        ShowForRank(rank1To3Particle.Get(), rank4Particle.Get(), rank5Particle.Get(), result.Rank());
        if (CharacterIcon* icon = characterIcon.Get()) icon->Init(result.Id(), result.Rank());
    }
};

}  // namespace Pellmora::Shop::Presentation
