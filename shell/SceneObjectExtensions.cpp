/*
 * Pushes a layer through an object's whole subtree, parent first, and switches a component's
 * object on or off; a null argument is ignored.
 */
#include "shell/SceneObjectExtensions.h"

namespace Pellmora::SceneObjectExtensions {

void SetLayer(engine::Object* sceneObject, int layer) {
    if (!sceneObject) return;
    sceneObject->SetLayer(layer);
    for (engine::Object* child : sceneObject->Children()) SetLayer(child, layer);
}

void SetLayerRecursive(engine::Object* sceneObject, int layer) {
    if (!sceneObject) return;
    sceneObject->SetLayer(layer);
    for (int i = 0; i < sceneObject->ChildCount(); ++i) SetLayerRecursive(sceneObject->GetChild(i), layer);
}

void SetActiveSafe(engine::Component* component, bool value) {
    // The flag belongs to the object, so its other components are affected too.
    if (!component || !component->IsAlive() || component->IsDestroyRequested()) return;
    component->GetObject().SetActive(value);
}

}  // namespace Pellmora::SceneObjectExtensions
