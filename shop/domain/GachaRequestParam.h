#pragma once
// What the shop screen asks for when a draw button is tapped.
#include <cstdint>

namespace Pellmora::Shop::Domain {

struct GachaRequestParam {
    enum class GachaItemKind : int32_t { Minion = 0, Equips = 1 };
    enum class GachaQuantity : int32_t { Single = 0, Ten = 1 };

    GachaItemKind ItemKind = GachaItemKind::Minion;
    GachaQuantity Quantity = GachaQuantity::Single;

    bool operator==(const GachaRequestParam&) const = default;
};

}  // namespace Pellmora::Shop::Domain
