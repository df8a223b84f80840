#pragma once
// A small hit-point bar that floats over an agent's head: a dark back and a coloured fill
// scaled to the share of hit points left.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pellmora::World::TowerDefense::Presentation {

class AgentHpBar : public engine::Clonable<AgentHpBar> {
public:
    engine::Object* fill = nullptr;
    float width = 0.9f;

    // Builds the bar under parent at the given height; returns its component.
    static AgentHpBar* Build(engine::Object& parent, float height, bool friendly);
    void SetHp(float fraction);
    void Show(bool visible) { GetObject().SetActive(visible); }
    float Fraction() const { return fraction_; }

private:
    float fraction_ = 1;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
