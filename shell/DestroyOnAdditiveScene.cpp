/*
 * Destroys its object in Awake when more than one scene is loaded.
 */
#include "shell/DestroyOnAdditiveScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Pellmora {

void DestroyOnAdditiveScene::Awake() {
    if (engine::Engine::Current().LoadedScenes().size() > 1) engine::Destroy(&GetObject());
}

}  // namespace Pellmora
