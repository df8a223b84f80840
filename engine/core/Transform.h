#pragma once
// Position, rotation and scale of an object relative to its parent. The hierarchy itself
// (parent and children) lives on Object; the transform reads it to compose world values.
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about the local axes by Euler angles in degrees.
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    // When this transform, its object's parent or its object's components last changed, on a
    // clock shared by every transform (a later change has a larger stamp). Caches of world
    // positions compare the stamps up the hierarchy with the clock when they were filled.
    uint64_t Stamp() const { return stamp_; }
    void Touch() { stamp_ = ++clock_; }
    static uint64_t Clock() { return clock_; }
    static uint64_t Tick() { return ++clock_; }

private:
    // World position, rotation and scale, kept until this transform's stamp or the parent's
    // kept values change (a moved bone deep in a model is not worked out from the root again
    // for every read).
    struct World {
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
        uint64_t stamp = 0;          // this transform's stamp when worked out
        uint64_t parentVersion = 0;  // the parent's version then (0: no parent)
        uint64_t version = 0;        // 0: never worked out
        uint64_t checkedAt = 0;      // the clock when last found current: nothing since changed
    };
    const World& WorldState() const;

    Object* owner_;
    uint64_t stamp_ = ++clock_;
    static inline uint64_t clock_ = 0;
    static inline uint64_t worldVersions_ = 0;
    mutable World world_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
