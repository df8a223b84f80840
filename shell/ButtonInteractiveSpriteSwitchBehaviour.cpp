/*
 * Watches the button's interactable flag and gives the image the matching sprite.
 */
#include "shell/ButtonInteractiveSpriteSwitchBehaviour.h"

#include "engine/rx/FrameStreams.h"

namespace Pellmora {

void ButtonInteractiveSpriteSwitchBehaviour::Awake() {
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    if (!_button || !_buttonImage) return;
    // The selector holds a handle, so a destroyed button reads as not interactable instead of
    // being dereferenced. AddTo ends the subscription with this component, whose pointer the
    // subscriber captures.
    engine::Handle<engine::Button> button = _button;
    engine::rx::EveryValueChanged<bool>([button] {
        engine::Button* b = button.Get();
        return b && b->Interactable();
    })
        .Subscribe([this](bool interactable) {
            if (engine::Image* image = _buttonImage.Get())
                image->SetSprite(interactable ? InteractiveTrueSprite : InteractiveFalseSprite);
        })
        .AddTo(*this);
}

}  // namespace Pellmora
