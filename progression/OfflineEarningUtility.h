#pragma once
// Earnings that accrue while the game is closed (and while it runs), at the rates of the best
// battle position, for at most 12 hours after the last claim.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/ProgressionMasters.h"
#include "engine/time/DateTime.h"

namespace Pellmora::OfflineEarningUtility {

inline const engine::TimeSpan OfflineTimeMax = engine::TimeSpan(12, 0, 0);
inline const engine::TimeSpan RvCoinTimeSpan = engine::TimeSpan(3, 0, 0);
inline const engine::TimeSpan FirstLaunchTimeSpan = engine::TimeSpan(3, 0, 0);

// When the earnings stop growing.
engine::DateTime OfflineEarningFullDate();
// Time since the period began, within 0 .. 12 hours (a clock set back gives 0).
engine::TimeSpan GetOfflineTime();
int32_t GetOfflineMinutes();
bool HasOfflineEarning();
// Whole minutes / 720: 0 .. 1.
float GetEarningRate();
// The rate row of the best progress; null when the table has none.
std::shared_ptr<OfflineEarningData> GetMasterData();
// Row amount / 720, to the nearest integer (ties to even); 0 without a row.
int32_t GetCoinPerMinute();
int32_t GetCharaExpPerMinute();
int32_t GetEquipExpPerMinute();
int32_t GetPlayerExpPerMinute();
// Rate x whole minutes, saturating.
int32_t GetCoin();
int32_t GetCharacterExp();
int32_t GetEquipExp();
int32_t GetPlayerExp();
int32_t GetRvCoin();
// Per-minute rate of a row amount.
int32_t PerMinute(int32_t amountPer12Hours);

// Tops the saved equipment list up to the share of the period that has passed.
void LotEquips();
// The 1-based rank whose running sum of weights first exceeds the draw r; 1 when none does.
int32_t RankOfDraw(const std::vector<int32_t>& equipRates, int64_t r);
// One (equipment id, rank); none, with a log line, when the weights or candidates allow no draw.
std::optional<std::pair<uint64_t, int32_t>> LotEquip();
// Grants everything accrued and starts a new period; false when nothing has accrued.
bool Claim();
// A new player starts with 3 hours accrued.
void FirstLaunch();

}  // namespace Pellmora::OfflineEarningUtility
