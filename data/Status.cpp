/*
 * Turns a Status into one line of text and fills it from a record, demanding hp, atk and def but
 * not speed.
 */
#include "data/Status.h"

#include <fmt/format.h>

#include "data/MasterJson.h"

namespace Pellmora {

std::string Status::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "Hp", hp, "Atk", atk, "Def", def, "Speed", speed);
}

void ReadFields(engine::json::FieldSource& f, Status& s) {
    f.Required("hp", s.hp);
    f.Required("atk", s.atk);
    f.Required("def", s.def);
    f("speed", s.speed);
}

}  // namespace Pellmora
