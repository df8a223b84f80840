/*
 * Changes single axes or whole poses of a transform and searches the objects below it. The
 * single-axis setters read the current value, replace one component and write the whole back. The
 * searches return a DescendantWalk, which tests objects one at a time as it is iterated, so its
 * results follow the tree as it stands at each step.
 */
#include "shell/TransformExtensions.h"

#include <regex.h>

#include <cmath>

#include "engine/log/Log.h"

namespace Pellmora::TransformExtensions {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {
// Euler angles as 0..360, as the rotation reports them.
Vec3 Positive(Vec3 e) {
    // fmod keeps the sign of its input, so negative remainders get a full turn added: -30 becomes
    // 330, and 725 becomes 5.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        return a < 0 ? a + 360.f : a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}
}  // namespace

void SetPosition(Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }
void SetLocalPosition(Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }
// Works in world space: under a rotated parent, changing this one axis can change several local
// coordinates.
void SetPositionX(Transform& t, float v) {
    Vec3 p = t.Position();
    p.x = v;
    t.SetPosition(p);
}
void SetPositionY(Transform& t, float v) {
    Vec3 p = t.Position();
    p.y = v;
    t.SetPosition(p);
}
void SetPositionZ(Transform& t, float v) {
    Vec3 p = t.Position();
    p.z = v;
    t.SetPosition(p);
}
void SetLocalPositionX(Transform& t, float v) {
    Vec3 p = t.LocalPosition();
    p.x = v;
    t.SetLocalPosition(p);
}
void SetLocalPositionY(Transform& t, float v) {
    Vec3 p = t.LocalPosition();
    p.y = v;
    t.SetLocalPosition(p);
}
void SetLocalPositionZ(Transform& t, float v) {
    Vec3 p = t.LocalPosition();
    p.z = v;
    t.SetLocalPosition(p);
}
void SetLocalScale(Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
void SetLocalScale(Transform& t, float s) { t.SetLocalScale({s, s, s}); }
void SetLocalScaleX(Transform& t, float v) {
    Vec3 s = t.LocalScale();
    s.x = v;
    t.SetLocalScale(s);
}
void SetLocalScaleY(Transform& t, float v) {
    Vec3 s = t.LocalScale();
    s.y = v;
    t.SetLocalScale(s);
}
void SetLocalScaleZ(Transform& t, float v) {
    Vec3 s = t.LocalScale();
    s.z = v;
    t.SetLocalScale(s);
}
void SetRotation(Transform& t, float x, float y, float z) { t.SetRotation(Quat::Euler(x, y, z)); }
void SetLocalRotation(Transform& t, float x, float y, float z) { t.SetLocalRotation(Quat::Euler(x, y, z)); }
// Several sets of angles can describe one rotation. The y and z kept here are those the rotation
// reports, which may differ from the ones last passed in.
void SetRotationX(Transform& t, float v) {
    Vec3 e = Positive(t.EulerAngles());
    t.SetRotation(Quat::Euler(v, e.y, e.z));
}
void SetRotationY(Transform& t, float v) {
    Vec3 e = Positive(t.EulerAngles());
    t.SetRotation(Quat::Euler(e.x, v, e.z));
}
void SetRotationZ(Transform& t, float v) {
    Vec3 e = Positive(t.EulerAngles());
    t.SetRotation(Quat::Euler(e.x, e.y, v));
}
void SetLocalRotationX(Transform& t, float v) {
    Vec3 e = Positive(t.LocalEulerAngles());
    t.SetLocalRotation(Quat::Euler(v, e.y, e.z));
}
void SetLocalRotationY(Transform& t, float v) {
    Vec3 e = Positive(t.LocalEulerAngles());
    t.SetLocalRotation(Quat::Euler(e.x, v, e.z));
}
void SetLocalRotationZ(Transform& t, float v) {
    Vec3 e = Positive(t.LocalEulerAngles());
    t.SetLocalRotation(Quat::Euler(e.x, e.y, v));
}

// Only direct children are handed to Destroy, and they are still listed when this returns.
void DestroyAllChildren(Transform& t) {
    // Destroy is deferred, so the list stays as it is while we walk it.
    for (engine::Object* child : t.GetObject().Children()) engine::Destroy(child);
}

void ResetTransform(Transform& t) {
    t.SetLocalPosition(Vec3::Zero());
    t.SetLocalRotation(Quat::Identity());
    t.SetLocalScale(Vec3::One());
}

// Position and rotation are matched in world space but scale is copied as the local value, so
// parents of different scale give different sizes on screen.
void WorldCopy(Transform& t, const Transform& src) {
    t.SetPosition(src.Position());
    t.SetRotation(src.Rotation());
    t.SetLocalScale(src.LocalScale());
}

// Each value is taken relative to its own parent, so the two coincide in the world only if their
// parents' poses do.
void LocalCopy(Transform& t, const Transform& src) {
    t.SetLocalPosition(src.LocalPosition());
    t.SetLocalRotation(src.LocalRotation());
    t.SetLocalScale(src.LocalScale());
}

// The stack holds each open object with the index of its next child. The start is pushed but never
// tested or returned; a null start leaves the walk empty.
DescendantWalk::iterator::iterator(engine::Object* start, std::shared_ptr<const Test> test) : test_(std::move(test)) {
    if (!start) return;
    stack_.push_back({start, 0});
    Advance();
}

// Moves to the next match, depth first and parents before children: with B (child D) and C under
// the start, the order is B, D, C. A null current_ marks the end.
void DescendantWalk::iterator::Advance() {
    current_ = nullptr;
    while (!stack_.empty()) {
        auto& [obj, next] = stack_.back();
        if (next < obj->ChildCount()) {
            // The index must advance before the push, because push_back may move the stack's
            // storage and leave obj and next dangling.
            engine::Object* child = obj->GetChild(next++);
            // Pushed before the test, so the descendants of a rejected object are still searched.
            stack_.push_back({child, 0});
            if (!test_ || !*test_ || (*test_)(child->GetTransform())) {
                current_ = &child->GetTransform();
                return;
            }
        } else {
            stack_.pop_back();
        }
    }
}

// Collects the matches up front. Prefer it when the loop adds, removes or moves objects, since the
// walk itself relies on child indices. The pointers do not keep their objects alive.
std::vector<Transform*> DescendantWalk::ToVector() const {
    std::vector<Transform*> out;
    for (Transform* t : *this) out.push_back(t);
    return out;
}

namespace {

// A compiled POSIX extended regular expression. The C library's, rather than std::regex,
// whose compiler GCC 12 cannot build under AddressSanitizer without false warnings.
class NamePattern {
public:
    explicit NamePattern(const std::string& pattern) {
        // REG_NOSUB drops match positions, as Search only needs yes or no.
        const int code = regcomp(&re_, pattern.c_str(), REG_EXTENDED | REG_NOSUB);
        if (code == 0) {
            compiled_ = true;
            return;
        }
        char text[256] = {};
        regerror(code, &re_, text, sizeof text);
        error_ = text;
    }
    ~NamePattern() {
        // A regex_t that failed to compile holds nothing that may be freed.
        if (compiled_) regfree(&re_);
    }
    // A copy would share the compiled buffers and free them twice.
    NamePattern(const NamePattern&) = delete;
    NamePattern& operator=(const NamePattern&) = delete;

    bool Compiled() const { return compiled_; }
    const std::string& Error() const { return error_; }
    // Whether the pattern matches anywhere in the text.
    bool Search(const std::string& text) const { return regexec(&re_, text.c_str(), 0, nullptr, 0) == 0; }

private:
    regex_t re_{};
    bool compiled_ = false;
    std::string error_;
};

}  // namespace

DescendantWalk FindRecursively(Transform& t, const std::string& regexPattern) {
    // Compiled once and shared: the test is copied with its lambda, while NamePattern cannot be
    // copied, and the pattern must live as long as the walk.
    auto re = std::make_shared<const NamePattern>(regexPattern);
    if (!re->Compiled()) {
        engine::log::Errorf("FindRecursively: bad pattern \"{}\": {}", regexPattern, re->Error());
        // A bad pattern gives a walk without matches, so callers can loop over it as usual.
        return DescendantWalk(&t, [](const Transform&) { return false; });
    }
    // The match is unanchored and case-sensitive: "Slot" also finds "ItemSlot2", while "^Slot$"
    // finds only the exact name.
    return DescendantWalk(&t, [re](const Transform& x) { return re->Search(x.GetObject().Name()); });
}

// Compares the whole tag; the lambda keeps its own copy of it.
DescendantWalk FindRecursivelyWithTag(Transform& t, const std::string& tag) {
    return DescendantWalk(&t, [tag](const Transform& x) { return x.GetObject().Tag() == tag; });
}

// With no test every descendant is accepted, at any depth and not just the direct children.
DescendantWalk GetChildren(Transform& t) { return DescendantWalk(&t, nullptr); }

}  // namespace Pellmora::TransformExtensions
