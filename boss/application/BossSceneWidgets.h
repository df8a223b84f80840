#pragma once
// Small moving parts of the boss scene, posed from the one-state animators that time them
// (the engine's clips carry no curves): the camera's fly-in, the opening banner, the time-up
// sign, the result panels' pop-in and a slow spin for the winners' rays.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/ui/Canvas.h"

namespace Pellmora::Boss::Application {

// Flies the camera from one view to another over the animator's state; once the animator is
// switched off the camera stands at the second view.
class CameraRail : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Vec3 fromPosition, fromLookAt;
    engine::Vec3 toPosition, toLookAt;

    void Pose(float t);

protected:
    void LateUpdate() override;

private:
    bool arrived_ = false;
};

// Grows a UI element in, holds it and fades it out over the animator's state.
class BannerPose : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::CanvasGroup> group;
    float inUntil = 0.15f;   // of the state's normalised time
    float outFrom = 0.85f;
    float startScale = 2.2f;
    bool hideAtEnd = true;

protected:
    void LateUpdate() override;
};

// Pops a panel in whenever it is shown.
class PopIn : public engine::Component {
public:
    float seconds = 0.3f;

protected:
    void OnEnable() override;
};

// Turns a UI element slowly round.
class Spin : public engine::Component {
public:
    float degreesPerSecond = 25;

protected:
    void Update() override;
};

}  // namespace Pellmora::Boss::Application
