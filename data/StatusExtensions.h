#pragma once
#include <string>

#include "data/RankMaster.h"
#include "data/Status.h"

namespace Pellmora::Boss::StatusExtensions {

// A multi-line debug text of the four figures.
std::string Dump(const Status& status);
// Field-wise sums, speed too.
StatusPtr Add(const Status& status, const Status& addStatus);
StatusPtr Clone(const Status& status);
// atk, def and hp times the rank rate / 100 (product first, truncated); speed kept.
StatusPtr ApplyRankData(const Status& status, const RankData& rankData);

}  // namespace Pellmora::Boss::StatusExtensions
