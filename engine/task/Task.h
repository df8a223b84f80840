#pragma once
// Tasks: C++20 coroutines continued by the frame loop. A function returning Task<T> starts at
// once and runs until its first await; a later step runs when what it awaits is done (a frame,
// a delay, another task, a stream's value, a tween). Awaiting a task gives its value, or
// rethrows its error, or throws OperationCanceledException when it was cancelled.
//
// A task that ends with an error that nobody awaits (every Task handle to it gone, or Forget)
// logs the error's text. Cancellation is quiet: an await on a cancelled token throws
// OperationCanceledException, which unwinds the task (its locals are destroyed, no later step
// runs) and ends it as cancelled.
//
// Mind lambdas: a coroutine lambda reaches its captures through the lambda object, so
// `[&]() -> Task<void> {...}()` on a temporary lambda reads freed memory after its first
// wait. Keep the lambda in a variable that outlives the task, or pass what it needs as
// parameters (parameters are copied into the task).
//
// Mind temporaries in a co_await expression: GCC 12 destroys a lambda or a brace-initialised
// temporary made inside one twice, so whatever they hold (a shared_ptr, a std::function) is
// released twice and read after it is freed. Build the condition or the awaited task into a
// named local first:
//     std::function<bool()> done = [fired] { return *fired; };
//     co_await WaitUntil(done, token);           // not co_await WaitUntil([fired] {...}, token)
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/task/CancellationToken.h"
#include "engine/task/IntrusiveList.h"
#include "engine/task/Scheduler.h"

namespace engine::task {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

namespace detail {

struct ContTag {};

// Something to run when a task completes; unlinks itself when destroyed first.
struct Continuation : ListHook<ContTag> {
    Continuation() = default;
    Continuation(Continuation&&) noexcept {}
    virtual ~Continuation() {
        if (owner) static_cast<IntrusiveList<Continuation, ContTag>*>(owner)->Remove(this);
    }
    virtual void OnTaskCompleted() = 0;
};

// The text of an error, for the log.
std::string ErrorText(std::exception_ptr e);
// Logs a failure that nobody saw.
void ReportUnobserved(const std::string& text);

// What a task's handles, its awaiters and its coroutine share: the outcome and who waits for
// it. Counted by hand (StateRef); a coroutine's state sits in front of its frame, in the same
// allocation (see PromiseBase).
struct TaskStateBase {
    uint32_t refs = 0;     // StateRefs, and one while the coroutine frame it sits with lives
    int handles = 0;       // Task objects alive
    TaskStatus status = TaskStatus::Pending;
    bool observed = false; // someone read the outcome
    bool reported = false;
    std::exception_ptr error;
    IntrusiveList<Continuation, ContTag> continuations;
    std::unique_ptr<std::vector<std::function<void()>>> callbacks;  // made for the first one

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        while (Continuation* c = continuations.PopFront()) (void)c;
    }

    bool Done() const { return status != TaskStatus::Pending; }

    void SetError(std::exception_ptr e) { error = e; }
    std::string ErrorText() const { return detail::ErrorText(error); }

    // Completes with the outcome set beforehand; runs whatever waits, in the order it began.
    void Finish(TaskStatus s) {
        if (Done()) return;
        status = s;
        bool waited = !continuations.Empty() || callbacks;
        if (waited) observed = true;
        while (Continuation* c = continuations.PopFront()) c->OnTaskCompleted();
        if (auto cbs = std::move(callbacks))
            for (auto& cb : *cbs) cb();
        if (!waited && handles == 0) MaybeReport();
    }

    void MaybeReport() {
        if (status == TaskStatus::Faulted && !observed && !reported) {
            reported = true;
            ReportUnobserved(ErrorText());
        }
    }

    void AddHandle() { ++handles; }
    void ReleaseHandle() {
        if (--handles == 0 && Done()) MaybeReport();
    }

    // Runs cb when the task is done (at once when it is).
    void OnCompleted(std::function<void()> cb) {
        if (Done()) {
            observed = true;
            cb();
        } else {
            if (!callbacks) callbacks = std::make_unique<std::vector<std::function<void()>>>();
            callbacks->push_back(std::move(cb));
        }
    }

    void Rethrow() {
        observed = true;
        if (status == TaskStatus::Canceled) throw OperationCanceledException();
        if (status == TaskStatus::Faulted) std::rethrow_exception(error);
        if (status == TaskStatus::Pending) throw std::logic_error("task is not complete");
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// A state on its own (a completion source's): the block holds nothing else.
template <class T>
TaskState<T>* NewState() {
    return new (::operator new(sizeof(TaskState<T>))) TaskState<T>();
}
// Lets go of one reference; the last one frees the block the state begins (and with it the
// frame of its coroutine, long destroyed by then).
template <class T>
void ReleaseState(TaskState<T>* s) noexcept {
    if (--s->refs) return;
    s->~TaskState<T>();
    ::operator delete(static_cast<void*>(s));
}

// A counted reference to a state.
template <class T>
class StateRef {
public:
    StateRef() = default;
    explicit StateRef(TaskState<T>* s) : s_(s) {
        if (s_) ++s_->refs;
    }
    StateRef(const StateRef& o) : StateRef(o.s_) {}
    StateRef(StateRef&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    StateRef& operator=(StateRef o) noexcept {
        std::swap(s_, o.s_);
        return *this;
    }
    ~StateRef() {
        if (s_) ReleaseState(s_);
    }
    TaskState<T>* get() const { return s_; }
    TaskState<T>* operator->() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }

private:
    TaskState<T>* s_ = nullptr;
};

template <class T>
struct TaskAwaiter : Waiter, Continuation {
    StateRef<T> state;
    explicit TaskAwaiter(StateRef<T> s) : state(std::move(s)) {}

    bool await_ready() const noexcept { return !state || state->Done(); }
    void await_suspend(std::coroutine_handle<> h) {
        handle = h;
        Scheduler::Current().Park(this);
        state->continuations.PushBack(this);
    }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            if (state) state->Rethrow();
        } else {
            if (!state) return T{};
            state->Rethrow();
            return *state->value;
        }
    }
    void OnTaskCompleted() override { Resume(); }
};

template <class T>
struct PromiseBase;

template <class T>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        StateRef<T> state(&h.promise().State());
        TaskStatus outcome = h.promise().outcome;
        h.promise().finishing = true;
        h.destroy();  // the frame goes first: the locals are already gone, now the promise
        state->Finish(outcome);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise;

template <class T>
struct PromiseBase {
    // The task's state is made in front of the frame, in the same allocation: one allocation
    // a task, and the frame's first bytes, which every resume reads, hold nothing of it. The
    // frame's own reference goes when the frame does; the block when the last one goes.
    static_assert(alignof(TaskState<T>) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static constexpr size_t kStateBytes =
        (sizeof(TaskState<T>) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) / __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
        __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static void* operator new(size_t frameBytes) {
        void* block = ::operator new(kStateBytes + frameBytes);
        new (block) TaskState<T>();
        static_cast<TaskState<T>*>(block)->refs = 1;
        return static_cast<char*>(block) + kStateBytes;
    }
    static void operator delete(void* frame) noexcept { ReleaseState(StateOf(frame)); }
    static TaskState<T>* StateOf(void* frame) {
        return std::launder(reinterpret_cast<TaskState<T>*>(static_cast<char*>(frame) - kStateBytes));
    }
    TaskState<T>& State() {
        return *StateOf(std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this)).address());
    }

    TaskStatus outcome = TaskStatus::Succeeded;
    bool finishing = false;

    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase() {
        // Destroyed without finishing: the engine ended while the task waited.
        if (!finishing && !State().Done()) State().status = TaskStatus::Canceled;
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        auto e = std::current_exception();
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledException&) {
            outcome = TaskStatus::Canceled;
        } catch (...) {
            outcome = TaskStatus::Faulted;
            State().SetError(e);
        }
    }
};

template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    void return_value(T v) { this->State().value.emplace(std::move(v)); }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using State = detail::TaskState<T>;

    // An empty task counts as done (with a default value).
    Task() = default;
    explicit Task(State* s) : state_(s) {
        if (state_) state_->AddHandle();
    }
    Task(const Task& o) : Task(o.state_.get()) {}
    Task(Task&& o) noexcept : state_(std::move(o.state_)) {}
    Task& operator=(Task o) noexcept {
        std::swap(state_, o.state_);
        return *this;
    }
    ~Task() { Release(); }

    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Succeeded; }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    // The error's text of a faulted task.
    std::string ErrorText() const { return state_ ? state_->ErrorText() : std::string(); }

    // Lets the task run on without anyone awaiting it; an error it ends with is logged.
    void Forget() { Release(); }

    // The outcome of a completed task (for code outside coroutines): the value, or the error
    // rethrown, or OperationCanceledException.
    decltype(auto) GetResult() const {
        if constexpr (std::is_void_v<T>) {
            if (state_) state_->Rethrow();
        } else {
            if (!state_) throw std::logic_error("empty task");
            state_->Rethrow();
            return static_cast<const T&>(*state_->value);
        }
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

    // Runs cb once the task is done (at once when it is); counts as awaiting it.
    void OnCompleted(std::function<void()> cb) const {
        if (state_) state_->OnCompleted(std::move(cb)); else cb();
    }

    State* StatePtr() const { return state_.get(); }

private:
    void Release() {
        if (auto s = std::move(state_)) s->ReleaseHandle();
    }
    detail::StateRef<T> state_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    return Task<T>(&this->State());
}
inline Task<void> detail::Promise<void>::get_return_object() { return Task<void>(&this->State()); }

// A task completed by hand: a callback-based operation made awaitable.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(detail::NewState<T>()) {}
    Task<T> GetTask() const { return Task<T>(state_.get()); }
    bool IsCompleted() const { return state_->Done(); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->Done()) return false;
        state_->value.emplace(std::move(value));
        Finish(TaskStatus::Succeeded);
        return true;
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (state_->Done()) return false;
        Finish(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->Done()) return false;
        state_->SetError(e);
        Finish(TaskStatus::Faulted);
        return true;
    }
    bool TrySetCanceled() {
        if (state_->Done()) return false;
        Finish(TaskStatus::Canceled);
        return true;
    }

private:
    void Finish(TaskStatus s) {
        auto keep = state_;
        keep->Finish(s);
    }
    detail::StateRef<T> state_;
};

// Ready-made tasks.
inline Task<void> CompletedTask() { return {}; }
template <class T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> s;
    s.TrySetResult(std::move(value));
    return s.GetTask();
}
inline Task<void> FromCanceled() {
    TaskCompletionSource<void> s;
    s.TrySetCanceled();
    return s.GetTask();
}

}  // namespace engine::task
