#pragma once
// Developers' keyboard for one model: each key plays one of its animations or effects (H the
// victory, I idle, C spell, R run, A/B/S attacks, D/E deaths); ModelTest moves the
// controllers' target points about.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/ApplyBossScale.h"
#include "shell/EffectPlayer.h"
#include "shell/ModelAnimator.h"

namespace Pellmora::Boss::Sandbox {

class ModelTestController : public engine::Component {
public:
    engine::Vec3 targetPos{};
    engine::Handle<Presentation::EffectPlayer> target;  // not read

    void SetDestination(engine::Vec3 point) { targetPos = point; }
    // Takes control away for the current animation's length (nothing starts it).
    engine::task::Task<void> HoldControl(engine::task::CancellationToken token);
    void OnAnimationEvent() {}
    bool HasControl() const { return _hasControl; }
    int64_t CurrentFrame() const { return currentFrame; }

    // Whether an object name, read as an id, names a boss; a name that is not a number does not.
    static bool NameIsBoss(const std::string& name);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override { ++currentFrame; }
    void OnDestroy() override { disposables_.Dispose(); }

private:
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<ModelAnimator> _modelAnimator;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<Presentation::EffectPlayer> _effectPlayer;
    engine::Handle<Presentation::ApplyBossScale> _bossScale;
    engine::Handle<Infrastructure::AnimationEventTrigger> animationEventTrigger;
    bool _hasControl = true;
    int64_t currentFrame = 1;
    engine::rx::CompositeDisposable disposables_;
};

class ModelTest : public engine::Component {
public:
    std::vector<engine::Handle<ModelTestController>> controllers;

protected:
    void Start() override;

private:
    engine::task::Task<void> Wander(engine::task::CancellationToken token);
};

}  // namespace Pellmora::Boss::Sandbox
