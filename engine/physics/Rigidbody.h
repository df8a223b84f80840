#pragma once
// A rigid body moved by its velocity at every fixed step. Bodies are kinematic in the sense that
// nothing pushes them: contacts are reported as events but never resolved, and there is no
// gravity, so runs stay deterministic. Axis locks freeze position and rotation axes (world axes).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

// Flag values as the game's data uses them.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int32_t(a) | int32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int32_t(set) & int32_t(flag)) == int32_t(flag);
}

class Rigidbody : public Clonable<Rigidbody> {
public:
    // When kinematic, velocity is ignored and only MovePosition / MoveRotation move the body.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    // Radians per second about world axes.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 w);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints c) { constraints = c; }

    Vec3 Position() const;
    Quat Rotation() const;
    // Moves the body at the next fixed step (at once when called inside one).
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    // A sleeping body keeps still until woken (setting a velocity wakes it).
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    // One fixed step of dt seconds; the physics world calls it.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsWorld;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    bool sleeping_ = false;
    uint64_t id_ = 0;
};

}  // namespace engine
