#pragma once
// Builds the shop scene ("Shop", opened over the world) in code: the shop screen, its dialogs,
// the draw animations and the controller that ties them together.
#include "engine/core/Engine.h"

namespace Pellmora::Shop::Application {

class ShopScene;

// Builds the scene's objects into the scene being loaded; returns its controller.
ShopScene* BuildShopScene();
void RegisterShopScene(engine::Engine& engine);

}  // namespace Pellmora::Shop::Application
