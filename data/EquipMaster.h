/*
 * Adds a slot and an attack range to the common unit record, and plugs the equipment list into
 * IdTable's shared id lookups.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/AttackRange.h"
#include "data/IdTable.h"
#include "data/OffsetID.h"
#include "data/UnitData.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct EquipData : UnitData {
    EquipSlot slot = EquipSlot::Sword;
    Pellmora::AttackRange attackRange = Pellmora::AttackRange::Close;

    EquipSlot Slot() const { return slot; }
    // The accessor hides the enum's name inside this struct, hence the qualified type.
    Pellmora::AttackRange AttackRange() const { return attackRange; }
};

class EquipMaster : public IdTable<EquipMaster, EquipData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    const std::vector<std::shared_ptr<EquipData>>& EquipList() const { return equipList; }

    std::vector<std::shared_ptr<EquipData>> equipList;
    // IdTable reaches the list through this pointer, so it must follow equipList's declaration and
    // keep its name.
    static constexpr auto ListMember = &EquipMaster::equipList;
};

void ReadFields(engine::json::FieldSource& f, EquipData& d);
void ReadFields(engine::json::FieldSource& f, EquipMaster& m);

}  // namespace Pellmora
