/*
 * Joins the fields into text; the name is appended outside Format, so braces in it stay literal.
 */
#include "shop/domain/GachaResult.h"

#include "engine/format/Format.h"

namespace Pellmora::Shop::Domain {

std::string GachaResult::Dump() const {
    return "GachaResult\r" + engine::format::Format("Id: {0} ", _id) + "\rName: " + _name + "\r" +
           engine::format::Format("Rank: {0}", _rank);
}

}  // namespace Pellmora::Shop::Domain
