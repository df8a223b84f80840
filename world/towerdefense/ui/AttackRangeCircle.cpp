/*
 * Moves one of three reach circles onto a defender place and grows it with a tween that the
 * component keeps, so that a later call can cut the growth short. The tap targets of the places
 * also get their start state and a readable description here.
 */
#include "world/towerdefense/ui/AttackRangeCircle.h"

#include "engine/format/Format.h"
#include "engine/tween/Shortcuts.h"

namespace Pellmora::World::TowerDefense::Presentation {

void AttackRangeCircle::Show(int32_t index, ::Pellmora::AttackRange attackRange) {
    // Hiding comes first, so a bad index or a missing circle leaves no reach on show.
    Hide();
    int slot = -1;
    switch (attackRange) {
        case ::Pellmora::AttackRange::Close: slot = 0; break;
        case ::Pellmora::AttackRange::Middle: slot = 1; break;
        case ::Pellmora::AttackRange::Long: slot = 2; break;
    }
    if (slot < 0 || !circles[static_cast<size_t>(slot)]) return;
    if (index < 0 || index >= static_cast<int32_t>(positions.size()) || !positions[static_cast<size_t>(index)]) return;
    engine::Object* circle = circles[static_cast<size_t>(slot)];
    float r = battleSettings.AttackRangeValue(attackRange);
    engine::Transform& t = circle->GetTransform();
    engine::Vec3 at = positions[static_cast<size_t>(index)]->GetTransform().Position();
    t.SetPosition({at.x, t.Position().y, at.z});
    t.SetLocalScale({0.1f, 0.1f, 0.1f});
    circle->SetActive(true);
    tween.Kill();
    // The ring mesh has radius 0.5, so a scale of 2 * r gives a radius of r: for r = 3 the scale
    // is 6, and 6 * 0.5 = 3.
    tween = engine::tween::Scale(t, 2 * r, duration).SetEase(ease).SetLink(GetObject());
}

void AttackRangeCircle::Hide() {
    for (engine::Object* c : circles)
        if (c) c->SetActive(false);
}

void DefenderPlaceRayTarget::Start() {
    if (collider) targetEnable = collider->Enabled();
}

std::string DefenderPlaceRayTarget::ToString() const {
    return "DefenderPlaceRayTarget " + engine::format::Format("{0}: {1},", "Index", index) +
           engine::format::Format(" {0}: {1},", "MinionIndex", minionIndex) +
           engine::format::Format(" {0}: {1}", "TargetEnable", targetEnable ? "True" : "False");
}

}  // namespace Pellmora::World::TowerDefense::Presentation
