// Cost of one frame with 1,000 active objects, each with one updating component, against a bare
// loop making the same 1,000 virtual calls with the same work on objects of the same size;
// "ratio_to_bare" is the frame's time over the bare loop's (the goal: under 5).
// BM_RootObjectsOfEveryScene: reading the roots of every loaded scene and of the persistent one
// (as a test driver looking for a control does) with 16,000 objects about, most of them deep in
// a few trees, as on the team screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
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

// The bare side: the same update on plain objects, each beside a stand-in for its object.
float g_bareDelta = 1.f / 60;
struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct BareSpinner : BareBase {
    float angle = 0;
    engine::Vec3* position = nullptr;
    char pad[sizeof(Spinner) > sizeof(BareBase) + 16 ? sizeof(Spinner) - sizeof(BareBase) - 16 : 1] = {};
    void Update() override {
        angle += 90.f * g_bareDelta;
        *position = {angle, 0, 0};
    }
};
struct BareObject {
    engine::Vec3 position;
    char pad[sizeof(engine::Object) > sizeof(engine::Vec3) ? sizeof(engine::Object) - sizeof(engine::Vec3) : 1] = {};
};

// Made once, before any engine: where the bare objects land in the heap must not hang on what
// the engine's side allocated and freed before them.
struct BareSet {
    std::vector<std::unique_ptr<BareObject>> objects;
    std::vector<std::unique_ptr<BareBase>> spinners;
    std::vector<BareBase*> calls;
    BareSet() {
        for (int i = 0; i < 1000; ++i) {
            objects.push_back(std::make_unique<BareObject>());
            auto s = std::make_unique<BareSpinner>();
            s->position = &objects.back()->position;
            calls.push_back(s.get());
            spinners.push_back(std::move(s));
        }
    }
};
BareSet& Bare() {
    static BareSet set;
    return set;
}

double BarePassSeconds(int passes) {
    const std::vector<BareBase*>& calls = Bare().calls;
    auto t0 = std::chrono::steady_clock::now();
    for (int p = 0; p < passes; ++p) {
        for (BareBase* b : calls) b->Update();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / passes;
}

void BM_EngineFrame1000Objects(benchmark::State& state) {
    Bare();
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::Object::Create("spinner")->AddComponent<Spinner>();
    e.Step(1.f / 60);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) e.Step(1.f / 60);
    double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
    double bare = BarePassSeconds(std::max<int>(2000, static_cast<int>(state.iterations())));
    state.counters["ratio_to_bare"] = bare > 0 ? frame / bare : 0;
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);

// Three scenes of 40 roots, each root over a tree of about 130 objects, and 8 persistent roots.
void BM_RootObjectsOfEveryScene(benchmark::State& state) {
    engine::Engine e;
    for (const char* name : {"Team", "Overlay", "Dialogs"}) {
        e.RegisterScene(name, [](engine::Scene&) {
            for (int r = 0; r < 40; ++r) {
                engine::Object* root = engine::Object::Create("root");
                for (int i = 0; i < 12; ++i) {
                    engine::Object* row = engine::Object::Create("row", root);
                    for (int j = 0; j < 10; ++j) engine::Object::Create("cell", row);
                }
            }
        });
        e.LoadSceneImmediate(name, engine::LoadSceneMode::Additive);
    }
    for (int i = 0; i < 8; ++i) engine::DontDestroyOnLoad(engine::Object::Create("kept"));
    size_t roots = 0;
    for (auto _ : state) {
        roots = 0;
        for (engine::Scene* s : e.LoadedScenes()) roots += s->RootObjects().size();
        roots += e.PersistentScene().RootObjects().size();
        benchmark::DoNotOptimize(roots);
    }
    state.counters["objects"] = static_cast<double>(e.ObjectCount());
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_RootObjectsOfEveryScene)->Unit(benchmark::kMicrosecond);

}  // namespace
