#pragma once
// Cancellation for tasks, streams and tweens. A source owns the state; tokens are cheap
// copies that can only watch it. Cancelling runs every registered callback once, at once, in
// the order registered. A default token can never be cancelled.
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/task/IntrusiveList.h"

namespace engine {
class Lifetime;
}

namespace engine::task {

// Thrown out of an await whose token was cancelled; a task that lets it escape ends as
// cancelled, quietly.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {

struct CancelTag {};
struct CancelState;

// A callback registered on a cancellation state; owned by whoever registered it. It is
// registered while its hook sits in the state's list (the list is the state's only trace in it).
struct CancelNode : ListHook<CancelTag> {
    CancelNode() = default;
    CancelNode(CancelNode&&) noexcept : ListHook<CancelTag>() {}
    virtual ~CancelNode() { Unregister(); }
    virtual void OnCanceled() = 0;
    // The state went without being cancelled: drop what the callback holds.
    virtual void OnDetached() {}
    void Unregister() {
        if (Linked()) IntrusiveList<CancelNode, CancelTag>::Of(this)->Remove(this);
    }
};

struct CancelState : std::enable_shared_from_this<CancelState> {
    bool canceled = false;
    bool disposed = false;
    IntrusiveList<CancelNode, CancelTag> nodes;
    // Links to parent tokens (linked sources); dropped on dispose or cancel.
    std::vector<std::unique_ptr<CancelNode>> links;

    CancelState() = default;
    CancelState(const CancelState&) = delete;
    ~CancelState();
    void Cancel();
    void Register(CancelNode* node);  // runs node at once when already cancelled
};

}  // namespace detail

class CancellationTokenRegistration;

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs callback when the token is cancelled (at once when it already is). The callback
    // stays registered while the returned registration lives.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    // For awaiters that embed their own node.
    void RegisterNode(detail::CancelNode* node) const {
        if (state_) state_->Register(node);
    }

    bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&&) noexcept = default;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&&) noexcept = default;
    ~CancellationTokenRegistration() = default;
    void Dispose() { node_.reset(); }

private:
    friend class CancellationToken;
    // The state does not outlive its sources and tokens for us: when it goes, it lets go of
    // the node (and the node of what its callback holds).
    std::unique_ptr<detail::CancelNode> node_;
};

// A source of cancellation. Copies share one state (a source is a reference, like the token
// of an object's destruction that many tasks hold).
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

    // A source that is cancelled when any of the tokens is (at once when one already is).
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->canceled; }
    // Does nothing once cancelled or disposed.
    void Cancel();
    // Unlinks from the parent tokens; a disposed source is never cancelled afterwards.
    void Dispose();
    bool IsDisposed() const { return state_->disposed; }

    bool operator==(const CancellationTokenSource& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<detail::CancelState> state_;
};

// The token that is cancelled when the object (or component) is destroyed; one per object.
CancellationToken GetCancellationTokenOnDestroy(Lifetime& object);

}  // namespace engine::task
