/*
 * Moves a body by its velocities or by requested poses, writing straight to its transform. Setters
 * and Move calls store state that Step later consumes: pending poses first, then, for awake
 * non-kinematic bodies, constraint masking and integration.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// FreezePosition is 14 = 2 | 4 | 8, so it passes all three tests and zeroes the whole vector.
Vec3 MaskPosition(Vec3 v, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}
Vec3 MaskRotation(Vec3 w, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}
}  // namespace

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    // A zero velocity leaves a sleeping body asleep.
    if (v.SqrLength() > 0) sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (w.SqrLength() > 0) sleeping_ = false;
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::MovePosition(Vec3 p) {
    // Outside a fixed step the target waits for Step, and a later call overwrites it.
    if (Engine::HasCurrent() && Engine::Current().Time().inFixedStep) GetTransform().SetPosition(p);
    else movePosition_ = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (Engine::HasCurrent() && Engine::Current().Time().inFixedStep) GetTransform().SetRotation(q);
    else moveRotation_ = q;
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = {};
    angularVelocity_ = {};
}

void Rigidbody::Step(float dt) {
    Transform& t = GetTransform();
    // Applied before the early return, so kinematic and sleeping bodies still follow Move
    // requests.
    if (movePosition_) { t.SetPosition(*movePosition_); movePosition_.reset(); }
    if (moveRotation_) { t.SetRotation(*moveRotation_); moveRotation_.reset(); }
    if (isKinematic || sleeping_) return;
    // A locked axis neither moves nor keeps a speed along it.
    velocity_ = MaskPosition(velocity_, constraints);
    angularVelocity_ = MaskRotation(angularVelocity_, constraints);
    if (velocity_.SqrLength() > 0) t.SetPosition(t.Position() + velocity_ * dt);
    float w = angularVelocity_.Length();
    // The threshold avoids dividing by zero when normalising the axis. At pi radians per second
    // and dt 0.02 the turn is 3.6 degrees; multiplying on the left turns about world axes.
    if (w > 1e-9f) t.SetRotation(Quat::AngleAxis(w * dt * math::Rad2Deg, angularVelocity_ / w) * t.Rotation());
}

}  // namespace engine
