#pragma once
// A set of cards that shows one or ten drawn items: filled by SetData, played by its clip when
// shown, hidden when the player has looked.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "shop/domain/GachaResult.h"
#include "shop/presentation/GachaAnimationItemIcon.h"
#include "shop/presentation/GachaAnimationItemName.h"

namespace Pellmora::Shop::Presentation {

class GachaAnimationBase : public engine::Component {
public:
    // Set in the scene: plays when the object is activated and stops by itself.
    engine::Handle<engine::Animation> animation;
    engine::Handle<GachaAnimationItemName> itemName;
    engine::Handle<GachaAnimationItemStar> itemStar;

    // Completes on the first frame the cards' clip is no longer playing.
    engine::task::Task<void> ShowAndPlayAsync(engine::task::CancellationToken token);
    void Hide();

protected:
    void SetNameAndStars(const Domain::GachaResult& result);
};

class EquipGachaAnimation : public GachaAnimationBase {
public:
    std::vector<engine::Handle<EquipGachaAnimationItemIcon>> equipGachaAnimationIcons;

    // The first card, the name and the stars.
    void SetData(const Domain::GachaResult& result);
    // Card i takes result i; name and stars stay as they are.
    void SetData(const std::vector<Domain::GachaResult>& results);
};

class MinionGachaAnimation : public GachaAnimationBase {
public:
    std::vector<engine::Handle<MinionGachaAnimationItemIcon>> minionGachaAnimationIcons;

    void SetData(const Domain::GachaResult& result);
    void SetData(const std::vector<Domain::GachaResult>& results);
};

}  // namespace Pellmora::Shop::Presentation
