/*
 * Keeps the light in the RenderService's list while it is enabled; registered_ remembers which
 * service it joined, so repeated enables or disables do nothing.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"

namespace engine {

Vec3 DirectionalLight::Direction() const { return GetTransform().Forward(); }

void DirectionalLight::OnEnable() {
    if (registered_) return;
    registered_ = &RenderService::Get();
    registered_->Add(this);
}

void DirectionalLight::OnDisable() {
    if (registered_) registered_->Remove(this);
    registered_ = nullptr;
}

}  // namespace engine
