#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/IdTable.h"
#include "data/UnitData.h"

namespace engine::json {
class FieldSource;
}

namespace Pellmora {

struct HeroData : UnitData {};

class HeroMaster : public IdTable<HeroMaster, HeroData> {
public:
    // A debug text of the table (nothing in the game reads it).
    std::string Dump() const;
    const std::vector<std::shared_ptr<HeroData>>& HeroList() const { return heroList; }

    std::vector<std::shared_ptr<HeroData>> heroList;
    static constexpr auto ListMember = &HeroMaster::heroList;
};

void ReadFields(engine::json::FieldSource& f, HeroData& d);
void ReadFields(engine::json::FieldSource& f, HeroMaster& m);

}  // namespace Pellmora
