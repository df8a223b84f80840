#pragma once
// Physics queries and contact events. Every fixed step (Phase::Physics) the world moves the
// rigid bodies, then finds the overlapping pairs (a pair needs a rigid body on at least one
// side) and reports enter, stay and exit: to trigger handlers when either collider is a
// trigger, to collision handlers otherwise. Handlers are the PhysicsEventReceiver components of
// each collider's object and of its rigid body's object; PhysicsEventRelay turns them into
// engine events. Queries report colliders in the order they were first enabled, so results
// never depend on memory addresses.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Ray.h"

namespace engine {

class Object;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Rigidbody* rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if any
    Object* gameObject = nullptr;    // its object
    Vec3 relativeVelocity;
    Vec3 contactPoint;
};

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Mix into a component to hear the contacts of its object.
class PhysicsEventReceiver {
public:
    virtual ~PhysicsEventReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// The contacts of its object as engine events, for code that prefers subscribing.
class PhysicsEventRelay : public Component, public PhysicsEventReceiver {
public:
    Event<Collider&> onTriggerEnter, onTriggerStay, onTriggerExit;
    Event<const Collision&> onCollisionEnter, onCollisionStay, onCollisionExit;

    void OnTriggerEnter(Collider& c) override { onTriggerEnter.Emit(c); }
    void OnTriggerStay(Collider& c) override { onTriggerStay.Emit(c); }
    void OnTriggerExit(Collider& c) override { onTriggerExit.Emit(c); }
    void OnCollisionEnter(const Collision& c) override { onCollisionEnter.Emit(c); }
    void OnCollisionStay(const Collision& c) override { onCollisionStay.Emit(c); }
    void OnCollisionExit(const Collision& c) override { onCollisionExit.Emit(c); }
};

namespace Physics {

inline constexpr int AllLayers = -1;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Whether queries see triggers when asked with UseGlobal (they do unless turned off).
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

// Colliders on the layers of layerMask that overlap the sphere, written into results in
// registration order; returns how many were written (at most results.size()).
int OverlapSphereNonAlloc(Vec3 position, float radius, std::span<Collider*> results, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(Vec3 position, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The nearest collider on layerMask hit by the ray within maxDistance (ties: registration order).
// A collider that contains the ray's origin is not hit.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Whether two colliders' shapes overlap now.
bool Overlaps(const Collider& a, const Collider& b);

// Runs one fixed step by hand (the engine does this in Phase::Physics).
void Simulate(float dt);

}  // namespace Physics

}  // namespace engine
