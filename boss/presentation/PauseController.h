#pragma once
// Freezes a unit where it stands and brings it back: its bodies keep their speed and axis locks
// in a memento, its animators stop, its playing effects pause. Used by the sandbox's battle
// test; the game's own pause button works through the time scale instead.
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"

namespace Pellmora::Boss::Presentation {

class PauseController : public engine::Component {
public:
    struct RigidbodyMemento {
        engine::Vec3 Velocity;
        engine::Vec3 AngularVelocity;
        engine::RigidbodyConstraints Constraints = engine::RigidbodyConstraints::None;
    };

    // Set in the template.
    std::vector<engine::Handle<engine::Rigidbody>> allRigidbodies;
    std::vector<engine::Handle<engine::Animator>> allAnimator;
    std::vector<engine::Handle<engine::ParticleSystem>> allParticleSystems;

    // A second Pause before a Resume changes nothing, so the first memento is what comes back.
    void Pause();
    // Only after a Pause; an unmatched Resume is ignored.
    void Resume();
    void Reset() {}
    bool IsPaused() const { return paused_; }

private:
    std::map<engine::Rigidbody*, RigidbodyMemento> rigidbodyMementos;
    std::vector<engine::Handle<engine::ParticleSystem>> pauseParticleSystems;
    bool paused_ = false;
};

}  // namespace Pellmora::Boss::Presentation
