/*
 * Switches a list of scene objects when the component wakes, so that zone 2 leaves objects[1]
 * active and a zone outside the list hides them all.
 */
#include "world/towerdefense/infrastructure/SwitchByZone.h"

#include "data/SaveData.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

void SwitchByZone::Apply(int zone) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) + 1 == zone);
}

void SwitchByZone::Awake() { Apply(SaveData::QuestZone()); }

}  // namespace Pellmora::World::TowerDefense::Infrastructure
