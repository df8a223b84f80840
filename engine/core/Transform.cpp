#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 pos) {
    Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
    Touch();
}

Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = p ? (p->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 inv{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
    return Vec3::Scale(inv, Rotation().Inverse() * (world - Position()));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - Position();
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

}  // namespace engine
