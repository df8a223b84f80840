#pragma once
// Small helpers on scene objects and components.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Pellmora {

namespace SceneObjectExtensions {

// The layer of the object and of every descendant.
void SetLayer(engine::Object* sceneObject, int layer);
// The same, walking the transform tree.
void SetLayerRecursive(engine::Object* sceneObject, int layer);
// Sets the active flag of the component's object; nothing for none or a destroyed component.
void SetActiveSafe(engine::Component* component, bool value);
template <class T>
void SetActiveSafe(const engine::Handle<T>& component, bool value) {
    SetActiveSafe(static_cast<engine::Component*>(component.Get()), value);
}

}  // namespace SceneObjectExtensions

namespace EngineObjectExtensions {

// True for a reference whose object has been destroyed; false for a live one and for none.
template <class T>
bool IsDestroyed(const engine::Handle<T>& target) {
    return target.IsDestroyed();
}

}  // namespace EngineObjectExtensions
}  // namespace Pellmora
