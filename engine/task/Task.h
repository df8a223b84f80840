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
#include <exception>
#include <functional>
#include <memory>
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

struct TaskStateBase {
    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    std::string errorText;
    int handles = 0;       // Task objects alive
    bool observed = false; // someone read the outcome
    bool reported = false;
    IntrusiveList<Continuation, ContTag> continuations;
    std::vector<std::function<void()>> callbacks;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        while (Continuation* c = continuations.PopFront()) (void)c;
    }

    bool Done() const { return status != TaskStatus::Pending; }

    void SetError(std::exception_ptr e) {
        error = e;
        errorText = ErrorText(e);
    }

    // Completes with the outcome set beforehand; runs whatever waits, in the order it began.
    void Finish(TaskStatus s) {
        if (Done()) return;
        status = s;
        bool waited = !continuations.Empty() || !callbacks.empty();
        if (waited) observed = true;
        while (Continuation* c = continuations.PopFront()) c->OnTaskCompleted();
        auto cbs = std::move(callbacks);
        callbacks.clear();
        for (auto& cb : cbs) cb();
        if (!waited && handles == 0) MaybeReport();
    }

    void MaybeReport() {
        if (status == TaskStatus::Faulted && !observed && !reported) {
            reported = true;
            ReportUnobserved(errorText);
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
            callbacks.push_back(std::move(cb));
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

template <class T>
struct TaskAwaiter : Waiter, Continuation {
    std::shared_ptr<TaskState<T>> state;
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> s) : state(std::move(s)) {}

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
        auto state = h.promise().state;
        TaskStatus outcome = h.promise().outcome;
        h.promise().finishing = true;
        h.destroy();  // the frame goes first: the locals are already gone, now the promise
        state->Finish(outcome);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskStatus outcome = TaskStatus::Succeeded;
    bool finishing = false;

    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase() {
        // Destroyed without finishing: the engine ended while the task waited.
        if (!finishing && !state->Done()) state->status = TaskStatus::Canceled;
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
            state->SetError(e);
        }
    }
};

template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    void return_value(T v) { this->state->value.emplace(std::move(v)); }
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
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {
        if (state_) state_->AddHandle();
    }
    Task(const Task& o) : Task(o.state_) {}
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
    std::string ErrorText() const { return state_ ? state_->errorText : std::string(); }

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

    const std::shared_ptr<State>& StatePtr() const { return state_; }

private:
    void Release() {
        if (auto s = std::move(state_)) s->ReleaseHandle();
    }
    std::shared_ptr<State> state_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> detail::Promise<void>::get_return_object() { return Task<void>(this->state); }

// A task completed by hand: a callback-based operation made awaitable.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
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
    std::shared_ptr<detail::TaskState<T>> state_;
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
