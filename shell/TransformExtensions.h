#pragma once
// Helpers on transforms (angles in degrees) and lazy walks over a transform's descendants.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Pellmora::TransformExtensions {

void SetPosition(engine::Transform& t, float x, float y, float z);
void SetLocalPosition(engine::Transform& t, float x, float y, float z);
void SetPositionX(engine::Transform& t, float v);
void SetPositionY(engine::Transform& t, float v);
void SetPositionZ(engine::Transform& t, float v);
void SetLocalPositionX(engine::Transform& t, float v);
void SetLocalPositionY(engine::Transform& t, float v);
void SetLocalPositionZ(engine::Transform& t, float v);
void SetLocalScale(engine::Transform& t, float x, float y, float z);
void SetLocalScale(engine::Transform& t, float s);
void SetLocalScaleX(engine::Transform& t, float v);
void SetLocalScaleY(engine::Transform& t, float v);
void SetLocalScaleZ(engine::Transform& t, float v);
void SetRotation(engine::Transform& t, float x, float y, float z);
void SetLocalRotation(engine::Transform& t, float x, float y, float z);
// Reads the current Euler angles (each 0..360), replaces one, sets the rotation from them.
void SetRotationX(engine::Transform& t, float v);
void SetRotationY(engine::Transform& t, float v);
void SetRotationZ(engine::Transform& t, float v);
void SetLocalRotationX(engine::Transform& t, float v);
void SetLocalRotationY(engine::Transform& t, float v);
void SetLocalRotationZ(engine::Transform& t, float v);
// Destroys the object of every direct child (at the end of the frame).
void DestroyAllChildren(engine::Transform& t);
// Local position zero, local rotation identity, local scale one.
void ResetTransform(engine::Transform& t);
// World position, world rotation and local scale of src.
void WorldCopy(engine::Transform& t, const engine::Transform& src);
// Local position, rotation and scale of src.
void LocalCopy(engine::Transform& t, const engine::Transform& src);

// A lazy pre-order walk of a transform's descendants (never the start itself): each child in
// order, when it passes the test, then the walk of that child. The child count is read again
// at every step; each begin() starts a new walk.
class DescendantWalk {
public:
    using Test = std::function<bool(const engine::Transform&)>;

    class iterator {
    public:
        using value_type = engine::Transform*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        engine::Transform* operator*() const { return current_; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        bool operator==(const iterator& o) const { return current_ == o.current_; }

    private:
        friend class DescendantWalk;
        iterator(engine::Object* start, std::shared_ptr<const Test> test);
        void Advance();
        std::vector<std::pair<engine::Object*, int>> stack_;
        std::shared_ptr<const Test> test_;
        engine::Transform* current_ = nullptr;
    };

    DescendantWalk(engine::Transform* start, Test test)
        : start_(start), test_(std::make_shared<const Test>(std::move(test))) {}
    iterator begin() const { return iterator(start_ ? &start_->GetObject() : nullptr, test_); }
    iterator end() const { return iterator(); }
    // Collects the walk (for callers that want a list).
    std::vector<engine::Transform*> ToVector() const;

private:
    engine::Transform* start_;
    std::shared_ptr<const Test> test_;
};

// Descendants whose name matches the regular expression (POSIX extended) anywhere; a pattern
// that does not compile is logged and matches nothing.
DescendantWalk FindRecursively(engine::Transform& t, const std::string& regexPattern);
// Descendants whose tag equals tag.
DescendantWalk FindRecursivelyWithTag(engine::Transform& t, const std::string& tag);
// Every descendant.
DescendantWalk GetChildren(engine::Transform& t);

}  // namespace Pellmora::TransformExtensions
