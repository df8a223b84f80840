#pragma once
// The scene's sun: meshes are flat-shaded by how squarely each face turns towards it. It
// shines along its object's forward axis.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class RenderService;

class DirectionalLight : public Clonable<DirectionalLight> {
public:
    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight& o)
        : Clonable<DirectionalLight>(o), color(o.color), intensity(o.intensity), ambient(o.ambient) {}

    Color color = Color::White();
    float intensity = 1;
    // Light that reaches faces turned away from the sun, 0..1.
    float ambient = 0.45f;

    Vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    RenderService* registered_ = nullptr;
};

}  // namespace engine
