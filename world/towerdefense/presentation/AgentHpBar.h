#pragma once
// The attackers' hit-point bars: the battle kit's head bar (HeadUI), one per attacker, drawn on
// a canvas of their own under the HUD and placed each frame just over the attacker's head as the
// battle camera sees it. The layer makes the bars; each attacker keeps its own for its lives.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "shell/HeadUI.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AgentHpBarLayer : public engine::Component {
public:
    // Under edit mode's canvas and the HUD's, over the field.
    static constexpr int SortingOrder = 4;

    // Set by the scene.
    engine::Handle<engine::Camera> worldCamera;
    engine::Handle<engine::Canvas> canvas;
    engine::TemplateRef barTemplate;
    // Screen pixels from the head point to the bar's centre.
    engine::Vec2 positionOffset{0, 8};

    // A new bar under this layer following target, hidden until its owner shows it; null
    // without a template.
    Boss::Presentation::HeadUI* Create(engine::Transform& target);
    engine::Camera* WorldCamera() const { return worldCamera.Get(); }
};

// Builds the layer's canvas into the scene being built, its bars seen through camera.
AgentHpBarLayer* BuildAgentHpBarLayer(engine::Camera& camera);

// The point over a model's head (its highest point, straight above its origin), as a child of
// model, for a head bar to follow.
engine::Transform* AddHeadPoint(engine::Object& model);

}  // namespace Pellmora::World::TowerDefense::Presentation
