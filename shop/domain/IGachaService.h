#pragma once
// The chest draws. A draw that cannot be made (no eligible item, or no rank with a weight)
// gives no result, so that nobody grants or announces an item that was never drawn.
#include <optional>
#include <vector>

#include "shop/domain/GachaResult.h"

namespace Pellmora::Shop::Domain {

class IGachaService {
public:
    virtual ~IGachaService() = default;

    virtual std::optional<GachaResult> GetSingleEquip() = 0;
    virtual std::optional<GachaResult> GetSingleMinion() = 0;
    // Ten results in draw order, or none at all.
    virtual std::vector<GachaResult> GetTenEquips() = 0;
    virtual std::vector<GachaResult> GetTenMinions() = 0;

    // Whether a draw of that kind can give an item; checked before anything is paid.
    virtual bool CanDrawEquip() const = 0;
    virtual bool CanDrawMinion() const = 0;
};

}  // namespace Pellmora::Shop::Domain
