// Cost of one frame with 1,000 active objects, each with one updating component.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.f * engine::Time::DeltaTime();
        GetTransform().SetLocalPosition({angle, 0, 0});
    }
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::Object::Create("spinner")->AddComponent<Spinner>();
    e.Step(1.f / 60);
    for (auto _ : state) e.Step(1.f / 60);
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
