/*
 * Turns a level-1 status and a named growth file into a table of statuses by level, and picks rows
 * from such a table. SetupStatusTable takes the file from MasterManager, so growth files must be
 * loaded before any table is built from them.
 */
#include "data/MasterUtility.h"

#include <algorithm>
#include <stdexcept>

#include "data/MasterManager.h"
#include "engine/log/Log.h"

namespace Pellmora::MasterUtility {

namespace {
// Doubles beyond the 64-bit range would be undefined to convert; such figures saturate.
int64_t ToInt64(double v) {
    if (!(v == v)) return 0;
    // The literal rounds to 2^63, one past INT64_MAX, so equality must saturate as well.
    if (v >= 9.2233720368547758e18) return INT64_MAX;
    if (v <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}
}  // namespace

bool SetupStatusTable(const StatusPtr& lv1Status, const std::string& growUpId, StatusTable* table) {
    std::shared_ptr<const GrowUpMaster> growUp;
    if (!MasterManager::Instance().TryGetGrowUpMaster(growUpId, growUp)) {
        engine::log::Warning("[SetupStatusTable] Could not found grow up master. [" + growUpId + "].");
        return false;
    }
    if (!lv1Status || !growUp || !table) {
        engine::log::Warning("[SetupStatusTable] Lv1 status or grow up master is null. [" + growUpId + "].");
        return false;
    }
    table->clear();
    table->reserve(std::max<size_t>(200, growUp->dataList.size()));
    // The rows live in one block that each row's pointer shares, rather than an allocation a row.
    auto rows = std::make_shared<std::vector<Status>>();
    rows->reserve(growUp->dataList.size() + 1);
    // Each pointer shares ownership of the whole block, so one row still held keeps all of them
    // alive. This must run after the last emplace_back, as a reallocation would move the rows.
    const auto publish = [&] {
        for (Status& row : *rows) table->push_back(StatusPtr(rows, &row));
    };
    double a = static_cast<double>(lv1Status->atk);
    double d = static_cast<double>(lv1Status->def);
    double h = static_cast<double>(lv1Status->hp);
    const int32_t speed = lv1Status->speed;
    rows->emplace_back(ToInt64(a), ToInt64(d), ToInt64(h), speed);
    // Starts at 1 because the level-1 status already fills row 0; growth row 0 is never applied.
    for (size_t i = 1; i < growUp->dataList.size(); ++i) {
        const auto& row = growUp->dataList[i];
        if (!row) continue;
        if (!row->status) {
            publish();  // the rows before the broken one stay, as the loader reports it
            throw std::runtime_error("growth row " + std::to_string(i) + " of " + growUpId + " has no status");
        }
        const Status& g = *row->status;
        // Growth is in thousandths. With atk 100 and two rows of 1015, a runs 101.5, then
        // 103.0225, and 101 and 103 are stored; compounding the stored 101 would give 102.
        a = a * static_cast<double>(g.atk) / 1000.0;
        d = d * static_cast<double>(g.def) / 1000.0;
        h = h * static_cast<double>(g.hp) / 1000.0;
        rows->emplace_back(ToInt64(a), ToInt64(d), ToInt64(h), speed);
    }
    publish();
    return true;
}

StatusPtr GetRowByLv(const StatusTable& table, int32_t lv) {
    if (table.empty()) return nullptr;
    const auto last = static_cast<int64_t>(table.size()) - 1;
    // Subtracts in 64 bits, where the lowest int32_t cannot overflow. With 200 rows, level 0 gives
    // row 0 and level 500 gives row 199.
    return table[static_cast<size_t>(std::clamp<int64_t>(int64_t{lv} - 1, 0, last))];
}

}  // namespace Pellmora::MasterUtility
