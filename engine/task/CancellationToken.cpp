#include "engine/task/CancellationToken.h"

#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine::task {
namespace detail {

CancelState::~CancelState() {
    links.clear();
    while (CancelNode* n = nodes.PopFront()) n->OnDetached();
}

void CancelState::Register(CancelNode* node) {
    if (canceled) {
        node->OnCanceled();
        return;
    }
    if (disposed) return;  // never cancelled from now on
    nodes.PushBack(node);
}

void CancelState::Cancel() {
    if (canceled || disposed) return;
    canceled = true;
    // A callback may register or drop others, or drop this state's last owner (a task ending
    // on cancellation releases its linked source): stay alive and take nodes one at a time.
    auto self = shared_from_this();
    auto parents = std::move(links);
    links.clear();
    while (CancelNode* n = nodes.PopFront()) n->OnCanceled();
}

namespace {

struct FunctionNode final : CancelNode {
    std::function<void()> fn;
    explicit FunctionNode(std::function<void()> f) : fn(std::move(f)) {}
    void OnCanceled() override {
        auto f = std::move(fn);
        fn = nullptr;
        if (f) f();
    }
    // The callback may own this node (a subscription bound to a token): let it go last.
    void OnDetached() override {
        auto f = std::move(fn);
        fn = nullptr;
    }
};

struct LinkNode final : CancelNode {
    CancelState* child;
    explicit LinkNode(CancelState* c) : child(c) {}
    void OnCanceled() override { child->Cancel(); }
};

}  // namespace
}  // namespace detail

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    CancellationTokenRegistration reg;
    if (!state_) return reg;
    if (state_->canceled) {
        if (callback) callback();
        return reg;
    }
    auto node = std::make_unique<detail::FunctionNode>(std::move(callback));
    state_->Register(node.get());
    reg.node_ = std::move(node);
    return reg;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource src;
    for (const auto& t : tokens) {
        if (!t.CanBeCanceled()) continue;
        if (t.IsCancellationRequested()) {
            src.Cancel();
            break;
        }
        auto link = std::make_unique<detail::LinkNode>(src.state_.get());
        t.RegisterNode(link.get());
        src.state_->links.push_back(std::move(link));
    }
    return src;
}

void CancellationTokenSource::Cancel() {
    auto keep = state_;
    keep->Cancel();
}

void CancellationTokenSource::Dispose() {
    if (state_->disposed) return;
    state_->disposed = true;
    state_->links.clear();
}

namespace {
// One source per living object, dropped when the object goes.
std::unordered_map<const Lifetime*, CancellationTokenSource>& DestroySources() {
    static std::unordered_map<const Lifetime*, CancellationTokenSource> map;
    return map;
}
}  // namespace

CancellationToken GetCancellationTokenOnDestroy(Lifetime& object) {
    if (!object.IsAlive()) {
        CancellationTokenSource gone;
        gone.Cancel();
        return gone.Token();
    }
    auto& map = DestroySources();
    auto it = map.find(&object);
    if (it != map.end()) return it->second.Token();
    CancellationTokenSource src;
    map.emplace(&object, src);
    const Lifetime* key = &object;
    object.OnDestroyed([key, src]() mutable {
        DestroySources().erase(key);
        src.Cancel();
    });
    return src.Token();
}

}  // namespace engine::task
