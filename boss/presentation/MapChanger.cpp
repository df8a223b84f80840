/*
 * Switches the maps once, on Awake: zone 2 leaves only maps[1] active, and a zone without a map
 * leaves none.
 */
#include "boss/presentation/MapChanger.h"

#include "data/SaveData.h"

namespace Pellmora::Boss::Presentation {

void MapChanger::Awake() {
    const int32_t zone = SaveData::QuestZone();
    for (size_t i = 0; i < maps.size(); ++i)
        if (engine::Object* map = maps[i].Get()) map->SetActive(zone == static_cast<int32_t>(i) + 1);
}

}  // namespace Pellmora::Boss::Presentation
