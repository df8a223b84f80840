// One 540 x 960 frame of the software renderer: 60 models on a battlefield under a perspective
// camera, and a HUD of 40 widgets (panels, icons, gauges and texts), drawn headless.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/Models.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/SceneProjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace {

using engine::Color;
using engine::Object;

// Sets the whole scene up in its constructor, so the benchmarks time only what they do with it
// afterwards. The engine is declared before the front end: it is there for the first
// Object::Create, and it is destroyed last.
struct Battlefield {
    engine::Engine engine;
    platform::SdlFrontEnd frontEnd;
    int triangles = 0;

    Battlefield() {
        frontEnd.Init(true, 540, 960);
        Object* cam = Object::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 11, -9});
        cam->GetTransform().SetEulerAngles({50, 0, 0});
        auto* c = cam->AddComponent<engine::Camera>();
        c->fieldOfView = 50;
        c->backgroundColor = Color::FromRgb(0x7FBF6A);
        Object* sun = Object::Create("Sun");
        sun->GetTransform().SetEulerAngles({45, 30, 0});
        sun->AddComponent<engine::DirectionalLight>();

        // Seventeen ids are shared out over 60 models: the first nine come up four times and the
        // other eight three times (36 + 24).
        const uint64_t ids[] = {100001, 200001, 200002, 200003, 200005, 200009, 200012, 200014, 200015,
                                500001, 500002, 500004, 500007, 500009, 500010, 500021, 500027};
        for (int i = 0; i < 60; ++i) {
            uint64_t id = ids[i % (sizeof(ids) / sizeof(ids[0]))];
            auto tpl = art::LoadModel("Model/" + std::to_string(id));
            Object* o = tpl->Instantiate();
            // Ten columns one unit apart by six rows 1.3 apart, centred on x = 0. For i = 37,
            // column 7 of row 3, this gives x = 2.5 and z = 1.9.
            o->GetTransform().SetPosition({-4.5f + (i % 10) * 1.0f, 0, -2.f + (i / 10) * 1.3f});
            // Steps of 37 degrees wrapped at 360 give each of the 60 models a different yaw; i =
            // 10 comes to 370 and so to 10 degrees.
            o->GetTransform().SetEulerAngles({0, float(i * 37 % 360), 0});
        }

        Object* canvas = Object::Create("HUD");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // Both anchors and the pivot share one corner, so x and y offset the widget's corner from
        // the canvas's, and w and h are its plain size with no stretching.
        auto rect = [&](float x, float y, float w, float h) {
            Object* o = Object::Create("W", canvas);
            auto* rt = o->AddComponent<engine::RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0, 0};
            rt->sizeDelta = {w, h};
            rt->anchoredPosition = {x, y};
            return o;
        };
        for (int i = 0; i < 20; ++i) {
            Object* o = rect(10 + (i % 5) * 105.f, 10 + (i / 5) * 70.f, 96, 60);
            auto* img = o->AddComponent<engine::Image>();
            // Odd cells are icons and even ones translucent panels. The modulo keeps the ids
            // within 200001 to 200015: i = 19 loads 200005.
            if (i % 2) img->sprite = art::LoadIcon("Icon/" + std::to_string(200001 + i % 15));
            else img->color = Color(0.1f, 0.12f, 0.2f, 0.7f);
            // The last of the five columns becomes gauges filled to 60 percent: cells 4 and 14 are
            // panels, 9 and 19 icons.
            if (i % 5 == 4) {
                img->type = engine::Image::Type::Filled;
                img->fillAmount = 0.6f;
            }
        }
        for (int i = 0; i < 20; ++i) {
            Object* o = rect(10 + (i % 4) * 130.f, 700 + (i / 4) * 50.f, 125, 44);
            auto* t = o->AddComponent<engine::Text>();
            // Every third text from i = 0 carries a colour tag, seven of the twenty: i = 3 reads
            // x3000 coins, while i = 4 reads Lv.5.
            t->text = i % 3 ? "Lv." + std::to_string(i + 1) : "<color=#FFD700>x" + std::to_string(1000 * i) + "</color> coins";
            t->fontSize = 20;
            t->alignment = engine::TextAnchor::MiddleCenter;
        }
        engine.Step(1.f / 60);
        frontEnd.Draw();  // uploads icons and text once, as a running game has
        std::vector<engine::ScreenTriangle> tris;
        auto& rs = engine::RenderService::Get();
        // Projected once outside any timing, for the count alone; the triangle buffer goes when
        // the constructor ends.
        triangles = engine::ProjectScene(*c, rs.Renderers(), rs.MainLight(), tris).trianglesOut;
    }
    // The body runs before the members are destroyed, so the front end shuts down while the engine
    // and its objects still exist.
    ~Battlefield() { frontEnd.Shutdown(); }
};

void BM_DrawFrame(benchmark::State& state) {
    Battlefield b;
    for (auto _ : state) b.frontEnd.Draw();
    state.counters["triangles"] = b.triangles;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// The same frame without the HUD, and the HUD without the models: where the time goes.
void BM_DrawFrameParts(benchmark::State& state) {
    Battlefield b;
    bool models = state.range(0) == 0;
    if (engine::Object* hud = engine::Find("HUD"); hud && models) hud->SetActive(false);
    // The loop walks a copy of the list, so it holds even if switching a renderer off alters the
    // service's own list.
    if (!models)
        for (auto* r : std::vector<engine::MeshRenderer*>(engine::RenderService::Get().Renderers())) r->SetEnabled(false);
    for (auto _ : state) b.frontEnd.Draw();
    state.SetLabel(models ? "models only" : "HUD only");
}
BENCHMARK(BM_DrawFrameParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CPU projection alone (transform, cull, light, sort), without rasterising.
void BM_ProjectScene(benchmark::State& state) {
    Battlefield b;
    auto* cam = engine::Camera::Main();
    auto& rs = engine::RenderService::Get();
    // Kept outside the loop so that its memory can be reused from one projection to the next.
    std::vector<engine::ScreenTriangle> tris;
    for (auto _ : state) {
        engine::ProjectScene(*cam, rs.Renderers(), rs.MainLight(), tris);
        benchmark::DoNotOptimize(tris.data());
    }
    state.counters["triangles"] = double(tris.size());
}
BENCHMARK(BM_ProjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
