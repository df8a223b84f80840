#pragma once
// A passage stone between two lines of the battle map. Whole, it blocks the passage and shows
// its model; broken (or absent) the passage is open. Stones are only ever broken by a zone's
// map pattern.
#include <cstdint>

#include "data/Status.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pellmora::World::TowerDefense::Presentation {

class WaypointObstacle : public engine::Clonable<WaypointObstacle> {
public:
    bool isEmpty = false;
    engine::Object* model = nullptr;  // shown while the stone is whole
    ::Pellmora::Status status;        // not read by the battle

    bool IsEmpty() const { return isEmpty; }
    void SetIsEmpty(bool v) {
        isEmpty = v;
        RefreshModel();
    }
    bool IsBrokenOrEmpty() const { return isEmpty; }
    int32_t Hp() const { return hp; }
    void SetHp(int32_t v) { hp = v; }
    int32_t DefaultHp() const { return defaultHp; }
    void SetDefaultHp(int32_t v) { defaultHp = v; }
    void TakeDamage(int32_t damage) { hp -= damage; }

    void RefreshModel() {
        if (model) model->SetActive(!isEmpty);
    }

protected:
    void Start() override { hp = defaultHp; }

private:
    int32_t hp = 10;
    int32_t defaultHp = 10;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
