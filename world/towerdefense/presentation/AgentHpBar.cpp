/*
 * Builds the attackers' hit-point bars and the canvas that holds them. BuildAgentHpBarLayer makes
 * the canvas and hands its layer the camera, the canvas and the bar template; Create then copies
 * that template once per call and ties the copy to a head point such as AddHeadPoint makes.
 * Nothing here moves or shows a bar afterwards: its owner does that each frame.
 */
#include "world/towerdefense/presentation/AgentHpBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {

using engine::Color;

// A slim red bar in a dark rim, small enough to sit on a raider's head.
engine::TemplateRef AttackerBarTemplate() {
    // Built on the first call and shared by later ones; the lambda describes one bar and captures
    // nothing.
    static const engine::TemplateRef bar = std::make_shared<engine::Template>("AttackerHeadUI", [](engine::Object& root) {
        engine::ui::Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {52, 9}, {0, 0});
        engine::ui::AddImage(&root, Color(0.1f, 0.05f, 0.07f, 0.85f));
        auto* slider = root.AddComponent<engine::Slider>();
        slider->interactable = false;
        engine::Object* fill = engine::ui::CreateStretched("Fill", &root);
        // The 1.5 inset on each side leaves the dark image showing as a rim: a 52 by 9 bar has a
        // 49 by 6 fill.
        fill->GetComponent<engine::RectTransform>()->Stretch({1.5f, 1.5f}, {-1.5f, -1.5f});
        engine::ui::AddImage(fill, Color::FromRgb(0xF0504A));
        slider->fillRect = engine::Handle<engine::RectTransform>(fill->GetComponent<engine::RectTransform>());
        slider->SetValueWithoutNotify(1);
        root.AddComponent<Boss::Presentation::HeadUI>();
    });
    return bar;
}

}  // namespace

Boss::Presentation::HeadUI* AgentHpBarLayer::Create(engine::Transform& target) {
    if (!barTemplate) return nullptr;
    engine::Object* o = barTemplate->Instantiate(&GetObject());
    auto* bar = o ? o->GetComponent<Boss::Presentation::HeadUI>() : nullptr;
    if (!bar) return nullptr;
    bar->WorldCamera = worldCamera.Get();
    bar->CanvasRect = canvas ? canvas->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    bar->FollowTarget = &target;
    bar->PositionOffset = positionOffset;
    // Starts hidden because it has not been placed yet; AttackerAgent::PlaceHeadUI activates it
    // once the target is in view.
    o->SetActive(false);
    return bar;
}

AgentHpBarLayer* BuildAgentHpBarLayer(engine::Camera& camera) {
    auto* canvasObject = engine::Object::Create("AgentHpBarCanvas");
    auto* rt = canvasObject->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = AgentHpBarLayer::SortingOrder;
    auto* layer = canvasObject->AddComponent<AgentHpBarLayer>();
    layer->worldCamera = engine::Handle<engine::Camera>(&camera);
    layer->canvas = engine::Handle<engine::Canvas>(canvas);
    layer->barTemplate = AttackerBarTemplate();
    return layer;
}

engine::Transform* AddHeadPoint(engine::Object& model) {
    // Minus infinity marks a model without mesh renderers, which gets a point 1.5 above its
    // origin. With the origin at height 2, a highest bound of 3.8 puts the point at 3.8, and no
    // renderer at all puts it at 3.5.
    float top = -std::numeric_limits<float>::infinity();
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        top = std::max(top, r->WorldBounds().Max().y);
    const engine::Vec3 origin = model.GetTransform().Position();
    engine::Object* point = engine::Object::Create("HeadUIPosition", &model);
    // Placed in the world, so the model's scale (and a boss's later growth) carries it along.
    point->GetTransform().SetPosition({origin.x, std::isfinite(top) ? top : origin.y + 1.5f, origin.z});
    return &point->GetTransform();
}

}  // namespace Pellmora::World::TowerDefense::Presentation
