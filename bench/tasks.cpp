// Cost of resuming suspended tasks in the frame loop, and of a subject emission.
#include <benchmark/benchmark.h>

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

// One frame that resumes 10,000 tasks waiting for the next frame (each waits again).
void BM_Resume10000TasksInOneFrame(benchmark::State& state) {
    engine::Engine e;
    int64_t resumed = 0;
    std::vector<engine::task::Task<void>> tasks;
    tasks.reserve(10000);
    for (int i = 0; i < 10000; ++i) tasks.push_back(EveryFrame(&resumed));
    e.Step(1.f / 60);
    for (auto _ : state) e.Step(1.f / 60);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
    benchmark::DoNotOptimize(resumed);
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
