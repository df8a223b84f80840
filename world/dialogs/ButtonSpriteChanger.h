#pragma once
// Shows one picture on a button while it can be pressed and another while it cannot,
// following the button's interactable flag from frame to frame. It sits with the world's
// dialogs, below edit mode, since both use it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World::TowerDefense::UI {

class ButtonSpriteChanger : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> image;
    engine::SpriteRef enableSprite, disableSprite;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool enabled);
    bool shownEnabled_ = false;
};

}  // namespace Pellmora::World::TowerDefense::UI
