/*
 * Builds a two-box health bar from shared meshes and materials and resizes its fill as health
 * changes. Build makes a root that faces the camera, hangs both boxes under it and sets the bar
 * full. Later SetHp calls touch the fill alone, so bars share their render resources and differ
 * just in transforms.
 */
#include "world/towerdefense/presentation/AgentHpBar.h"

#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/towerdefense/infrastructure/BillboardObject.h"

namespace Pellmora::World::TowerDefense::Presentation {

namespace {
engine::MeshRef BarMesh() {
    static engine::MeshRef mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({1, 0.14f, 0.04f}));
    return mesh;
}
engine::MaterialRef Unlit(engine::Color c) {
    auto m = engine::MakeMaterial(c);
    m->SetUnlit(true);
    return m;
}
}  // namespace

AgentHpBar* AgentHpBar::Build(engine::Object& parent, float height, bool friendly) {
    // Created on the first call and reused by later bars; recolouring one would recolour every bar
    // that uses it.
    static engine::MaterialRef back = Unlit(engine::Color::FromRgb(0x2A2230));
    static engine::MaterialRef enemy = Unlit(engine::Color::FromRgb(0xE8473C));
    static engine::MaterialRef ally = Unlit(engine::Color::FromRgb(0x5BD46A));
    engine::Object* root = engine::Object::Create("HpBar", &parent);
    root->GetTransform().SetLocalPosition({0, height, 0});
    root->AddComponent<Infrastructure::BillboardObject>();
    engine::Object* bg = engine::Object::Create("Back", root);
    bg->GetTransform().SetLocalScale({0.96f, 1.3f, 1.f});
    bg->AddComponent<engine::MeshRenderer>(BarMesh(), back);
    engine::Object* fill = engine::Object::Create("Fill", root);
    // Both boxes are equally deep, so this offset brings the fill's face out in front of the back.
    fill->GetTransform().SetLocalPosition({0, 0, -0.03f});
    fill->AddComponent<engine::MeshRenderer>(BarMesh(), friendly ? ally : enemy);
    auto* bar = root->AddComponent<AgentHpBar>();
    bar->fill = fill;
    bar->SetHp(1);
    return bar;
}

void AgentHpBar::SetHp(float fraction) {
    fraction_ = std::clamp(fraction, 0.f, 1.f);
    if (!fill) return;
    float w = width * fraction_;
    // The small minimum avoids a zero scale when no health is left.
    fill->GetTransform().SetLocalScale({std::max(w, 0.001f), 1.f, 1.f});
    // The box scales about its centre, so it shifts left by half the lost width. With width 0.9
    // and fraction 0.5, w is 0.45 and x is -0.225, which keeps the left edge at -0.45.
    fill->GetTransform().SetLocalPosition({(w - width) * 0.5f, 0, -0.03f});
}

}  // namespace Pellmora::World::TowerDefense::Presentation
