#pragma once
// The test components reach "everything of a kind in the scene": the active components of a
// type in every loaded scene and in the persistent one (where the agent pools keep their copies).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Pellmora::World::TowerDefense::Presentation::SceneQuery {

template <class T>
std::vector<T*> ActiveComponents() {
    std::vector<T*> out;
    engine::Engine& engine = engine::Engine::Current();
    std::vector<engine::Scene*> scenes = engine.LoadedScenes();
    scenes.push_back(&engine.PersistentScene());
    for (engine::Scene* scene : scenes)
        for (engine::Object* root : scene->RootObjects())
            for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
    return out;
}

}  // namespace Pellmora::World::TowerDefense::Presentation::SceneQuery
