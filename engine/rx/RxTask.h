#pragma once
// Awaiting streams: the first item of a stream as a task.
#include <memory>
#include <stdexcept>

#include "engine/rx/Observable.h"
#include "engine/task/Task.h"

namespace engine::rx {

// The first item; fails when the stream ends (or fails) without one; cancelled with the token.
template <class T>
task::Task<T> FirstAsync(Observable<T> source, task::CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    task::TaskCompletionSource<T> done;
    struct Guard {
        Disposable subscription;
        task::CancellationTokenRegistration registration;
        ~Guard() { subscription.Dispose(); }
    } guard;
    guard.subscription = source.Subscribe(Observer<T>{
        [done](const T& v) mutable { done.TrySetResult(v); },
        [done](std::exception_ptr e) mutable { done.TrySetException(e); },
        [done]() mutable {
            done.TrySetException(std::make_exception_ptr(std::runtime_error("Sequence contains no elements.")));
        }});
    if (done.IsCompleted()) guard.subscription.Dispose();
    else guard.registration = token.Register([done]() mutable { done.TrySetCanceled(); });
    co_return co_await done.GetTask();
}

}  // namespace engine::rx
