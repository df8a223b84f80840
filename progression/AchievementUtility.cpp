#include "progression/AchievementUtility.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/MasterManager.h"
#include "engine/log/Log.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/RewardUtility.h"
#include "progression/SaturatingMath.h"

namespace Pellmora::AchievementUtility {

namespace {

AchievementJumpTarget jumpTarget = AchievementJumpTarget::None;

std::shared_ptr<AchievementData> Record(uint64_t id) {
    auto master = MasterManager::Instance().AchievementMaster();
    return master ? master->GetDataById(id) : nullptr;
}

// The target text as a number; 0 when it is not one (surrounding blanks are allowed).
int32_t ParseTarget(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin < end && text[begin] == '+') ++begin;
    int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last) return 0;
    return value;
}

bool IsPeriodic(AchievementCategory category) {
    return category == AchievementCategory::Weekly || category == AchievementCategory::Daily;
}

}  // namespace

AchievementJumpTarget JumpTarget() { return jumpTarget; }
void SetJumpTarget(AchievementJumpTarget target) { jumpTarget = target; }

int32_t GetProgressMax(uint64_t id) {
    auto record = Record(id);
    if (!record) return 0;
    const int32_t target = ParseTarget(record->param);
    if (record->category != AchievementCategory::Main) return target;
    const int32_t claims = GetCount(SaveData::MainAchievementClaimCounter(), record->type);
    return SaturatingMath::Mul(target, static_cast<int64_t>(claims) + 1);
}

int32_t GetProgress(uint64_t id) {
    auto record = Record(id);
    if (!record) return 0;
    int32_t progress = 0;
    switch (record->type) {
        case AchievementType::HeroLevel: progress = SaveData::Team::HeroLv(); break;
        case AchievementType::PlayerLevel: progress = SaveData::PlayerLevel(); break;
        default: progress = GetCount(record->category, record->type); break;
    }
    if (IsPeriodic(record->category)) progress = std::min(progress, GetProgressMax(id));
    return progress;
}

bool IsCompleted(uint64_t id) {
    const auto list = SaveData::AchievementCompleteList();
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool IsClaimEnabled(uint64_t id) {
    if (!Record(id) || IsCompleted(id)) return false;
    const int32_t target = GetProgressMax(id);
    return target > 0 && GetProgress(id) >= target;
}

bool IsClaimEnabledAny(AchievementCategory category) {
    auto master = MasterManager::Instance().AchievementMaster();
    if (!master) return false;
    for (const auto& record : master->GetDataByCategory(category)) {
        if (record && IsClaimEnabled(record->id)) return true;
    }
    return false;
}

AchievementJumpTarget GetJumpTarget(AchievementType type) {
    switch (type) {
        case AchievementType::OfflineEarning: return AchievementJumpTarget::OfflineEarning;
        case AchievementType::BossBattle: return AchievementJumpTarget::BossConfirm;
        case AchievementType::HeroUpgrade: return AchievementJumpTarget::HeroEnhance;
        case AchievementType::MinionUpgrade: return AchievementJumpTarget::MinionEdit;
        case AchievementType::EquipUpgrade: return AchievementJumpTarget::HeroEnhance;
        case AchievementType::MinionMerge: return AchievementJumpTarget::MinionMerge;
        case AchievementType::EquipMerge: return AchievementJumpTarget::EquipMerge;
        case AchievementType::MinionGacha: return AchievementJumpTarget::Shop;
        case AchievementType::EquipGacha: return AchievementJumpTarget::Shop;
        case AchievementType::SpecialOffer: return AchievementJumpTarget::SpecialOffer;
        case AchievementType::EmeraldConsume: return AchievementJumpTarget::Shop;
        case AchievementType::HeroLevel: return AchievementJumpTarget::HeroEnhance;
        case AchievementType::ZoneClear: return AchievementJumpTarget::BossConfirm;
        case AchievementType::StageClear: return AchievementJumpTarget::BossConfirm;
        default: return AchievementJumpTarget::None;
    }
}

AchievementJumpTarget GetJumpTarget(uint64_t id) {
    auto record = Record(id);
    return record ? GetJumpTarget(record->type) : AchievementJumpTarget::None;
}

bool Claim(uint64_t id) {
    // A second tap, or a call that skipped the dialog's check, must never pay again.
    if (!IsClaimEnabled(id)) return false;
    auto record = Record(id);
    // The claim is recorded before the reward is granted: a grant that stores the save file
    // (experience) must not store a paid but unrecorded claim.
    if (IsPeriodic(record->category)) {
        auto list = SaveData::AchievementCompleteList();
        list.push_back(id);
        SaveData::SetAchievementCompleteList(list);
    } else if (record->category == AchievementCategory::Main) {
        auto claims = SaveData::MainAchievementClaimCounter();
        SaveData::SetMainAchievementClaimCounter(AddCount(claims, record->type, 1));
    }
    RewardUtility::Add(record->reward);
    SaveData::SaveAtEndOfFrame();
    return true;
}

engine::DateTime DailyUpdateTime(engine::DateTime now) {
    const auto today = now.Date() + UpdateTimeOffset;
    return now.Hour() < 9 ? today : today + engine::TimeSpan(1, 0, 0, 0);
}

engine::DateTime WeeklyUpdateTime(engine::DateTime now) {
    const auto today = now.Date() + UpdateTimeOffset;
    const int dayOfWeek = static_cast<int>(now.DayOfWeek());
    if (dayOfWeek == 0 && now.Hour() < 9) return today;
    return today + engine::TimeSpan(7 - dayOfWeek, 0, 0, 0);
}

// The game's time, which never runs backwards: a clock set back cannot bring a reset round twice.
engine::DateTime DailyUpdateTime() { return DailyUpdateTime(SaveData::Clock::Now()); }
engine::DateTime WeeklyUpdateTime() { return WeeklyUpdateTime(SaveData::Clock::Now()); }

namespace {

// A saved reset time is the next reset time of its day or week, so it never lies beyond the
// next one of now. One that does comes from a save of an older game written while the clock
// ran ahead; left alone it would hold every reset off until that far date. It is brought back
// to the next reset time, which gives no reset now (nothing is paid for time that did not
// pass) and the next one when it is due.
void BringBackIfBeyond(const char* which, engine::DateTime next, engine::DateTime (*saved)(),
                       void (*setSaved)(engine::DateTime)) {
    const engine::DateTime stored = saved();
    if (stored <= next) return;
    engine::log::Warningf("AchievementUtility: the saved {} reset time {} lies beyond the next one ({}); it is brought "
                          "back to {}",
                          which, stored.ToIso8601(), next.ToIso8601(), next.ToIso8601());
    setSaved(next);
}

}  // namespace

bool ResetUpdateTimeIfNeed() {
    // A reset runs only when the next reset time has moved on past the saved one.
    bool reset = false;
    const auto weekly = WeeklyUpdateTime();
    BringBackIfBeyond("weekly", weekly, &SaveData::WeeklyUpdateTime, &SaveData::SetWeeklyUpdateTime);
    BringBackIfBeyond("daily", DailyUpdateTime(), &SaveData::DailyUpdateTime, &SaveData::SetDailyUpdateTime);
    if (weekly > SaveData::WeeklyUpdateTime()) {
        Reset(AchievementCategory::Weekly);
        AchievementRewardUtility::Reset(AchievementCategory::Weekly);
        SaveData::SetWeeklyUpdateTime(weekly);
        reset = true;
    }
    const auto daily = DailyUpdateTime();
    if (daily > SaveData::DailyUpdateTime()) {
        Reset(AchievementCategory::Daily);
        AchievementRewardUtility::Reset(AchievementCategory::Daily);
        SaveData::SetDailyUpdateTime(daily);
        reset = true;
    }
    return reset;
}

void Reset(AchievementCategory category) {
    auto list = SaveData::AchievementCompleteList();
    for (size_t i = list.size(); i-- > 0;) {
        auto record = Record(list[i]);
        if (record && record->category == category) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SaveData::SetAchievementCompleteList(list);
    switch (category) {
        case AchievementCategory::Main: SaveData::SetMainAchievementCounter({}); break;
        case AchievementCategory::Weekly: SaveData::SetWeeklyAchievementCounter({}); break;
        case AchievementCategory::Daily: SaveData::SetDailyAchievementCounter({}); break;
        default: break;
    }
    SaveData::SaveAtEndOfFrame();
}

}  // namespace Pellmora::AchievementUtility
