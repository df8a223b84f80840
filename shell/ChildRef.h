#pragma once
// A reference from a component to a part of its own object tree (a child's particle system, a
// bone) that survives copying: a copy of the object points at the copy's own part, found again
// by its path below the root. References to objects outside the tree are kept as they are.
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Pellmora {

template <class T>
class ChildRef {
public:
    ChildRef() = default;
    ChildRef(T* p) { Set(p); }
    ChildRef& operator=(T* p) {
        Set(p);
        return *this;
    }

    T* Get() const { return owner_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // In a copy constructor: remember where the part sits below the original's root.
    void Capture(const engine::Object& sourceRoot) {
        captured_ = false;
        engine::Object* o = OwnerOf(Get());
        if (!o) return;
        if (o == &sourceRoot) {
            path_.clear();
            captured_ = true;
        } else if (o->IsChildOf(sourceRoot)) {
            const std::string rootPath = sourceRoot.Path() + "/";
            const std::string full = o->Path();
            if (full.rfind(rootPath, 0) == 0) {
                path_ = full.substr(rootPath.size());
                captured_ = true;
            }
        }
    }
    // In Awake of the copy: point at the copy's own part.
    void Rebind(engine::Object& root) {
        if (!captured_) return;
        captured_ = false;
        engine::Object* o = path_.empty() ? &root : root.FindChild(path_);
        Set(o ? FromObject(*o) : nullptr);
    }

private:
    static engine::Object* OwnerOf(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, engine::Object>) {
            return p;
        } else {
            return &p->GetObject();
        }
    }
    static T* FromObject(engine::Object& o) {
        if constexpr (std::is_same_v<T, engine::Object>) {
            return &o;
        } else if constexpr (std::is_same_v<T, engine::Transform>) {
            return &o.GetTransform();
        } else {
            return o.GetComponent<T>();
        }
    }
    void Set(T* p) {
        ptr_ = p;
        owner_ = engine::Handle<engine::Object>(OwnerOf(p));
    }

    T* ptr_ = nullptr;
    engine::Handle<engine::Object> owner_;
    std::string path_;
    bool captured_ = false;
};

}  // namespace Pellmora
