#pragma once
// One slot of the boss HUD: a player unit's icon with its hit-point and skill bars. A unit that
// falls turns its icon gray for the rest of the battle.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/CharacterIcon.h"

namespace Pellmora::Boss::Presentation {

class CharacterView : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Slider> hp;
    engine::Handle<engine::Slider> sp;
    engine::Handle<CharacterIcon> characterIcon;
    engine::Handle<engine::Image> iconImage;
    // The tint a fallen unit's icon takes.
    engine::Color grayOut{0.35f, 0.35f, 0.38f, 1};

    float HpValue() const;
    float SpValue() const;
    void SetHp(float value);
    void SetSp(float value);
    void SetIcon(uint64_t id, int32_t rank);
    void SetGrayOut();
    bool IsGrayOut() const { return grayedOut_; }

protected:
    void Awake() override;

private:
    bool grayedOut_ = false;
};

}  // namespace Pellmora::Boss::Presentation
