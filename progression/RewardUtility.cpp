/*
 * Grants rewards by the kind encoded in their id. The Add overloads for records, types and lists
 * all funnel into the one taking an id and a param, which picks the minion, equipment or resource
 * path. The param means a rank for units and an amount for resources. Player experience leaves for
 * PlayerLvUtility, which may come back here with level rewards.
 */
#include "progression/RewardUtility.h"

#include <fmt/format.h>

#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "progression/PlayerLvUtility.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::RewardUtility {

SaveData::LvEntityPtr Add(uint64_t id, int32_t param) {
    switch (OffsetID::GetType(id)) {
        case IdType::Minion: return AddMinion(id, param);
        case IdType::Equip: return AddEquip(id, param);
        case IdType::UserResource:
            AddUserResource(id, param);
            // What was granted reaches storage with this frame (a first clear, a claim, a chest).
            SaveData::SaveAtEndOfFrame();
            return nullptr;
        default: return nullptr;
    }
}

void Add(const RewardData& reward) {
    // A minion or an item has no resource name: its id is written instead.
    engine::log::Debug(fmt::format("RewardUtility Add reward id: {0}, param: {1}", reward.IdToString().value_or(std::to_string(reward.id)), reward.param));
    Add(reward.id, reward.param);
}

void Add(UserResourceType type, int32_t amount) {
    engine::log::Debug(fmt::format("RewardUtility Add type:{0} amount:{1}", UserResourceTypeExtensions::GetSaveKey(type), amount));
    Add(UserResourceTypeExtensions::GetId(type), amount);
}

void Add(const std::vector<RewardData>& rewards) {
    // The entities created for units are dropped here; a caller that needs them must use the id
    // overload.
    for (const auto& reward : rewards) Add(reward.id, reward.param);
}

void AddUserResource(uint64_t id, int32_t amount) {
    // Experience must not be added to the save directly, or the level would not rise and no level
    // reward would be paid.
    if (id == UserResourceTypeExtensions::GetId(UserResourceType::PlayerExp)) {
        PlayerLvUtility::AddExp(amount);
        return;
    }
    SaveData::AddUserResource(id, amount);
}

SaveData::LvEntityPtr AddMinion(uint64_t id, int32_t rank) {
    // Checked again because this can be called without going through Add.
    if (OffsetID::GetType(id) != IdType::Minion) return nullptr;
    // A fresh GUID per grant keeps two units of the same id apart.
    auto entity = std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), id, 1, rank, 0);
    SaveData::Team::AddPossessionMinion(entity);
    KPIEventSender::SendMinionLvUpEvent(1, id);
    SaveData::Team::SavePossessionMinionList();
    return entity;
}

SaveData::LvEntityPtr AddEquip(uint64_t id, int32_t rank) {
    if (OffsetID::GetType(id) != IdType::Equip) return nullptr;
    auto entity = std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), id, 1, rank, 0);
    SaveData::Team::AddPossessionEquip(entity);
    KPIEventSender::SendEquipLvUpEvent(1, id);
    return entity;
}

}  // namespace Pellmora::RewardUtility
