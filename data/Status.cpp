/*
 * Formats a Status as one line of text and names the fields read into it from JSON.
 */
#include "data/Status.h"

#include <fmt/format.h>

#include "data/MasterJson.h"

namespace Pellmora {

std::string Status::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "Hp", hp, "Atk", atk, "Def", def, "Speed", speed);
}

PELLMORA_READ_FIELDS(Status, need(hp), need(atk), need(def), may(speed))

}  // namespace Pellmora
