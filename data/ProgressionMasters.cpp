/*
 * Looks up progression records and lists the fields by which the JSON reader fills them. Player
 * levels are found by position; the other lookups compare keys from the first row on, so of two
 * records under one key the earlier answers. A lookup without a match gives null, which callers
 * must expect.
 */
#include "data/ProgressionMasters.h"

#include "data/MasterJson.h"
#include "data/MasterLookup.h"

namespace Pellmora {

namespace {
using MasterLookup::FindById;
using MasterLookup::FirstWhere;
}  // namespace

// Goes by position and does not read the row's own lv, so the file must list its levels from 1
// without gaps. Testing lv < 1 first keeps a negative level from becoming a huge size_t. A null
// row within range comes back as null too.
std::shared_ptr<PlayerLvData> PlayerLvMaster::GetData(int32_t lv) const {
    if (lv < 1 || static_cast<size_t>(lv) > dataList.size()) return nullptr;
    return dataList[static_cast<size_t>(lv - 1)];
}

// Zone and stage must both match exactly; there is no fall back to a nearby stage.
std::shared_ptr<OfflineEarningData> OfflineEarningMaster::GetData(int32_t zone, int32_t stage) const {
    return FirstWhere(dataList, [&](const OfflineEarningData& d) { return d.zone == zone && d.stage == stage; });
}

// Filters with the same IsDrawn rule that defines the draw: ranks 1 and 2 with weights 70 and 30
// plus a rank 0 row of weight 50 total 100.
int64_t GachaMaster::TotalWeight() const {
    int64_t total = 0;
    for (const auto& row : dataList)
        if (row && IsDrawn(*row)) total += row->prob;
    return total;
}

std::shared_ptr<TutorialData> TutorialMaster::GetData(uint64_t id) const { return FindById(list, id); }

std::shared_ptr<ResourceMaster::ResourceData> ResourceMaster::GetData(uint64_t id) const {
    return FindById(resourceList, id);
}

// Ids are text here and compare exactly, case included.
std::shared_ptr<PlayerResourceMaster::PlayerResourceData> PlayerResourceMaster::GetData(const std::string& id) const {
    return FindById(resourceList, id);
}

namespace AchievementTypeExtensions {
std::string ToStringFast(AchievementType type) {
    // Indexed by the enum's value, so the order must follow AchievementType. A new member needs
    // its name at the same position and a higher bound in the check below.
    static const char* const names[] = {"LogIn",       "OfflineEarning", "BossBattle",  "HeroUpgrade",
                                        "MinionUpgrade", "EquipUpgrade", "MinionMerge", "EquipMerge",
                                        "MinionGacha", "EquipGacha",     "SpecialOffer", "EmeraldConsume",
                                        "PlayerLevel", "HeroLevel",      "ZoneClear",   "StageClear"};
    const auto v = static_cast<int32_t>(type);
    // Catches Undefined (-1) and numbers a file may hold beyond StageClear (15), which would read
    // outside the array.
    if (v < 0 || v > 15) return {};
    return names[v];
}
}  // namespace AchievementTypeExtensions

// ---- reading

PELLMORA_READ_FIELDS(PlayerLvData, need(lv), need(exp), need(reward))
PELLMORA_READ_FIELDS(PlayerLvMaster, need(dataList))
PELLMORA_READ_FIELDS(OfflineEarningData, need(zone), need(stage), need(coin), need(characterExp), need(equipExp),
                     need(playerExp), need(equip), need(equipRates))
PELLMORA_READ_FIELDS(OfflineEarningMaster, need(dataList))
PELLMORA_READ_FIELDS(TutorialData, need(id), may(characterAnchorType), may(balloonType), may(text), may(fingerType))
PELLMORA_READ_FIELDS(TutorialMaster, need(list))
PELLMORA_READ_FIELDS(AchievementData, need(id), need(category), need(type), need(param), may(text), need(reward))
PELLMORA_READ_FIELDS(AchievementMaster, need(dataList))
PELLMORA_READ_FIELDS(AchievementRewardData, need(id), need(category), need(itemCount), need(rewards))
PELLMORA_READ_FIELDS(AchievementRewardMaster, need(dataList))
PELLMORA_READ_FIELDS(GachaData, need(rank), need(prob), may(tenGachaFixed))
PELLMORA_READ_FIELDS(GachaMaster, need(dataList))
PELLMORA_READ_FIELDS(ResourceMaster::ResourceData, need(id), may(name), may(saveKey), may(description))
PELLMORA_READ_FIELDS(ResourceMaster, need(resourceList))
PELLMORA_READ_FIELDS(PlayerResourceMaster::PlayerResourceData, need(id))
PELLMORA_READ_FIELDS(PlayerResourceMaster, need(resourceList))

}  // namespace Pellmora
