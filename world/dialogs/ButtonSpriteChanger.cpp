/*
 * Start applies a sprite once, then Update polls the button and reapplies only on a change.
 */
#include "world/dialogs/ButtonSpriteChanger.h"

namespace Pellmora::World::TowerDefense::UI {

void ButtonSpriteChanger::Start() {
    // Unconditional, because shownEnabled_ starts false and Update would skip a button that begins
    // disabled.
    if (const engine::Button* b = button.Get()) Apply(b->Interactable());
}

void ButtonSpriteChanger::Update() {
    const engine::Button* b = button.Get();
    if (b && b->Interactable() != shownEnabled_) Apply(b->Interactable());
}

void ButtonSpriteChanger::Apply(bool enabled) {
    shownEnabled_ = enabled;
    if (engine::Image* i = image.Get()) i->SetSprite(enabled ? enableSprite : disableSprite);
}

}  // namespace Pellmora::World::TowerDefense::UI
