/*
 * Makes debug text and new Status objects from existing ones, whose figures stay unchanged for
 * whoever else shares them.
 */
#include "data/StatusExtensions.h"

#include <fmt/format.h>

namespace Pellmora::Boss::StatusExtensions {

std::string Dump(const Status& status) {
    return std::string("Status:\n") + fmt::format("\tAtk: {0}\n", status.atk) + fmt::format("\tDef: {0}\n", status.def) +
           fmt::format("\tHp:  {0}\n", status.hp) + fmt::format("\tSpeed:  {0}\n", status.speed);
}

StatusPtr Add(const Status& status, const Status& addStatus) {
    return std::make_shared<Status>(status.atk + addStatus.atk, status.def + addStatus.def, status.hp + addStatus.hp,
                                    status.speed + addStatus.speed);
}

StatusPtr Clone(const Status& status) { return std::make_shared<Status>(status); }

StatusPtr ApplyRankData(const Status& status, const RankData& rankData) {
    const int64_t rate = rankData.rate;
    // Multiplying first keeps small figures alive: atk 15 at rate 150 gives 2250 / 100 = 22, while
    // 15 / 100 first would give 0. Arguments follow the constructor's order, atk, def, hp, not the
    // field order.
    return std::make_shared<Status>(status.atk * rate / 100, status.def * rate / 100, status.hp * rate / 100, status.speed);
}

}  // namespace Pellmora::Boss::StatusExtensions
