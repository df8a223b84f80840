// Cost of resuming suspended tasks in the frame loop, and of a subject emission.
// "ratio_to_bare" is one frame resuming 10,000 tasks over 10,000 resumes of bare coroutines that
// do the same count (the goal: under 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"

namespace {

engine::task::Task<void> EveryFrame(int64_t* counter) {
    for (;;) {
        co_await engine::task::NextFrame();
        ++*counter;
    }
}

// The bare side: a coroutine that suspends for ever and is resumed by hand.
struct BareLoop {
    struct promise_type {
        BareLoop get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareLoop BareEveryResume(int64_t* counter) {
    for (;;) {
        co_await std::suspend_always{};
        ++*counter;
    }
}

double BarePassSeconds(int passes) {
    int64_t resumed = 0;
    std::vector<BareLoop> loops;
    loops.reserve(10000);
    for (int i = 0; i < 10000; ++i) loops.push_back(BareEveryResume(&resumed));
    auto t0 = std::chrono::steady_clock::now();
    for (int p = 0; p < passes; ++p)
        for (auto& l : loops) l.handle.resume();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / passes;
    benchmark::DoNotOptimize(resumed);
    for (auto& l : loops) l.handle.destroy();
    return seconds;
}

// One frame that resumes 10,000 tasks waiting for the next frame (each waits again).
void BM_Resume10000TasksInOneFrame(benchmark::State& state) {
    engine::Engine e;
    int64_t resumed = 0;
    std::vector<engine::task::Task<void>> tasks;
    tasks.reserve(10000);
    for (int i = 0; i < 10000; ++i) tasks.push_back(EveryFrame(&resumed));
    e.Step(1.f / 60);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) e.Step(1.f / 60);
    double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
    benchmark::DoNotOptimize(resumed);
    double bare = BarePassSeconds(std::max<int>(200, static_cast<int>(state.iterations())));
    state.counters["ratio_to_bare"] = bare > 0 ? frame / bare : 0;
}
BENCHMARK(BM_Resume10000TasksInOneFrame)->Unit(benchmark::kMicrosecond);

// One emission reaching 1,000 subscribers.
void BM_SubjectEmitTo1000Subscribers(benchmark::State& state) {
    engine::rx::Subject<int> subject;
    int64_t sum = 0;
    std::vector<engine::rx::Disposable> subs;
    for (int i = 0; i < 1000; ++i) subs.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
    int v = 0;
    for (auto _ : state) subject.OnNext(++v);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SubjectEmitTo1000Subscribers)->Unit(benchmark::kMicrosecond);

}  // namespace
