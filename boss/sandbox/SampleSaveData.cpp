/*
 * Seeds the team save from Awake with equipment and minions. Each list is checked and saved
 * separately, so a save that has equipment but no minions gains only the minions, and a later run
 * finds both filled and adds nothing.
 */
#include "boss/sandbox/SampleSaveData.h"

#include <memory>
#include <string>
#include <vector>

#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"

namespace Pellmora::Boss::Sandbox {

namespace {
// Each call draws a new GUID, so items with the same id remain distinct.
SaveData::LvEntityPtr Item(uint64_t id, int32_t rank) {
    return std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), id, 1, rank, 0);
}
}  // namespace

void SampleSaveData::Seed() {
    namespace Team = SaveData::Team;
    if (Team::PossessionEquipList().empty()) {
        engine::log::Info("equipList.Count = " + std::to_string(Team::PossessionEquipList().size()));
        std::vector<SaveData::LvEntityPtr> equips;
        // 300001 is listed twice on purpose of having two separate copies of one item.
        for (uint64_t id : {300001, 300001, 310001, 310002, 320002, 320003, 330001, 330003, 340001, 340002, 350002})
            equips.push_back(Item(id, 1));
        Team::AddPossessionEquips(equips);
        Team::SavePossessionEquipList();
    }
    if (Team::PossessionMinionList().empty()) {
        engine::log::Info("PossessionMinionList.Count = " + std::to_string(Team::PossessionMinionList().size()));
        Team::AddPossessionMinions({Item(200001, 2), Item(200002, 1), Item(200003, 1)});
        Team::SavePossessionMinionList();
    }
}

}  // namespace Pellmora::Boss::Sandbox
