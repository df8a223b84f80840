#pragma once
// Navigation on a flat ground plane. The walkable area is the plane y = NavMesh height, inside
// optional bounds; agents walk straight to their destination (there are no obstacles to path
// around and no avoidance between agents), accelerating and braking, so that every run with the
// same inputs moves the same. Agents move in Phase::Update, after the components' Update and
// the resumed tasks (handler order 1000), by the frame's scaled delta time.
#include <optional>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {

namespace NavMesh {
// The ground plane's height (0 unless set).
float Height();
void SetHeight(float y);
// Limits the walkable area to the rectangle read on the ground: x from xz.x to xz.XMax(), z from
// xz.y to xz.YMax(). Without bounds the whole plane is walkable.
void SetBounds(Rect xz);
void ClearBounds();
// Whether a point's ground projection is walkable.
bool Contains(Vec3 p);
// The nearest walkable point on the plane within maxDistance of p, if any.
bool SamplePosition(Vec3 p, Vec3& hit, float maxDistance);
}  // namespace NavMesh

class NavMeshAgent : public Clonable<NavMeshAgent> {
public:
    float speed = 3.5f;          // units per second
    float angularSpeed = 120.f;  // degrees per second
    float acceleration = 8.f;    // units per second squared, also used for braking
    float stoppingDistance = 0.f;
    bool autoBraking = true;     // slow down to arrive rather than overshoot
    bool updatePosition = true;
    bool updateRotation = true;
    float baseOffset = 0.f;      // height of the object above the ground
    float radius = 0.5f;
    float height = 2.f;

    // Sets the goal; false (and nothing changes) when the agent is off the mesh or the point has
    // no walkable point near it.
    bool SetDestination(Vec3 target);
    Vec3 Destination() const;
    bool HasPath() const { return hasPath_; }
    bool PathPending() const { return false; }
    void ResetPath();

    bool IsStopped() const { return stopped_; }
    // Stopped agents brake to a halt and keep their path.
    void SetIsStopped(bool stopped) { stopped_ = stopped; }

    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 v) { velocity_ = {v.x, 0, v.z}; }
    // Ground distance left to the destination; 0 without a path.
    float RemainingDistance() const;
    bool IsOnNavMesh() const;
    // Moves the agent at once, dropping its path; false when the point is off the mesh.
    bool Warp(Vec3 position);
    Vec3 NextPosition() const { return position_; }

    // One movement step of dt seconds (the engine calls it every frame).
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SyncFromTransform();
    Vec3 position_{};  // on the ground
    Vec3 destination_{};
    Vec3 velocity_{};
    bool hasPath_ = false;
    bool stopped_ = false;
    bool placed_ = false;
};

}  // namespace engine
