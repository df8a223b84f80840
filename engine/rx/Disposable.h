#pragma once
// Disposables: handles that end a subscription (or anything else) once. A Disposable is a
// cheap shared handle; disposing any copy disposes it, and only the first time counts. It
// can be bound to an object's life, a token or a group.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"

namespace engine::rx {

class CompositeDisposable;

class Disposable {
public:
    // An empty disposable: disposing it does nothing.
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);

    void Dispose() const;
    bool IsDisposed() const { return !s_ || s_->disposed; }

    // Disposes this when the object (or component) is destroyed (at once when it already is).
    const Disposable& AddTo(Lifetime& owner) const;
    // Disposes this when the token is cancelled.
    const Disposable& AddTo(const task::CancellationToken& token) const;
    // Disposed with the group.
    const Disposable& AddTo(CompositeDisposable& group) const;

private:
    struct State {
        std::function<void()> fn;
        bool disposed = false;
        Connection life;
        task::CancellationTokenRegistration token;
    };
    explicit Disposable(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::shared_ptr<State> s_;
};

// A group of disposables, disposed together. Clear disposes the members and keeps the group
// usable; after Dispose every later addition is disposed at once. Destroying the group
// disposes it, so a component's group ends its subscriptions with the component.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable d);
    void Clear();
    void Dispose();
    bool IsDisposed() const { return disposed_; }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

// Holds one disposable at a time; setting another disposes the one before.
class SerialDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() { Dispose(); }
    void Set(Disposable d);
    void Dispose();

private:
    Disposable current_;
    bool disposed_ = false;
};

}  // namespace engine::rx
