/*
 * Works out idle rewards on demand from two saved values, the period's start date and the best
 * battle position. Elapsed time becomes whole minutes, the position selects a rate row, and each
 * amount is rate times minutes. Equipment is different: it is drawn at random into a saved list
 * that grows with the period. A claim reads all of this, then starts a new period and pays out.
 */
#include "progression/OfflineEarningUtility.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "progression/AchievementUtility.h"
#include "progression/RewardUtility.h"
#include "progression/SaturatingMath.h"
#include "progression/LocalNotificationManager.h"

namespace Pellmora::OfflineEarningUtility {

namespace {

// OfflineTimeMax in minutes (12 x 60). The two must agree, or a full period would no longer give
// an earning rate of 1.
constexpr int32_t MaxMinutes = 720;

// A missing row is a table fault: the rates are 0 and it is said once per position.
void ReportMissingRow(const SaveData::Progress& best) {
    // Several getters look the row up separately, so the last reported position is remembered to
    // keep them from repeating the warning.
    static SaveData::Progress reported{-1, -1};
    if (reported == best) return;
    reported = best;
    engine::log::Warning(fmt::format("[OfflineEarning] no rate row for zone {0} wave {1}; the idle rates are 0",
                                     best.Zone, best.Wave));
}

// The member pointer selects the amount. The row is looked up on every call, so a new best
// position changes the rate for the whole unclaimed period, including minutes already passed.
int32_t RowPerMinute(int32_t OfflineEarningData::*field) {
    auto row = GetMasterData();
    return row ? PerMinute((*row).*field) : 0;
}

}  // namespace

engine::DateTime OfflineEarningFullDate() { return SaveData::OfflineEarningStartDate() + OfflineTimeMax; }

engine::TimeSpan GetOfflineTime() {
    // The game's time never runs backwards, so a clock set back and put right pays no span twice.
    const auto elapsed = SaveData::Clock::Now() - SaveData::OfflineEarningStartDate();
    // The lower bound covers a start date that lies after now; the upper one stops the growth at a
    // full period.
    return std::clamp(elapsed, engine::TimeSpan::Zero(), OfflineTimeMax);
}

int32_t GetOfflineMinutes() {
    // Integer division drops a started minute: 59 seconds give 0, 90 seconds give 1.
    return static_cast<int32_t>(GetOfflineTime().Ticks() / engine::TimeSpan::TicksPerMinute);
}

bool HasOfflineEarning() { return GetOfflineMinutes() >= 1; }

float GetEarningRate() { return static_cast<float>(GetOfflineMinutes()) / static_cast<float>(MaxMinutes); }

std::shared_ptr<OfflineEarningData> GetMasterData() {
    const auto best = SaveData::BestProgress();
    auto master = MasterManager::Instance().OfflineEarningMaster();
    auto row = master ? master->GetData(best.Zone, best.Wave) : nullptr;
    if (!row) ReportMissingRow(best);
    return row;
}

int32_t PerMinute(int32_t amountPer12Hours) {
    // Single precision, then to the nearest integer with ties to the even one (2.5 -> 2).
    const float perMinute = static_cast<float>(amountPer12Hours) / static_cast<float>(MaxMinutes);
    // Rounding comes before the multiplication by minutes: 1000 per 12 hours is 1.39, so 1 a
    // minute and 720 for a full period. An amount of 360 gives 0.5, which rounds to 0.
    return SaturatingMath::ClampToInt32(static_cast<int64_t>(std::nearbyint(perMinute)));
}

int32_t GetCoinPerMinute() { return RowPerMinute(&OfflineEarningData::coin); }
int32_t GetCharaExpPerMinute() { return RowPerMinute(&OfflineEarningData::characterExp); }
int32_t GetEquipExpPerMinute() { return RowPerMinute(&OfflineEarningData::equipExp); }
int32_t GetPlayerExpPerMinute() { return RowPerMinute(&OfflineEarningData::playerExp); }

int32_t GetCoin() { return SaturatingMath::Mul(GetCoinPerMinute(), GetOfflineMinutes()); }
int32_t GetCharacterExp() { return SaturatingMath::Mul(GetCharaExpPerMinute(), GetOfflineMinutes()); }
int32_t GetEquipExp() { return SaturatingMath::Mul(GetEquipExpPerMinute(), GetOfflineMinutes()); }
int32_t GetPlayerExp() { return SaturatingMath::Mul(GetPlayerExpPerMinute(), GetOfflineMinutes()); }
// Always 180 minutes' worth at the current rate, however much of the period has passed.
int32_t GetRvCoin() {
    return SaturatingMath::Mul(GetCoinPerMinute(), RvCoinTimeSpan.Ticks() / engine::TimeSpan::TicksPerMinute);
}

void LotEquips() {
    auto row = GetMasterData();
    if (!row) return;
    // The cast rounds down: with 6 pieces per period, 300 minutes give 2.5, so 2 are due. If 1 is
    // already listed, 1 more is drawn.
    const int64_t due = static_cast<int64_t>(GetEarningRate() * static_cast<float>(row->equip));
    const int64_t n = due - static_cast<int64_t>(SaveData::OfflineEarningEquipList().size());
    if (n <= 0) return;
    for (int64_t i = 0; i < n; ++i) {
        auto piece = LotEquip();
        // Pieces drawn so far stay listed and are saved; the shortfall is tried again on the next
        // call.
        if (!piece) break;
        SaveData::AddOfflineEarningEquip(piece->first, piece->second);
    }
    SaveData::SaveAtEndOfFrame();
}

// With weights 70, 20 and 10, draws 0 to 69 give rank 1, 70 to 89 rank 2 and 90 to 99 rank 3. A
// weight of 0 is never chosen.
int32_t RankOfDraw(const std::vector<int32_t>& equipRates, int64_t r) {
    int64_t running = 0;
    for (size_t i = 0; i < equipRates.size(); ++i) {
        running += equipRates[i];
        if (r < running) return static_cast<int32_t>(i) + 1;
    }
    return 1;
}

std::optional<std::pair<uint64_t, int32_t>> LotEquip() {
    auto row = GetMasterData();
    if (!row) return std::nullopt;
    int64_t total = 0;
    for (int32_t w : row->equipRates) total += w;
    if (total <= 0) {
        engine::log::Warning("[OfflineEarning] the equipment rank weights add up to nothing; no equipment is drawn");
        return std::nullopt;
    }
    const int32_t rank = RankOfDraw(row->equipRates, engine::random::Global().Range(int64_t{0}, total));

    std::vector<std::shared_ptr<EquipData>> candidates;
    if (auto master = MasterManager::Instance().EquipMaster()) {
        for (const auto& equip : master->EquipList()) {
            // Lower ranks qualify too, but the pair returned carries the drawn rank, not the
            // piece's own.
            if (equip && equip->slot != EquipSlot::Sword && static_cast<int32_t>(equip->rank) <= rank) candidates.push_back(equip);
        }
    }
    if (candidates.empty()) {
        engine::log::Warning(fmt::format("[OfflineEarning] no equipment other than swords of rank {0} or lower; none is drawn", rank));
        return std::nullopt;
    }
    const auto& pick = candidates[static_cast<size_t>(engine::random::Range(0, static_cast<int32_t>(candidates.size())))];
    return std::make_pair(pick->id, rank);
}

bool Claim() {
    // Under a minute the start date stays as it is, so the seconds keep accruing.
    if (!HasOfflineEarning()) return false;
    // These getters measure from the start date, so they must run before it moves; afterwards they
    // would give 0.
    const int32_t coin = GetCoin();
    const int32_t characterExp = GetCharacterExp();
    const int32_t equipExp = GetEquipExp();
    const int32_t playerExp = GetPlayerExp();
    LotEquips();
    // A copy, because the saved list is cleared before the pieces are granted.
    const auto equips = SaveData::OfflineEarningEquipList();

    // The closed period, the grants and the count reach storage together, at the end of the frame.
    SaveData::ClearOfflineEarningEquipList();
    SaveData::SetOfflineEarningStartDate(SaveData::Clock::Now());
    RewardUtility::Add(UserResourceType::Coin, coin);
    RewardUtility::Add(UserResourceType::CharacterExp, characterExp);
    RewardUtility::Add(UserResourceType::EquipExp, equipExp);
    RewardUtility::Add(UserResourceType::PlayerExp, playerExp);
    for (const auto& [id, rank] : equips) RewardUtility::AddEquip(id, rank);
    SaveData::SaveAtEndOfFrame();
    AchievementUtility::IncrementCount(AchievementType::OfflineEarning);
    // Comes after the new start date is set, since the full date is derived from it.
    LocalNotificationManager::ScheduleOfflineEarningFullNotification();
    return true;
}

// Backdating the start gives 180 minutes, an earning rate of 0.25, so a claim is possible straight
// away.
void FirstLaunch() { SaveData::SetOfflineEarningStartDate(SaveData::Clock::Now() - FirstLaunchTimeSpan); }

}  // namespace Pellmora::OfflineEarningUtility
