#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/Status.h"

namespace Pellmora::MasterUtility {

using StatusTable = std::vector<StatusPtr>;

// Builds a level table from a level-1 status and the growth file of that name: row 0 is level 1,
// each following row compounds the previous one by the growth row of the same position. The
// running values keep their fractions; only the stored rows are truncated. False (with a log
// line) when the growth file is missing or the status is null; the table is then left as it was.
// Throws when a growth row has no status, so the loader can name the broken record.
bool SetupStatusTable(const StatusPtr& lv1Status, const std::string& growUpId, StatusTable* table);

// Row clamp(lv - 1, 0, rows - 1) of a level table; null for an empty table.
StatusPtr GetRowByLv(const StatusTable& table, int32_t lv);

}  // namespace Pellmora::MasterUtility
