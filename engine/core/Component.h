#pragma once
// A behaviour attached to an object. The engine calls its hooks in the frame order of
// engine/core/Engine.h: Awake when the object first becomes active (or once its template is
// built), OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once
// before its first Update (on the frame after it was created), Update, FixedUpdate and
// LateUpdate while active and enabled, and OnDestroy when it is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class Object;
class Transform;

class Component : public Lifetime {
public:
    Component() = default;
    // Copies (for cloning objects) carry the settings of the derived class, never the
    // engine's bookkeeping.
    Component(const Component& o) : Lifetime(), hooks_(o.hooks_) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && awoken_ && !dead_ && *objectActive_; }
    // True from the moment Destroy is asked for (the component still exists until the end of
    // the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // A copy of this component for Instantiate of a live object; components that cannot be
    // copied return null and are left out of the copy. Derive from Clonable<T> to get one.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Engine;

    // The per-frame hooks a class overrides, so the frame calls only those. Found from the
    // class itself: a hook inherited from Component unchanged is named as Component's; one
    // that cannot be named from here is overridden out of sight and counts as present.
    enum Hook : uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllHooks = 7 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if (!InheritsFixedUpdate<T>()) hooks |= FixedUpdateHook;
        if (!InheritsUpdate<T>()) hooks |= UpdateHook;
        if (!InheritsLateUpdate<T>()) hooks |= LateUpdateHook;
        return hooks;
    }
    template <class T>
    static constexpr bool InheritsFixedUpdate() {
        if constexpr (requires { &T::FixedUpdate; })
            return std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        return false;
    }
    template <class T>
    static constexpr bool InheritsUpdate() {
        if constexpr (requires { &T::Update; }) return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        return false;
    }
    template <class T>
    static constexpr bool InheritsLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        return false;
    }

    Object* object_ = nullptr;
    const bool* objectActive_ = nullptr;  // the object's active-in-hierarchy flag
    uint64_t sequence_ = 0;  // creation order across the engine
    uint8_t hooks_ = AllHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool dead_ = false;
};

// CRTP helper: a component whose copy constructor makes a correct clone.
template <class Derived, class Base = Component>
class Clonable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
