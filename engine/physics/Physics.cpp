/*
 * Keeps the enabled colliders and bodies of an engine in id order, answers overlap and ray queries
 * on them, and reports contacts between them. A step moves the bodies first, then finds
 * overlapping pairs with a sweep over bounding boxes followed by exact shape tests, and lastly
 * compares the pairs with those of the step before to send enter, stay and exit events. Spheres
 * and capsules share one form, a segment with a radius, so the shape tests come down to that form
 * and the box. Shapes are read from the transforms at each use. Event handlers may change the
 * scene, so pairs hold handles that are resolved again between calls.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

// The per-engine registry of colliders and bodies, and the contact pairs of the last step.
struct PhysicsWorld : Service {
    std::vector<Collider*> colliders;  // enabled ones, by id
    std::vector<Rigidbody*> bodies;    // enabled ones, by id
    uint64_t nextId = 1;
    bool queriesHitTriggers = true;
    bool registered = false;

    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
    };
    // Keyed by collider ids, lower first. Ids are handed out once and never reused, so events come
    // in an order that does not depend on memory addresses.
    std::map<std::pair<uint64_t, uint64_t>, Pair> contacts;

    static PhysicsWorld& Get() {
        Engine& e = Engine::Current();
        auto& w = e.GetService<PhysicsWorld>();
        if (!w.registered) {
            w.registered = true;
            e.AddPhaseHandler(Phase::Physics, [&w, &e] { w.Step(e.Time().fixedDeltaTime); });
        }
        return w;
    }

    template <class T>
    static void Insert(std::vector<T*>& list, T* item, uint64_t& id, uint64_t& next) {
        // The id is given on first registration and kept while disabled, so an item enabled again
        // returns to its old place. With 1 and 3 in the list, item 2 goes back between them.
        // Colliders and bodies draw from the same counter.
        if (id == 0) id = next++;
        auto pos = std::lower_bound(list.begin(), list.end(), id, [](T* x, uint64_t v) { return x->id_ < v; });
        if (pos != list.end() && *pos == item) return;
        list.insert(pos, item);
    }
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    void Add(Collider* c) { Insert(colliders, c, c->id_, nextId); }
    void Remove(Collider* c) { Erase(colliders, c); }
    void Add(Rigidbody* r) { Insert(bodies, r, r->id_, nextId); }
    void Remove(Rigidbody* r) { Erase(bodies, r); }

    // Being in the list is not enough: a collider waiting to be destroyed may still be there.
    // Accepts null, which a stale handle gives.
    bool Live(const Collider* c) const {
        return c && !c->IsDestroyRequested() && c->IsActiveAndEnabled();
    }

    void Step(float dt);
};

namespace {

bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return PhysicsWorld::Get().queriesHitTriggers;
}

bool OnMask(const Collider& c, int mask) {
    int layer = c.Layer();
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers
    // match no mask. Layer 5 matches when the mask contains 32.
    if (layer < 0 || layer > 31) return false;
    return (uint32_t(mask) >> layer) & 1u;
}

float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float l2 = ab.SqrLength();
    // A segment without length, which is how a sphere is passed, would divide zero by zero below.
    if (l2 < 1e-12f) return a;
    // The projection of p on the line, as a fraction of the segment; clamping moves points beyond
    // an end onto that end.
    float t = math::Clamp01(Vec3::Dot(p - a, ab) / l2);
    return a + ab * t;
}

// Closest points between segments p1q1 and p2q2.
float SegmentSegmentSqr(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    constexpr float eps = 1e-12f;
    // Two points, as with two spheres. The branches below handle one point against a segment, so
    // no division by a zero length takes place.
    if (a <= eps && e <= eps) return r.SqrLength();
    if (a <= eps) {
        t = math::Clamp01(f / e);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= eps) {
            s = math::Clamp01(-c / a);
        } else {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom zero; then s starts at 0 and the t found from it
            // corrects the choice.
            s = denom > eps ? math::Clamp01((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            // When t leaves the second segment it is fixed at that end and s is solved again for
            // it. Take (0,0,0)-(2,0,0) and (5,1,0)-(7,1,0): s starts at 0 and t comes out as -2.5,
            // so t becomes 0 and s clamps to 1. The squared distance from (2,0,0) to (5,1,0) is
            // 10.
            if (t < 0) { t = 0; s = math::Clamp01(-c / a); }
            else if (t > 1) { t = 1; s = math::Clamp01((b - c) / a); }
        }
    }
    Vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    return (c1 - c2).SqrLength();
}

// Turns p into the box's own axes, where the nearest point is a clamp per axis, and turns the
// result back. A point inside is not moved, apart from rounding, so its distance comes out as
// about zero.
Vec3 ClosestInBox(const BoxCollider& box, Vec3 p) {
    Vec3 c = box.WorldCenter();
    Quat r = box.WorldRotation();
    Vec3 h = box.WorldHalfExtents();
    Vec3 local = r.Inverse() * (p - c);
    local = {math::Clamp(local.x, -h.x, h.x), math::Clamp(local.y, -h.y, h.y), math::Clamp(local.z, -h.z, h.z)};
    return c + r * local;
}

bool SegmentBox(Vec3 a, Vec3 b, float radius, const BoxCollider& box) {
    // Alternating projections between two convex sets converge to their nearest points.
    Vec3 p = ClosestOnSegment(a, b, box.WorldCenter());
    Vec3 q = p;
    // Each round goes from segment to box and back. It ends when the point on the segment moves
    // less than 1e-5, or after eight rounds, which bounds the cost when convergence is slow.
    for (int i = 0; i < 8; ++i) {
        q = ClosestInBox(box, p);
        Vec3 np = ClosestOnSegment(a, b, q);
        if ((np - p).SqrLength() < 1e-10f) { p = np; break; }
        p = np;
    }
    // p has moved since q was taken, so q is refreshed to make the pair match.
    q = ClosestInBox(box, p);
    return (p - q).SqrLength() <= radius * radius;
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, namely the three face directions of each and the nine cross products of their edges.
bool BoxBox(const BoxCollider& A, const BoxCollider& B) {
    Vec3 ca = A.WorldCenter(), cb = B.WorldCenter();
    Quat ra = A.WorldRotation(), rb = B.WorldRotation();
    Vec3 ha = A.WorldHalfExtents(), hb = B.WorldHalfExtents();
    Vec3 ax[3] = {ra * Vec3{1, 0, 0}, ra * Vec3{0, 1, 0}, ra * Vec3{0, 0, 1}};
    Vec3 bx[3] = {rb * Vec3{1, 0, 0}, rb * Vec3{0, 1, 0}, rb * Vec3{0, 0, 1}};
    float hA[3] = {ha.x, ha.y, ha.z}, hB[3] = {hb.x, hb.y, hb.z};
    Vec3 d = cb - ca;
    auto separated = [&](Vec3 axis) {
        // Parallel edges give a cross product near zero, on which rounding alone could look like a
        // gap. The face axes already cover that case.
        if (axis.SqrLength() < 1e-10f) return false;
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += hA[i] * std::fabs(Vec3::Dot(ax[i], axis));
            pb += hB[i] * std::fabs(Vec3::Dot(bx[i], axis));
        }
        // The axis need not have unit length, since both sides grow with it. The comparison is
        // strict, so touching boxes overlap: unit boxes with centres 1 apart give 1 > 0.5 + 0.5,
        // which is false.
        return std::fabs(Vec3::Dot(d, axis)) > pa + pb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(bx[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vec3::Cross(ax[i], bx[j]))) return false;
    return true;
}

// A shape reduced to a segment with a radius (spheres and capsules).
struct Swept {
    Vec3 a, b;
    float r;
};
// Callers must rule out boxes first: whatever is not a sphere is cast to a capsule. A sphere
// becomes a segment whose two ends coincide.
Swept AsSwept(const Collider& c) {
    if (c.GetShape() == Collider::Shape::Sphere) {
        auto& s = static_cast<const SphereCollider&>(c);
        Vec3 p = s.WorldCenter();
        return {p, p, s.WorldRadius()};
    }
    auto& k = static_cast<const CapsuleCollider&>(c);
    Swept w;
    k.WorldSegment(w.a, w.b);
    w.r = k.WorldRadius();
    return w;
}

// A box around the shape in world axes, a little larger than it: two shapes whose boxes are
// apart cannot overlap, so the exact test is left for those whose boxes meet.
struct Bounds {
    Vec3 min, max;
    bool Meets(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    // False when an edge is NaN (such a box meets no other).
    bool Comparable() const {
        return !(std::isnan(min.x) || std::isnan(min.y) || std::isnan(min.z) || std::isnan(max.x) ||
                 std::isnan(max.y) || std::isnan(max.z));
    }
};
Bounds BoundsOf(const Collider& c) {
    Vec3 lo, hi;
    if (c.GetShape() == Collider::Shape::Box) {
        auto& box = static_cast<const BoxCollider&>(c);
        Vec3 centre = box.WorldCenter(), h = box.WorldHalfExtents();
        Quat r = box.WorldRotation();
        Vec3 ax = r * Vec3{1, 0, 0}, ay = r * Vec3{0, 1, 0}, az = r * Vec3{0, 0, 1};
        // Each world axis collects the share of the three half extents that points along it. A
        // cube with half extents 1 turned 45 degrees about y reaches 0.707 + 0.707, about 1.414,
        // along x and z, and still 1 along y.
        Vec3 e{std::fabs(ax.x) * std::fabs(h.x) + std::fabs(ay.x) * std::fabs(h.y) + std::fabs(az.x) * std::fabs(h.z),
               std::fabs(ax.y) * std::fabs(h.x) + std::fabs(ay.y) * std::fabs(h.y) + std::fabs(az.y) * std::fabs(h.z),
               std::fabs(ax.z) * std::fabs(h.x) + std::fabs(ay.z) * std::fabs(h.y) + std::fabs(az.z) * std::fabs(h.z)};
        lo = centre - e;
        hi = centre + e;
    } else {
        Swept w = AsSwept(c);
        // The exact tests square the radius, so a negative one still has reach there and the box
        // must cover it.
        float r = std::fabs(w.r);
        lo = Vec3{std::min(w.a.x, w.b.x), std::min(w.a.y, w.b.y), std::min(w.a.z, w.b.z)} - Vec3{r, r, r};
        hi = Vec3{std::max(w.a.x, w.b.x), std::max(w.a.y, w.b.y), std::max(w.a.z, w.b.z)} + Vec3{r, r, r};
    }
    // The exact tests round differently: keep a margin well above their error.
    auto margin = [](float a, float b) { return 1e-3f + 1e-4f * std::max(std::fabs(a), std::fabs(b)); };
    // The margin grows with the coordinates, as float error does: about 0.001 near the origin and
    // 0.101 at 1000 units.
    Vec3 m{margin(lo.x, hi.x), margin(lo.y, hi.y), margin(lo.z, hi.z)};
    return {lo - m, hi + m};
}

bool SweptOverlapsSphere(const Swept& w, Vec3 p, float r) {
    Vec3 q = ClosestOnSegment(w.a, w.b, p);
    float rr = w.r + r;
    return (q - p).SqrLength() <= rr * rr;
}

bool OverlapsSphere(const Collider& c, Vec3 p, float r) {
    if (c.GetShape() == Collider::Shape::Box) {
        Vec3 q = ClosestInBox(static_cast<const BoxCollider&>(c), p);
        return (q - p).SqrLength() <= r * r;
    }
    return SweptOverlapsSphere(AsSwept(c), p, r);
}

// Ray against a sphere; t of the entry point, or negative when missed or starting inside.
float RaySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    Vec3 m = o - c;
    // d must have unit length, which makes the equation t² + 2bt + cc = 0. From (0,0,-5) along +z
    // to a unit sphere at the origin, b is -5, cc is 24 and disc is 1, so the ray enters at t = 5
    // - 1 = 4.
    float b = Vec3::Dot(m, d);
    float cc = m.SqrLength() - r * r;
    if (cc <= 0) return -1;  // inside
    // The origin is outside here, so a ray pointing away from the centre cannot hit.
    if (b > 0) return -1;
    float disc = b * b - cc;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

// Treats the capsule as two spheres and a cylinder and keeps the earliest entry among them. The
// normal is written only on a hit.
float RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, Vec3& normal) {
    Vec3 closest = ClosestOnSegment(a, b, o);
    if ((closest - o).SqrLength() <= r * r) return -1;  // inside
    float best = -1;
    auto consider = [&](float t, Vec3 n) {
        if (t >= 0 && (best < 0 || t < best)) { best = t; normal = n; }
    };
    float ta = RaySphere(o, d, a, r);
    if (ta >= 0) consider(ta, (o + d * ta - a).Normalized());
    float tb = RaySphere(o, d, b, r);
    if (tb >= 0) consider(tb, (o + d * tb - b).Normalized());
    Vec3 axis = b - a;
    float len = axis.Length();
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 m = o - a;
        // Removing the part along the axis leaves a ray against a circle in the plane across it. A
        // is then near zero for a ray parallel to the axis, which can only enter through a cap.
        Vec3 dp = d - u * Vec3::Dot(d, u), mp = m - u * Vec3::Dot(m, u);
        float A = dp.SqrLength(), B = Vec3::Dot(mp, dp), C = mp.SqrLength() - r * r;
        float disc = B * B - A * C;
        if (A > 1e-12f && disc >= 0) {
            float t = (-B - std::sqrt(disc)) / A;
            Vec3 hit = o + d * t;
            float s = Vec3::Dot(hit - a, u);
            // The cylinder solved for is endless, so a hit counts only where it lies between the
            // two cap centres.
            if (t >= 0 && s >= 0 && s <= len) consider(t, (hit - (a + u * s)).Normalized());
        }
    }
    return best;
}

// Slab test in the box's own axes: the ray is inside the box while it is between all three pairs
// of faces, so it enters at the latest entry and leaves at the earliest exit.
float RayBox(Vec3 o, Vec3 d, const BoxCollider& box, Vec3& normal) {
    Vec3 c = box.WorldCenter();
    Quat rot = box.WorldRotation();
    Vec3 h = box.WorldHalfExtents();
    Quat inv = rot.Inverse();
    Vec3 lo = inv * (o - c), ld = inv * d;
    float ol[3] = {lo.x, lo.y, lo.z}, dl[3] = {ld.x, ld.y, ld.z}, hl[3] = {h.x, h.y, h.z};
    float tmin = -Physics::Infinity, tmax = Physics::Infinity;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside the
        // slab, and otherwise the slab sets no limit.
        if (std::fabs(dl[i]) < 1e-9f) {
            if (ol[i] < -hl[i] || ol[i] > hl[i]) return -1;
            continue;
        }
        float t1 = (-hl[i] - ol[i]) / dl[i], t2 = (hl[i] - ol[i]) / dl[i];
        float s = -1;
        // Going in the positive direction the ray enters by the low face, whose normal is
        // negative. Going the other way the times swap and so does the sign. With half extents 1,
        // a ray from (0,0,-5) along +z gets the times 4 and 6 and the normal (0,0,-1).
        if (t1 > t2) { std::swap(t1, t2); s = 1; }
        if (t1 > tmin) { tmin = t1; axis = i; sign = s; }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    if (tmin < 0 || axis < 0) return -1;  // behind, or starting inside
    Vec3 n{};
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    normal = rot * n;
    return tmin;
}

// The returned t is a distance only because callers pass a unit direction. Negative means no hit,
// and the normal is then not to be read.
float RayCollider(const Collider& c, Vec3 o, Vec3 d, Vec3& normal) {
    switch (c.GetShape()) {
        case Collider::Shape::Sphere: {
            auto& s = static_cast<const SphereCollider&>(c);
            float t = RaySphere(o, d, s.WorldCenter(), s.WorldRadius());
            if (t >= 0) normal = (o + d * t - s.WorldCenter()).Normalized();
            return t;
        }
        case Collider::Shape::Capsule: {
            auto& k = static_cast<const CapsuleCollider&>(c);
            Vec3 a, b;
            k.WorldSegment(a, b);
            return RayCapsule(o, d, a, b, k.WorldRadius(), normal);
        }
        case Collider::Shape::Box:
            return RayBox(o, d, static_cast<const BoxCollider&>(c), normal);
    }
    return -1;
}

// kind is 0 for enter, 1 for stay and 2 for exit. Trigger events pass the other collider alone;
// col is read for collisions only.
void Deliver(Object& target, Collider& other, bool trigger, int kind, const Collision& col) {
    // Copy first: a handler may add or remove components.
    std::vector<Handle<Component>> receivers;
    for (auto& c : target.Components())
        if (dynamic_cast<PhysicsEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& h : receivers) {
        Component* c = h.Get();
        // Tested again for each receiver, as an earlier handler may have destroyed or disabled
        // this one.
        if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        auto* r = dynamic_cast<PhysicsEventReceiver*>(c);
        if (trigger) {
            if (kind == 0) r->OnTriggerEnter(other);
            else if (kind == 1) r->OnTriggerStay(other);
            else r->OnTriggerExit(other);
        } else {
            if (kind == 0) r->OnCollisionEnter(col);
            else if (kind == 1) r->OnCollisionStay(col);
            else r->OnCollisionExit(col);
        }
    }
}

// Tells the objects of `self` (and of its body) about `other`.
void Notify(Collider& self, Collider& other, bool trigger, int kind) {
    Rigidbody* otherBody = other.AttachedRigidbody();
    Rigidbody* selfBody = self.AttachedRigidbody();
    Collision col;
    col.collider = &other;
    col.rigidbody = otherBody;
    col.gameObject = &other.GetObject();
    Vec3 vs = selfBody ? selfBody->Velocity() : Vec3{};
    Vec3 vo = otherBody ? otherBody->Velocity() : Vec3{};
    // Velocity of the other side as seen from self: a body moving at (2,0,0) into a static
    // collider is told (-2,0,0).
    col.relativeVelocity = vo - vs;
    col.contactPoint = other.ClosestPoint(self.WorldCenter());
    // Taken before the first delivery, whose handlers may destroy any of these; the raw pointers
    // could not tell.
    Handle<Object> selfObject(&self.GetObject());
    Handle<Object> bodyObject(selfBody ? &selfBody->GetObject() : nullptr);
    Handle<Collider> otherHandle(&other);
    if (Object* o = selfObject.Get()) Deliver(*o, other, trigger, kind, col);
    // When the body sits on the collider's own object that object has already been told, and must
    // not get the event twice.
    if (Object* b = bodyObject.Get(); b && b != selfObject.Get() && otherHandle) Deliver(*b, other, trigger, kind, col);
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    // Walks a copy, so bodies added or removed during the walk do not upset the iteration, and the
    // handles reveal those destroyed meanwhile.
    auto bodySnapshot = bodies;
    std::vector<Handle<Rigidbody>> bodyHandles(bodySnapshot.begin(), bodySnapshot.end());
    for (auto& h : bodyHandles)
        if (Rigidbody* r = h.Get(); r && !r->IsDestroyRequested() && r->IsActiveAndEnabled()) r->Step(dt);

    // Overlapping pairs now, in id order.
    std::vector<Collider*> live;
    for (Collider* c : colliders)
        if (Live(c)) live.push_back(c);
    // Finding the body means searching up the parents, so it is done once per collider here
    // instead of once per candidate pair.
    std::vector<Rigidbody*> bodyOf(live.size());
    bool anyBody = false;
    for (size_t i = 0; i < live.size(); ++i) {
        bodyOf[i] = live[i]->AttachedRigidbody();
        anyBody = anyBody || bodyOf[i];
    }
    std::vector<Bounds> bounds(anyBody ? live.size() : 0);  // without a body no pair can form
    for (size_t i = 0; i < bounds.size(); ++i) bounds[i] = BoundsOf(*live[i]);

    // Candidate pairs. A pair needs a body on one side, so the colliders are swept against
    // those with a body, along the axis they spread most on: of two boxes that meet, the one
    // with the lower low edge on that axis holds the other's low edge within its extent. The
    // pairs go into a map by ids, so the order they are found in does not matter. A box with a
    // NaN edge meets nothing.
    std::vector<uint32_t> all;
    all.reserve(bounds.size());
    Vec3 lowest{Physics::Infinity, Physics::Infinity, Physics::Infinity}, highest = -lowest;
    for (uint32_t i = 0; i < bounds.size(); ++i) {
        if (!bounds[i].Comparable()) continue;
        all.push_back(i);
        const Vec3 m = bounds[i].min;
        lowest = {std::min(lowest.x, m.x), std::min(lowest.y, m.y), std::min(lowest.z, m.z)};
        highest = {std::max(highest.x, m.x), std::max(highest.y, m.y), std::max(highest.z, m.z)};
    }
    const Vec3 spread = highest - lowest;
    // Sorting along the widest axis leaves the fewest boxes sharing an interval. With low edges
    // spread over 100 in x, 2 in y and 30 in z, x is chosen.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    auto low = [&](uint32_t i) { return axis == 0 ? bounds[i].min.x : axis == 1 ? bounds[i].min.y : bounds[i].min.z; };
    auto high = [&](uint32_t i) { return axis == 0 ? bounds[i].max.x : axis == 1 ? bounds[i].max.y : bounds[i].max.z; };
    // std::sort needs a consistent ordering, which NaN keys would break; they were left out of the
    // list above.
    std::sort(all.begin(), all.end(), [&](uint32_t a, uint32_t b) { return low(a) < low(b); });
    std::vector<uint32_t> withBody;
    for (uint32_t i : all)
        if (bodyOf[i]) withBody.push_back(i);

    std::map<std::pair<uint64_t, uint64_t>, Pair> now;
    auto consider = [&](uint32_t x, uint32_t y) {
        if (x == y) return;
        const size_t i = std::min(x, y), j = std::max(x, y);  // the lower index first, as the ids go
        if (!bodyOf[i] && !bodyOf[j]) return;
        // Colliders of one body form a single compound shape and do not touch each other. The next
        // test does the same for colliders on one object.
        if (bodyOf[i] && bodyOf[i] == bodyOf[j]) return;
        if (&live[i]->GetObject() == &live[j]->GetObject()) return;
        // The cheap box test comes first, so most distant pairs never reach the exact one.
        if (!bounds[i].Meets(bounds[j]) || !Physics::Overlaps(*live[i], *live[j])) return;
        // Two colliders with bodies can be found by both sweeps; emplace leaves an existing entry
        // alone, so the pair still counts once.
        now.emplace(std::make_pair(live[i]->Id(), live[j]->Id()),
                    Pair{Handle<Collider>(live[i]), Handle<Collider>(live[j]), live[i]->isTrigger || live[j]->isTrigger});
    };
    // Every collider whose low edge is at or after each scanner's and before its high edge.
    auto sweep = [&](const std::vector<uint32_t>& scanners, const std::vector<uint32_t>& others) {
        // Scanners come in rising low edge, so first never has to go back. With other low edges at
        // 0, 2 and 4, a scanner over 0..3 takes 0 and 2; the next, over 2..5, skips 0 and takes 2
        // and 4.
        size_t first = 0;
        for (uint32_t a : scanners) {
            while (first < others.size() && low(others[first]) < low(a)) ++first;
            for (size_t k = first; k < others.size() && low(others[k]) <= high(a); ++k) consider(a, others[k]);
        }
    };
    if (!withBody.empty()) {
        sweep(all, withBody);  // the other side has the body
        sweep(withBody, all);  // the scanner has it
    }

    // The new pairs are stored before any event goes out, and the loops below walk local maps. A
    // handler that calls Simulate can therefore replace contacts without disturbing them.
    auto previous = std::move(contacts);
    contacts = now;

    for (auto& [key, pair] : now) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!a || !b) continue;
        // A pair known from the last step is a stay, a new one an enter.
        int kind = previous.count(key) ? 1 : 0;
        Notify(*a, *b, pair.trigger, kind);
        // The first side's handlers may have destroyed either collider, so both are looked up
        // again before the second side is told.
        if ((a = pair.a.Get()) && (b = pair.b.Get())) Notify(*b, *a, pair.trigger, kind);
    }
    // Pairs that came apart; a side that was destroyed or disabled meanwhile is left quiet.
    for (auto& [key, pair] : previous) {
        // The pair is already gone from contacts, so its exit is sent in this step alone.
        if (now.count(key)) continue;
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!Live(a) || !Live(b)) continue;
        Notify(*a, *b, pair.trigger, 2);
        if (Live(a = pair.a.Get()) && Live(b = pair.b.Get())) Notify(*b, *a, pair.trigger, 2);
    }
}

// --- Collider ---

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
int Collider::Layer() const { return GetObject().Layer(); }
Vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center); }

Vec3 Collider::ClosestPoint(Vec3 p) const {
    if (GetShape() == Shape::Box) return ClosestInBox(static_cast<const BoxCollider&>(*this), p);
    Swept w = AsSwept(*this);
    Vec3 q = ClosestOnSegment(w.a, w.b, p);
    Vec3 d = p - q;
    // Inside the shape the point is its own answer. This also keeps a zero-length d from reaching
    // the line below, unless the radius is zero, where q is p anyway.
    if (d.SqrLength() <= w.r * w.r) return p;
    return q + d.Normalized() * w.r;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }
// Removing a collider that is not in the list does nothing, so disabling and then destroying it is
// fine.
void Collider::OnDestroy() { PhysicsWorld::Get().Remove(this); }

// A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale (1, 3,
// 2) becomes 1.5.
float SphereCollider::WorldRadius() const { return radius * MaxAbs(GetTransform().LossyScale()); }

// Only the two scale factors across the axis widen the capsule; the one along it lengthens the
// segment in WorldSegment.
float CapsuleCollider::WorldRadius() const {
    Vec3 s = GetTransform().LossyScale();
    float a = direction == 0 ? std::max(std::fabs(s.y), std::fabs(s.z))
            : direction == 2 ? std::max(std::fabs(s.x), std::fabs(s.y))
                             : std::max(std::fabs(s.x), std::fabs(s.z));
    return radius * a;
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b) const {
    Vec3 s = GetTransform().LossyScale();
    Vec3 axis = direction == 0 ? Vec3{1, 0, 0} : direction == 2 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    float along = direction == 0 ? std::fabs(s.x) : direction == 2 ? std::fabs(s.z) : std::fabs(s.y);
    // The height includes both caps, so a radius comes off each end: height 2 and radius 0.5 give
    // 1 - 0.5 = 0.5 on either side of the centre. A capsule shorter than its two caps shrinks to a
    // sphere and not to a reversed segment.
    float half = std::max(0.f, height * along * 0.5f - WorldRadius());
    Vec3 c = WorldCenter();
    Vec3 d = GetTransform().Rotation() * axis;
    a = c - d * half;
    b = c + d * half;
}

// Mirrored scales or sizes are made positive, as ClosestInBox clamps to -h..h and RayBox expects
// the low face below the high one.
Vec3 BoxCollider::WorldHalfExtents() const {
    Vec3 s = GetTransform().LossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
}
Quat BoxCollider::WorldRotation() const { return GetTransform().Rotation(); }

// --- Rigidbody ---

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().Remove(this); }

// --- queries ---

namespace Physics {

bool QueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

// Pure geometry: layers, triggers and enabled state are left to the caller. Touching shapes count
// as overlapping.
bool Overlaps(const Collider& a, const Collider& b) {
    using S = Collider::Shape;
    if (a.GetShape() == S::Box && b.GetShape() == S::Box)
        return BoxBox(static_cast<const BoxCollider&>(a), static_cast<const BoxCollider&>(b));
    if (a.GetShape() == S::Box || b.GetShape() == S::Box) {
        const Collider& box = a.GetShape() == S::Box ? a : b;
        const Collider& other = a.GetShape() == S::Box ? b : a;
        Swept w = AsSwept(other);
        return SegmentBox(w.a, w.b, w.r, static_cast<const BoxCollider&>(box));
    }
    Swept wa = AsSwept(a), wb = AsSwept(b);
    float rr = wa.r + wb.r;
    return SegmentSegmentSqr(wa.a, wa.b, wb.a, wb.b) <= rr * rr;
}

int OverlapSphereNonAlloc(Vec3 position, float radius, std::span<Collider*> results, int layerMask,
                          QueryTriggerInteraction triggers) {
    auto& w = PhysicsWorld::Get();
    bool withTriggers = HitsTriggers(triggers);
    int n = 0;
    for (Collider* c : w.colliders) {
        // A full buffer ends the search. As colliders are walked in id order, those registered
        // first are the ones kept.
        if (n >= int(results.size())) break;
        if (!w.Live(c) || !OnMask(*c, layerMask)) continue;
        if (c->isTrigger && !withTriggers) continue;
        if (OverlapsSphere(*c, position, radius)) results[n++] = c;
    }
    return n;
}

std::vector<Collider*> OverlapSphere(Vec3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Room for every registered collider, so the fixed-size search cannot cut the result short;
    // the resize then trims it to the number found.
    std::vector<Collider*> out(PhysicsWorld::Get().colliders.size());
    out.resize(OverlapSphereNonAlloc(position, radius, out, layerMask, triggers));
    return out;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Cleared first, so a miss does not leave the data of an earlier ray in hit.
    hit = {};
    // The direction may have any length: it is normalized so that t and maxDistance are in world
    // units. A zero direction stays zero and finds nothing.
    Vec3 d = ray.direction.Normalized();
    if (d.SqrLength() == 0) return false;
    auto& w = PhysicsWorld::Get();
    bool withTriggers = HitsTriggers(triggers);
    bool found = false;
    for (Collider* c : w.colliders) {
        if (!w.Live(c) || !OnMask(*c, layerMask)) continue;
        if (c->isTrigger && !withTriggers) continue;
        Vec3 n;
        float t = RayCollider(*c, ray.origin, d, n);
        // Colliders the ray starts inside return a negative t and are passed over, so a ray cast
        // from within a shape sees what lies beyond it.
        if (t < 0 || t > maxDistance) continue;
        // The strict comparison keeps the collider with the lower id when two are hit at the same
        // distance.
        if (!found || t < hit.distance) {
            found = true;
            hit.collider = c;
            hit.distance = t;
            hit.point = ray.origin + d * t;
            hit.normal = n;
        }
    }
    return found;
}

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

// Runs a whole step at once, contact events included, in addition to the steps the engine's
// physics phase makes.
void Simulate(float dt) { PhysicsWorld::Get().Step(dt); }

}  // namespace Physics

}  // namespace engine
