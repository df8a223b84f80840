/*
 * Composes world position, rotation and scale from local values up the hierarchy, and turns world
 * values back into local ones for the setters. Reads go through WorldState, which caches its
 * result; setters end in Touch, which moves the shared clock and so makes every cache check itself
 * again.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

const Transform::World& Transform::WorldState() const {
    World& w = world_;
    // No transform anywhere has changed since this one was last found current (every change
    // and every new parent moves the shared clock): no need to go up the hierarchy again.
    if (w.checkedAt == clock_ && w.version != 0) return w;
    w.checkedAt = clock_;
    Transform* p = Parent();
    if (!p) {
        if (w.version == 0 || w.stamp != stamp_ || w.parentVersion != 0) {
            w.position = localPosition_;
            w.rotation = localRotation_;
            w.scale = localScale_;
            w.stamp = stamp_;
            w.parentVersion = 0;
            w.version = ++worldVersions_;
        }
        return w;
    }
    // Brings the ancestors up to date first, so a change higher up shows as a new parent version.
    const World& pw = p->WorldState();
    if (w.version == 0 || w.stamp != stamp_ || w.parentVersion != pw.version) {
        w.position = pw.position + pw.rotation * Vec3::Scale(pw.scale, localPosition_);
        w.rotation = (pw.rotation * localRotation_).Normalized();
        w.scale = Vec3::Scale(pw.scale, localScale_);
        w.stamp = stamp_;
        w.parentVersion = pw.version;
        // Numbers come from one counter for all transforms, so a different parent's version cannot
        // match the remembered one by chance.
        w.version = ++worldVersions_;
    }
    return w;
}

Vec3 Transform::Position() const { return WorldState().position; }

void Transform::SetPosition(Vec3 pos) {
    Transform* p = Parent();
    // Undoes the parent's composition: with an unrotated parent at x 10 and scale 2, world x 12 is
    // stored as 1.
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
    Touch();
}

Quat Transform::Rotation() const { return WorldState().rotation; }

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = p ? (p->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const { return WorldState().scale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = WorldState();
    return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const World& w = WorldState();
    Vec3 s = w.scale;
    // An axis scaled to 0 cannot be inverted; its local coordinate becomes 0 instead of infinity.
    Vec3 inv{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
    return Vec3::Scale(inv, w.rotation.Inverse() * (world - w.position));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - Position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

}  // namespace engine
