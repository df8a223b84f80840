#include "data/Status.h"

#include <fmt/format.h>

#include "data/MasterJson.h"

namespace Pellmora {

std::string Status::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "Hp", hp, "Atk", atk, "Def", def, "Speed", speed);
}

void FromJson(const nlohmann::json& j, Status& s) {
    MasterJson::Field(j, "hp", s.hp);
    MasterJson::Field(j, "atk", s.atk);
    MasterJson::Field(j, "def", s.def);
    MasterJson::Field(j, "speed", s.speed);
}

}  // namespace Pellmora
