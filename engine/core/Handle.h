#pragma once
// Weak references to engine objects and components. A handle knows three states: never set,
// alive, and destroyed (the object it was set to has gone), like a scene reference that
// compares equal to nothing once its object is destroyed.
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Base of everything a handle can point at: carries the shared "alive" flag.
class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) : alive_(std::make_shared<bool>(true)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { MarkDead(); }

    std::weak_ptr<bool> AliveToken() const { return alive_; }
    bool IsAlive() const { return *alive_; }

    // Runs once when this is destroyed (right after its OnDestroy hooks), or at once when it
    // already is. Tasks, streams and tweens bound to an object end through this.
    Connection OnDestroyed(std::function<void()> handler) {
        if (!*alive_) {
            handler();
            return {};
        }
        if (!destroyed_) destroyed_ = std::make_unique<Event<>>();
        return destroyed_->Connect(std::move(handler));
    }

protected:
    // Marks the thing as gone before it is freed, so handles read destroyed from then on.
    void MarkDead() {
        if (!*alive_) return;
        *alive_ = false;
        if (destroyed_) {
            auto e = std::move(destroyed_);
            e->Emit();
        }
    }

private:
    std::shared_ptr<bool> alive_;
    std::unique_ptr<Event<>> destroyed_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { Reset(p); }
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.ptr_), alive_(o.alive_), set_(o.set_) {}

    void Reset(T* p = nullptr) {
        ptr_ = p;
        set_ = p != nullptr;
        alive_ = p ? static_cast<const Lifetime*>(p)->AliveToken() : std::weak_ptr<bool>{};
    }

    T* Get() const {
        if (!set_) return nullptr;
        auto a = alive_.lock();
        return a && *a ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool IsSet() const { return set_; }
    // True when the handle was set and its target has been destroyed since.
    bool IsDestroyed() const { return set_ && Get() == nullptr; }

    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U> friend class Handle;
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
    bool set_ = false;
};

}  // namespace engine
