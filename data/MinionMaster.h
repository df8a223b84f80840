/*
 * Adds an attack range to the common unit data and keeps the minions as a table of shared rows,
 * filled through the ReadFields overloads.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/AttackRange.h"
#include "data/IdTable.h"
#include "data/UnitData.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct MinionData : UnitData {
    // The type is written in full because the AttackRange() accessor takes over the short name
    // inside this struct.
    Pellmora::AttackRange attackRange = Pellmora::AttackRange::Close;

    // A minion without a level-1 status reports speed 0 instead of dereferencing null.
    int32_t SpeedLv1() const { return lv1Status ? lv1Status->speed : 0; }
    Pellmora::AttackRange AttackRange() const { return attackRange; }
};

class MinionMaster : public IdTable<MinionMaster, MinionData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    const std::vector<std::shared_ptr<MinionData>>& MinionList() const { return minionList; }

    std::vector<std::shared_ptr<MinionData>> minionList;
    static constexpr auto ListMember = &MinionMaster::minionList;
};

void ReadFields(engine::json::FieldSource& f, MinionData& d);
void ReadFields(engine::json::FieldSource& f, MinionMaster& m);

}  // namespace Pellmora
