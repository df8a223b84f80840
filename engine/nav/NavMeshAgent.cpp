/*
 * Moves agents in straight lines over a flat plane that all agents of one engine share. The
 * plane's height, its optional bounds and the agent list live in a per-engine service, whose first
 * use hooks the frame update. An agent joins the list when enabled, is given a goal clamped to the
 * bounds, and each frame turns the distance left into a wanted velocity, limits the change by its
 * acceleration, moves, and writes the result to its transform. The agent's own ground position is
 * the reference between frames, but a transform moved from outside overrides it while
 * updatePosition is on.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"

namespace engine {

namespace {

struct NavWorld : Service {
    float height = 0;
    std::optional<Rect> bounds;
    std::vector<Handle<NavMeshAgent>> agents;  // in the order they were enabled
    bool registered = false;

    // The first call in an engine hooks StepAll into its update phase. The flag keeps later calls
    // from adding a second handler, which would move the agents twice a frame.
    static NavWorld& Get() {
        Engine& e = Engine::Current();
        auto& w = e.GetService<NavWorld>();
        if (!w.registered) {
            w.registered = true;
            e.AddPhaseHandler(Phase::Update, [&w, &e] { w.StepAll(e.Time().deltaTime); }, 1000);
        }
        return w;
    }

    void StepAll(float dt) {
        // Agents enabled during the walk join at the end and wait for the next frame; the list
        // may grow meanwhile, so it is read by index. Nothing leaves it before the walk ends.
        const size_t count = agents.size();
        for (size_t i = 0; i < count; ++i)
            if (NavMeshAgent* a = agents[i].Get(); a && !a->IsDestroyRequested() && a->IsActiveAndEnabled()) a->Step(dt);
        // Drops entries whose agent no longer exists. Disabled agents keep theirs, as their
        // handles still resolve.
        agents.erase(std::remove_if(agents.begin(), agents.end(), [](auto& h) { return !h.Get(); }), agents.end());
    }

    bool Contains(Vec3 p) const {
        if (!bounds) return true;
        return p.x >= bounds->x && p.x <= bounds->XMax() && p.z >= bounds->y && p.z <= bounds->YMax();
    }
    // Puts the point on the plane first, then pulls x and z into the bounds. With x limited to
    // 0..10, a point at x = 12 moves to x = 10.
    Vec3 Clamp(Vec3 p) const {
        Vec3 q{p.x, height, p.z};
        if (bounds) {
            q.x = math::Clamp(q.x, bounds->x, bounds->XMax());
            q.z = math::Clamp(q.z, bounds->y, bounds->YMax());
        }
        return q;
    }
};

// Height is left out, so baseOffset or a raised goal does not count as distance to walk.
float GroundDistance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

namespace NavMesh {
float Height() { return NavWorld::Get().height; }
void SetHeight(float y) { NavWorld::Get().height = y; }
void SetBounds(Rect xz) { NavWorld::Get().bounds = xz; }
void ClearBounds() { NavWorld::Get().bounds.reset(); }
bool Contains(Vec3 p) { return NavWorld::Get().Contains(p); }
bool SamplePosition(Vec3 p, Vec3& hit, float maxDistance) {
    auto& w = NavWorld::Get();
    // The distance tested includes the vertical part: with the plane at 0 and no bounds, a point
    // at y = 3 fails for a maxDistance of 2. On failure hit is left untouched.
    Vec3 q = w.Clamp(p);
    if ((q - p).Length() > maxDistance) return false;
    hit = q;
    return true;
}
}  // namespace NavMesh

void NavMeshAgent::OnEnable() {
    auto& w = NavWorld::Get();
    SyncFromTransform();
    // Disabling leaves the entry in the list, so an agent enabled again is usually still there. A
    // second entry would step it twice a frame.
    for (auto& h : w.agents)
        if (h.Get() == this) return;
    w.agents.emplace_back(this);
}

void NavMeshAgent::OnDisable() {
    // A disabled agent forgets its path, as it has left the mesh.
    hasPath_ = false;
    velocity_ = {};
    placed_ = false;
}

void NavMeshAgent::OnDestroy() {}

void NavMeshAgent::SyncFromTransform() {
    Vec3 p = GetTransform().Position();
    position_ = {p.x, NavWorld::Get().height, p.z};
    // Marks position_ as valid. OnDisable clears the mark, so the next enable or step reads the
    // transform afresh.
    placed_ = true;
}

bool NavMeshAgent::IsOnNavMesh() const {
    if (!IsActiveAndEnabled()) return false;
    // Judges the agent's own ground position, not its transform, which may have been moved since
    // the last step.
    return NavWorld::Get().Contains(position_);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!IsOnNavMesh()) return false;
    auto& w = NavWorld::Get();
    // A target outside the bounds is not refused: the agent heads for the nearest point on their
    // edge.
    destination_ = w.Clamp(target);
    hasPath_ = true;
    return true;
}

Vec3 NavMeshAgent::Destination() const { return hasPath_ ? destination_ : position_; }

void NavMeshAgent::ResetPath() { hasPath_ = false; }

// Reaching the goal does not clear hasPath_, so arrival shows as a small remaining distance and
// not as a lost path.
float NavMeshAgent::RemainingDistance() const { return hasPath_ ? GroundDistance(position_, destination_) : 0.f; }

bool NavMeshAgent::Warp(Vec3 p) {
    auto& w = NavWorld::Get();
    if (!w.Contains(p)) return false;
    position_ = {p.x, w.height, p.z};
    velocity_ = {};
    hasPath_ = false;
    placed_ = true;
    // The transform must follow at once. Otherwise the next Step would see it differ from
    // position_, take that for a move by hand and undo the warp.
    if (updatePosition) GetTransform().SetPosition({position_.x, w.height + baseOffset, position_.z});
    return true;
}

void NavMeshAgent::Step(float dt) {
    if (dt <= 0) return;
    auto& w = NavWorld::Get();
    if (!placed_) SyncFromTransform();
    // Someone moved the object by hand: the agent follows, as if warped.
    if (updatePosition) {
        Vec3 p = GetTransform().Position();
        // Only x and z are compared, since the object's height carries baseOffset. The tolerance
        // absorbs rounding in the transform. The path and velocity are kept, so the agent goes on
        // to its goal from the new place.
        if (std::fabs(p.x - position_.x) > 1e-4f || std::fabs(p.z - position_.z) > 1e-4f) position_ = {p.x, w.height, p.z};
    }
    if (!w.Contains(position_)) return;

    Vec3 desired{};
    float remaining = RemainingDistance();
    // The last test keeps the division by remaining away from zero. When any of these fail,
    // desired stays zero and the agent brakes.
    if (hasPath_ && !stopped_ && remaining > stoppingDistance && remaining > 1e-5f) {
        Vec3 dir = Vec3{destination_.x - position_.x, 0, destination_.z - position_.z} / remaining;
        float target = speed;
        // The highest speed from which the agent can still stop in the distance left, from v² =
        // 2·a·d. With acceleration 8 and 0.25 units to go it is 2, below the default speed of 3.5;
        // braking from 3.5 starts about 0.77 units out.
        if (autoBraking) target = std::min(target, std::sqrt(2.f * acceleration * std::max(0.f, remaining - stoppingDistance)));
        desired = dir * target;
    }
    // Speed changes by at most acceleration × dt, in any direction.
    velocity_ = Vec3::MoveTowards(velocity_, desired, acceleration * dt);

    Vec3 step = velocity_ * dt;
    if (hasPath_ && !stopped_) {
        float len = step.Length();
        // Arrive exactly rather than overshoot the goal.
        if (len >= remaining && stoppingDistance <= 0) {
            position_ = {destination_.x, w.height, destination_.z};
            velocity_ = {};
        } else {
            position_ += step;
        }
        // Once within reach and almost still, the leftover creep is cut to exactly zero.
        if (GroundDistance(position_, destination_) <= std::max(stoppingDistance, 1e-4f) && velocity_.Length() < 1e-3f)
            velocity_ = {};
    } else {
        position_ += step;
    }
    // Velocity may carry the agent past the edge; outside the bounds the next step would return
    // early and leave it stuck.
    if (w.bounds) position_ = w.Clamp(position_);

    Transform& t = GetTransform();
    if (updatePosition) t.SetPosition({position_.x, w.height + baseOffset, position_.z});
    // A near-zero velocity has no meaningful heading, so a resting agent keeps its rotation. At
    // 120 degrees per second and a step of 0.02 s it turns at most 2.4 degrees.
    if (updateRotation && velocity_.Length() > 1e-3f) {
        Quat look = Quat::LookRotation({velocity_.x, 0, velocity_.z});
        t.SetRotation(Quat::RotateTowards(t.Rotation(), look, angularSpeed * dt));
    }
}

}  // namespace engine
