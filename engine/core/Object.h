#pragma once
// A scene object: a name, an active flag, a layer and tag, a transform, a place in the
// hierarchy and a list of components. Objects are owned by the engine and belong to one scene;
// they are made with Object::Create or Instantiate and ended with Destroy, which takes effect
// at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class Object : public Lifetime {
public:
    // A new, active object in the scene being built, else the active scene; under parent when
    // one is given (and then in the parent's scene).
    static Object* Create(std::string name = "Object", Object* parent = nullptr);

    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date as this object or one above it is switched or re-parented.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Handle<Object> GetHandle() { return Handle<Object>(this); }

    // Counts the changes to any object's activity or sibling order and to any component's
    // enabled flag: the changes of a hierarchy that touch no transform (Transform::Clock counts
    // the others), for caches of what a hierarchy looks like.
    static uint64_t StateVersion() { return stateVersion_; }

    // True from the moment Destroy is asked for; the object lives until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    // Re-parents, keeping the world position, rotation and scale when worldPositionStays.
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by a path of names separated by '/', e.g. "Panel/Button".
    Object* FindChild(std::string_view path) const;
    // Names from the root, e.g. "Canvas/Panel/Button".
    std::string Path() const;
    bool IsChildOf(const Object& ancestor) const;

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        raw->hooks_ = Component::HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        const Lookup& l = Find<T>();
        return l.count ? static_cast<T*>(found_[l.begin]) : nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        const Lookup& l = Find<T>();
        std::vector<T*> out;
        out.reserve(l.count);
        for (uint32_t i = 0; i < l.count; ++i) out.push_back(static_cast<T*>(found_[l.begin + i]));
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Adds a component made elsewhere (a clone); the same hooks run as for AddComponent.
    void AddComponentInstance(std::unique_ptr<Component> c) { Attach(std::move(c)); }

private:
    friend class Engine;
    friend class Component;
    friend class Scene;
    friend void DontDestroyOnLoad(Object* object);
    Object(std::string name, Scene* scene);

    // Lookups by type remember what they found (the matching components, in order) until the
    // object's components change; one tag per type tells them apart.
    template <class T>
    static inline constexpr char kTypeTag = 0;
    struct Lookup {
        const void* type;
        uint32_t begin, count;
    };
    template <class T>
    const Lookup& Find() const {
        const void* type = &kTypeTag<std::remove_cv_t<T>>;
        for (const Lookup& l : lookups_)
            if (l.type == type) return l;
        auto begin = static_cast<uint32_t>(found_.size());
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_)
                found_.push_back(const_cast<void*>(static_cast<const void*>(t)));
        return lookups_.emplace_back(Lookup{type, begin, static_cast<uint32_t>(found_.size()) - begin});
    }
    // The components changed (one added, removed or asked to go): lookups start again.
    void ComponentsChanged() {
        lookups_.clear();
        found_.clear();
        transform_.Touch();
    }
    void SetActiveInHierarchy(bool active);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void SetSceneRecursive(Scene* scene);
    // Runs Awake/OnEnable (or OnDisable) on this subtree after its effective activity changed.
    void PropagateActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dead_ = false;
    uint32_t engineIndex_ = 0;  // slot in the engine's object list
    uint32_t rootSlot_ = 0;     // while a root: slot in its scene's list of roots
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static inline uint64_t stateVersion_ = 0;
    mutable std::vector<Lookup> lookups_;
    mutable std::vector<void*> found_;
    Transform transform_{*this};
};

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

// Ends an object (with its children) or a component at the end of this frame.
void Destroy(Object* object);
void Destroy(Component* component);
// Ends an object after the given seconds of scaled time.
void Destroy(Object* object, float delaySeconds);
// Moves an object's root to the persistent scene, which no scene load unloads.
void DontDestroyOnLoad(Object* object);

// Copies a live object with its children and its clonable components (see Component::Clone),
// under parent (none: a root of the active scene), optionally placed at a world position and
// rotation. Awake and OnEnable of the copy run after the whole copy exists.
Object* Instantiate(const Object& original, Object* parent = nullptr);
Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

// Finding objects in the loaded scenes (the persistent one included). Only active objects,
// as a player of the scene would see them.
Object* Find(std::string_view nameOrPath);
std::vector<Object*> FindObjectsWithTag(std::string_view tag);

}  // namespace engine
