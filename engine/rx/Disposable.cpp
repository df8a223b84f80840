#include "engine/rx/Disposable.h"

namespace engine::rx {

Disposable::Disposable(std::function<void()> onDispose) : s_(std::make_shared<State>()) { s_->fn = std::move(onDispose); }

void Disposable::Dispose() const {
    if (!s_ || s_->disposed) return;
    auto keep = s_;
    keep->disposed = true;
    auto fn = std::move(keep->fn);
    keep->fn = nullptr;
    keep->life.Disconnect();
    keep->token.Dispose();
    if (fn) fn();
}

const Disposable& Disposable::AddTo(Lifetime& owner) const {
    if (IsDisposed()) return *this;
    if (!owner.IsAlive()) {
        Dispose();
        return *this;
    }
    // The binding keeps the subscription alive: callers drop the handle once bound.
    std::shared_ptr<State> strong = s_;
    s_->life = owner.OnDestroyed([strong] { Disposable(strong).Dispose(); });
    return *this;
}

const Disposable& Disposable::AddTo(const task::CancellationToken& token) const {
    if (IsDisposed() || !token.CanBeCanceled()) return *this;
    if (token.IsCancellationRequested()) {
        Dispose();
        return *this;
    }
    // The registration lives in the state and holds it, until the token fires or the
    // subscription is disposed (either drops the registration and ends the cycle).
    std::shared_ptr<State> strong = s_;
    s_->token = token.Register([strong] { Disposable(strong).Dispose(); });
    return *this;
}

const Disposable& Disposable::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    // Drop members that ended on their own, so a long-lived group does not grow.
    if (items_.size() >= 32 && items_.size() % 32 == 0)
        std::erase_if(items_, [](const Disposable& x) { return x.IsDisposed(); });
    items_.push_back(std::move(d));
}

void CompositeDisposable::Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d.Dispose();
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

void SerialDisposable::Set(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    auto old = std::move(current_);
    current_ = std::move(d);
    old.Dispose();
}

void SerialDisposable::Dispose() {
    disposed_ = true;
    auto old = std::move(current_);
    current_ = Disposable();
    old.Dispose();
}

}  // namespace engine::rx
