#pragma once
// Places a UI anchor over an object of the 3D scene once its scene starts, so that a tutorial
// binder can point at something in the world.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"

namespace Pellmora {

class TutorialAnchorCameraLooker : public engine::Component {
public:
    engine::Handle<engine::Object> baseTarget;
    engine::Vec2 offsetLocalPosition{};
    engine::Handle<engine::Camera> uiCamera;

    // Moves the anchor over the target now (what Start does).
    void Place();

protected:
    void Start() override { Place(); }
};

}  // namespace Pellmora
