#pragma once
// The reach circle edit mode shows on a defender place: the circle of the unit's range grows
// from a dot to the range's diameter. It sits with the edit mode that shows it, as the places'
// tap targets sit with the tap handler that reads them; both keep the battle's presentation
// namespace.
#include <array>
#include <cstdint>
#include <vector>

#include "data/AttackRange.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "shell/BattleSettings.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AttackRangeCircle : public engine::Component {
public:
    // Set by the scene's builder.
    std::array<engine::Object*, 3> circles{};  // Close, Middle, Long
    ::Pellmora::Boss::Presentation::BattleSettings battleSettings = ::Pellmora::Boss::Presentation::BattleSettings::Default();
    std::vector<engine::Object*> positions;     // the 9 defender places
    float duration = 0.25f;
    engine::tween::Ease ease = engine::tween::Ease::OutBack;

    void Show(int32_t index, ::Pellmora::AttackRange attackRange);
    void Hide();

private:
    engine::tween::Tween tween;
};

// An empty component that marks the object holding the defender places.
class DefenderPlaceContainer : public engine::Component {};

// The tap collider of one defender place.
class DefenderPlaceRayTarget : public engine::Component {
public:
    int32_t index = 0;         // the defender place, 0-8
    int32_t minionIndex = -1;  // the minion place it shows, 0-7; -1 for the hero's place
    engine::Component* collider = nullptr;

    bool TargetEnable() const { return targetEnable; }
    void SetTargetEnable(bool v) { targetEnable = v; }
    std::string ToString() const;

protected:
    void Start() override;

private:
    bool targetEnable = false;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
