/*
 * Clones stored unit models into the scene and, for the hero, puts the equipped sword in hand
 * before handing the unit to the caller.
 */
#include "boss/presentation/BattleAgentLoader.h"

#include <string>

#include "art/ArtKit.h"
#include "boss/infrastructure/BattleAgentTemplates.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"

namespace Pellmora::Boss::Presentation::BattleAgentLoader {

BattleAgent* LoadBattleAgent(uint64_t id, engine::Object* parent) {
    Infrastructure::RegisterBattleAgentTemplates();
    auto t = art::Models().Load("Boss/" + std::to_string(id));
    if (!t) return nullptr;
    engine::Object* copy = t->Instantiate(parent);
    auto* agent = copy ? copy->GetComponent<BattleAgent>() : nullptr;
    // A copy without the unit component would stay under the parent with no caller holding it, so
    // it is destroyed and null returned.
    if (copy && !agent) {
        engine::log::Errorf("Boss/{} is not a battle unit", id);
        engine::Destroy(copy);
    }
    return agent;
}

uint64_t EquippedSwordId() {
    for (const auto& item : SaveData::Team::EquipSlot()) {
        // Slots are tried in order; null and empty ones are skipped before the type is asked.
        if (item && !item->IsEmpty() && OffsetID::GetEquipSlotType(item->id) == EquipSlot::Sword) return item->id;
    }
    return 0;
}

BattleAgent* LoadHeroAgent(bool hasSword, engine::Object* parent) {
    BattleAgent* hero = LoadBattleAgent(OffsetID::HeroId, parent);
    if (!hero || !hasSword) return hero;
    if (HeroModel* model = hero->heroModel.Get()) model->SetSword(EquippedSwordId());
    return hero;
}

}  // namespace Pellmora::Boss::Presentation::BattleAgentLoader
