#pragma once
// A button whose picture follows whether it can be pressed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora {

class ButtonInteractiveSpriteSwitchBehaviour : public engine::Clonable<ButtonInteractiveSpriteSwitchBehaviour> {
public:
    ButtonInteractiveSpriteSwitchBehaviour() = default;
    ButtonInteractiveSpriteSwitchBehaviour(const ButtonInteractiveSpriteSwitchBehaviour& o)
        : Clonable(o), InteractiveTrueSprite(o.InteractiveTrueSprite), InteractiveFalseSprite(o.InteractiveFalseSprite) {}

    // Set in the scene.
    engine::SpriteRef InteractiveTrueSprite;
    engine::SpriteRef InteractiveFalseSprite;

protected:
    // Takes the button and image of its own object and, with both, shows the sprite of the
    // interactable flag now and after every change, for as long as the object lives.
    void Awake() override;

private:
    engine::Handle<engine::Button> _button;
    engine::Handle<engine::Image> _buttonImage;
};

}  // namespace Pellmora
