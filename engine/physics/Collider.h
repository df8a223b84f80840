#pragma once
// Colliders: the shapes physics queries and contact events see. A collider belongs to its
// object (its owner) and uses the object's layer; it takes part while its object is active and
// the collider is enabled. Shapes follow the object's world transform (position, rotation and
// lossy scale) every time they are read.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Shape { Sphere, Capsule, Box };

    bool isTrigger = false;
    Vec3 center{};

    virtual Shape GetShape() const = 0;
    // The rigid body on this object or the nearest ancestor, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    // Centre of the shape in world space.
    Vec3 WorldCenter() const;
    // The point of the shape nearest to p (p itself when it is inside).
    Vec3 ClosestPoint(Vec3 p) const;
    // Order of first registration: queries report colliders in this order.
    uint64_t Id() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsWorld;
    uint64_t id_ = 0;
};

class SphereCollider : public Clonable<SphereCollider, Collider> {
public:
    float radius = 0.5f;
    Shape GetShape() const override { return Shape::Sphere; }
    float WorldRadius() const;
};

class CapsuleCollider : public Clonable<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z
    Shape GetShape() const override { return Shape::Capsule; }
    float WorldRadius() const;
    // The segment between the centres of the two caps, in world space.
    void WorldSegment(Vec3& a, Vec3& b) const;
};

class BoxCollider : public Clonable<BoxCollider, Collider> {
public:
    Vec3 size{1, 1, 1};
    Shape GetShape() const override { return Shape::Box; }
    Vec3 WorldHalfExtents() const;
    Quat WorldRotation() const;
};

}  // namespace engine
