#pragma once
// Frames the battlefield between the world HUD's top and bottom bars: the battle camera draws
// into the part of the screen the bars leave free, posed so that the goal sits just above the
// bottom bar and the lanes' entry just under the top one, and the spawn line is placed again
// beyond the top of that view (so attackers walk into sight below the header, not under it).
// It follows the screen's size and safe area; the strips under the bars show the meadow.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace Pellmora::World {

class BattlefieldFraming : public engine::Component {
public:
    // Set by the scene.
    engine::Handle<engine::Camera> camera;
    engine::Handle<TowerDefense::Presentation::TowerDefenseView> view;
    // The HUD bars, in screen pixels, measured inside the safe area.
    float topBarHeight = 0;
    float bottomBarHeight = 0;
    // What must be in view, along the field: from just behind the goal to just beyond the
    // first line of stones, and across: the half width of the lanes at widthZ.
    float nearZ = -3.8f;
    float farZ = 16.5f;
    float widthZ = 1.5f;
    float halfWidth = 4.8f;
    float groundY = 0.5f;
    // The camera looks down at this angle (degrees), with this vertical field of view.
    float pitch = 60;
    float fieldOfView = 50;

    // Poses the camera for the screen as it is now and places the spawn line again.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Rect applied_{};
    engine::Vec2 appliedScreen_{};
};

// Frames camera (and view's spawn line) between bars of these heights, with a plain backdrop
// under them.
BattlefieldFraming* AddBattlefieldFraming(engine::Camera& camera, TowerDefense::Presentation::TowerDefenseView* view,
                                          float topBarHeight, float bottomBarHeight);

}  // namespace Pellmora::World
