/*
 * Builds the awaiters for delays, conditions and cancellation, and combines tasks. The factory
 * functions only fill in an awaiter; the wait begins when it is awaited, and the scheduler then
 * polls delays and conditions through their static functions. The combinators are coroutines that
 * own their tasks by value, so the tasks stay in the coroutine's frame while it waits.
 */
#include "engine/task/Awaitables.h"

#include "engine/log/Log.h"

namespace engine::task {
namespace detail {

// Rethrowing is how the exception behind the pointer is reached. A null pointer gives an empty
// text, and something not derived from std::exception a fixed one.
std::string ErrorText(std::exception_ptr e) {
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

void ReportUnobserved(const std::string& text) { log::Errorf("Unobserved task exception: {}", text); }

// Each call adds one step's delta, so it must run once per frame or fixed step. The cast holds
// because DelayAwaiter's constructor is what sets this function as its poll.
bool DelayAwaiter::Elapsed(Waiter& w) {
    auto& d = static_cast<DelayAwaiter&>(w);
    const FrameTime& t = d.scheduler->Time();
    // A fixed step is measured in scaled time, so Realtime divides by the scale: a 0.02 s step at
    // scale 0.5 adds 0.04 s. The check for a scale above 0 avoids dividing by zero.
    if (d.timing == Timing::FixedUpdate)
        d.elapsed +=
            d.type == DelayType::Realtime && t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
    else
        d.elapsed += d.type == DelayType::Realtime ? t.unscaledDeltaTime : t.deltaTime;
    // Frame deltas are floats: a tiny allowance keeps 50 frames of 0.02 s at one second.
    return d.elapsed + 1e-5 >= d.seconds;
}

}  // namespace detail

detail::DelayAwaiter Delay(double seconds, DelayType type, Timing timing, CancellationToken token) {
    detail::DelayAwaiter a;
    a.seconds = seconds;
    a.type = type;
    a.timing = timing;
    a.token = std::move(token);
    return a;
}
detail::DelayAwaiter Delay(double seconds, CancellationToken token) {
    return Delay(seconds, DelayType::DeltaTime, Timing::Update, std::move(token));
}
detail::DelayAwaiter Delay(double seconds, DelayType type, CancellationToken token) {
    return Delay(seconds, type, Timing::Update, std::move(token));
}

namespace {
// Shared by the four waits below: the poll ends when the predicate equals until, so passing false
// turns the same check into a wait-while.
detail::ConditionAwaiter Condition(std::function<bool()> p, bool until, Timing timing, CancellationToken token) {
    detail::ConditionAwaiter a;
    a.predicate = std::move(p);
    a.until = until;
    a.timing = timing;
    a.token = std::move(token);
    return a;
}
}  // namespace

detail::ConditionAwaiter WaitUntil(std::function<bool()> p, Timing timing, CancellationToken token) {
    return Condition(std::move(p), true, timing, std::move(token));
}
detail::ConditionAwaiter WaitUntil(std::function<bool()> p, CancellationToken token) {
    return Condition(std::move(p), true, Timing::Update, std::move(token));
}
detail::ConditionAwaiter WaitWhile(std::function<bool()> p, Timing timing, CancellationToken token) {
    return Condition(std::move(p), false, timing, std::move(token));
}
detail::ConditionAwaiter WaitWhile(std::function<bool()> p, CancellationToken token) {
    return Condition(std::move(p), false, Timing::Update, std::move(token));
}

detail::CanceledAwaiter WaitUntilCanceled(CancellationToken token) {
    detail::CanceledAwaiter a;
    a.token = std::move(token);
    return a;
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    // Awaits in list order, so a failure in the third task surfaces only after the first two have
    // succeeded. When one throws, the later ones are not awaited.
    for (auto& t : tasks) co_await t;
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
    TaskCompletionSource<int> done;
    for (size_t i = 0; i < tasks.size(); ++i) {
        // The callback is kept by the task's own state and run by it: the state is there.
        detail::TaskState<void>* s = tasks[i].StatePtr();
        // The callback's copy of done shares its state with the one here, so it can still complete
        // the result after the loop has ended. The first outcome to arrive settles it, and later
        // Try calls change nothing.
        tasks[i].OnCompleted([done, s, i]() mutable {
            if (!s) {  // an empty task counts as done
                done.TrySetResult(static_cast<int>(i));
                return;
            }
            switch (s->status) {
                case TaskStatus::Succeeded: done.TrySetResult(static_cast<int>(i)); break;
                case TaskStatus::Canceled: done.TrySetCanceled(); break;
                case TaskStatus::Faulted: done.TrySetException(s->error); break;
                case TaskStatus::Pending: break;
            }
        });
        // A callback may already have run during registration; the remaining tasks then need none.
        if (done.IsCompleted()) break;
    }
    co_return co_await done.GetTask();
}

Task<bool> SuppressCancellationThrow(Task<void> t) {
    bool canceled = false;
    try {
        co_await t;
    } catch (const OperationCanceledException&) {
        // Only cancellation becomes true; any other exception passes on to the awaiter.
        canceled = true;
    }
    co_return canceled;
}

}  // namespace engine::task
