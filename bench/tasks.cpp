// Cost of resuming suspended tasks in the frame loop, and of a subject emission.
// BM_ResumeTasksInOneFrame/N: one frame resuming N tasks that each wait for the next frame again.
// "ratio_to_bare" is that frame over N resumes of bare coroutines doing the same count, measured
// in the same run (the goal: under 2.5 at 10,000 tasks, under 3 at 100,000).
// "bytes_per_waiting_task" is the heap a waiting task holds (its coroutine frame, its state and
// its place in the scheduler), "bare_bytes_per_task" the bare coroutine's frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <coroutine>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"

// Heap bytes in use, as the allocator hands them out (the program's only operator new). GCC
// takes the free of what this operator new gave for a mismatch once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
size_t g_heapBytes = 0;
}
void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_heapBytes += malloc_usable_size(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_heapBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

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

struct Bare {
    double secondsPerPass;
    double bytesPerTask;
};

Bare MeasureBare(int count, int passes) {
    int64_t resumed = 0;
    std::vector<BareLoop> loops;
    loops.reserve(count);
    const size_t before = g_heapBytes;
    for (int i = 0; i < count; ++i) loops.push_back(BareEveryResume(&resumed));
    const double bytes = double(g_heapBytes - before) / count;
    for (auto& l : loops) l.handle.resume();  // as the engine's side, one pass before timing
    auto t0 = std::chrono::steady_clock::now();
    for (int p = 0; p < passes; ++p)
        for (auto& l : loops) l.handle.resume();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / passes;
    benchmark::DoNotOptimize(resumed);
    for (auto& l : loops) l.handle.destroy();
    return {seconds, bytes};
}

// One frame that resumes N tasks waiting for the next frame (each waits again).
void BM_ResumeTasksInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine e;
    e.Step(1.f / 60);  // the scheduler and the frame loop's handlers exist before counting
    int64_t resumed = 0;
    std::vector<engine::task::Task<void>> tasks;
    tasks.reserve(count);
    const size_t before = g_heapBytes;
    for (int i = 0; i < count; ++i) tasks.push_back(EveryFrame(&resumed));
    const double bytes = double(g_heapBytes - before) / count;
    e.Step(1.f / 60);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) e.Step(1.f / 60);
    double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    benchmark::DoNotOptimize(resumed);
    // As many resumes as the engine's side made, and at least two million.
    const int passes = std::max<int>(std::max<int>(2'000'000 / count, 20), static_cast<int>(state.iterations()));
    Bare bare = MeasureBare(count, passes);
    state.counters["ratio_to_bare"] = bare.secondsPerPass > 0 ? frame / bare.secondsPerPass : 0;
    state.counters["bytes_per_waiting_task"] = bytes;
    state.counters["bare_bytes_per_task"] = bare.bytesPerTask;
}
BENCHMARK(BM_ResumeTasksInOneFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
