/*
 * Turns game happenings into calls on the analytics service, each with a fixed name and a number
 * or a short text. Level-ups and loot boxes format their text directly, stages and bosses go
 * through Progression, and ads first update their counters in the save data and then send the
 * count it returns. Dictionaries become text in Join before they leave, so the service never sees
 * the containers themselves.
 */
#include "shell/KPIEventSender.h"

#include <fmt/format.h>

#include "data/SaveData.h"
#include "sdk/Services.h"
#include "shell/KPIEventKey.h"

namespace Pellmora::KPIEventSender {
namespace {

namespace Keys = KPIEventKey;

// Reused by every ad event, cleared before each use.
IntDictionary& TempIntDic() {
    // One dictionary serves all calls, so its contents last only until the next ad event. That is
    // enough because SendCustomEvent turns it into text before returning. It is shared without a
    // lock, so ad events must not be sent from two threads at once.
    static IntDictionary dic = [] {
        IntDictionary d;
        d.entries.reserve(8);
        return d;
    }();
    return dic;
}

void SendText(const char* name, const std::string& text) { sdk::Kpi().CustomEvent(name, text); }

// Level 12 of id 345 gives "lv=12;id=345", with no closing semicolon, unlike the texts from Join.
std::string LvIdText(int32_t lv, uint64_t id) { return fmt::format("lv={};id={}", lv, id); }

// Reports the same step twice: as a typed progression event, and as a custom event with the stage
// as its text.
void Progression(sdk::ProgressionStatus status, const char* environment, const std::string& stage, const char* event) {
    sdk::Kpi().ProgressionEvent(status, environment, stage);
    SendText(event, stage);
}

// A count of 3 for the placement "shop" is sent as "shop=3;".
void SendCount(const char* event, const std::string& placement, int32_t count) {
    auto& dic = TempIntDic();
    dic.Clear();
    dic.Set(placement, count);
    SendCustomEvent(event, dic);
}

template <class T>
std::string Join(const OrderedDictionary<T>& values) {
    std::string out;
    // Each entry ends in a semicolon, the last one too, so {a: 1, b: 2} gives "a=1;b=2;".
    for (const auto& [key, value] : values.entries) out += fmt::format("{}={};", key, value);
    return out;
}

}  // namespace

void SendPlayerLvUpEvent(int32_t lv) {
    // The level goes out as an event value and again as an attribute of the user, where it stays a
    // whole number.
    sdk::Kpi().CustomEvent(Keys::LvUp::PlayerLvUp, static_cast<float>(lv));
    sdk::Kpi().SetUserAttribute(Keys::LvUp::PlayerLvUp, lv);
}

void SendHeroLvUpEvent(int32_t lv, uint64_t id) { SendText(Keys::LvUp::HeroLvUp, LvIdText(lv, id)); }
void SendEquipLvUpEvent(int32_t lv, uint64_t id) { SendText(Keys::LvUp::EquipLvUp, LvIdText(lv, id)); }
void SendMinionLvUpEvent(int32_t lv, uint64_t id) { SendText(Keys::LvUp::MinionLvUp, LvIdText(lv, id)); }

void SendTutorialStartEvent(TutorialId tutorialId) {
    // The cast picks the int32_t overload, so the tutorial is reported by its number.
    SendCustomEvent(Keys::EnvironmentsName::TutorialStart, static_cast<int32_t>(tutorialId));
}

void SendTutorialCompleteEvent(TutorialId tutorialId) {
    SendCustomEvent(Keys::EnvironmentsName::TutorialEnd, static_cast<int32_t>(tutorialId));
}

void SendProgressStartEvent(const std::string& s) {
    Progression(sdk::ProgressionStatus::Started, Keys::EnvironmentsName::Stage, s, "progress_start");
}
void SendProgressCompleteEvent(const std::string& s) {
    Progression(sdk::ProgressionStatus::Completed, Keys::EnvironmentsName::Stage, s, "progress_complete");
}
void SendBossStartEvent(const std::string& s) {
    Progression(sdk::ProgressionStatus::Started, Keys::EnvironmentsName::Boss, s, "boss_start");
}
void SendBossCompleteEvent(const std::string& s) {
    Progression(sdk::ProgressionStatus::Completed, Keys::EnvironmentsName::Boss, s,
                Keys::EnvironmentsName::GetBossCompleteKey());
}
void SendBossFailedEvent(const std::string& s) {
    Progression(sdk::ProgressionStatus::Failed, Keys::EnvironmentsName::Boss, s, Keys::EnvironmentsName::GetBossFailedKey());
}

void SendInterstitialStartEvent(const std::string& placement) {
    // The save data is updated before anything is sent, since the event needs the count that comes
    // back.
    const int32_t n = SaveData::Ads::StartShowInterstitial(placement);
    SendCount(Keys::Ads::InterstitialStart, placement, n);
}

void SendInterstitialClosedEvent(const std::string& placement) {
    // The service's own ad event is sent on closing only; the start events send just the custom
    // one.
    sdk::Kpi().AdEvent(sdk::AdEventType::Interstitial, placement);
    const int32_t n = SaveData::Ads::CloseInterstitial(placement);
    SendCount(Keys::Ads::InterstitialClosed, placement, n);
}

void SendRewardStartEvent(const std::string& placement) {
    const int32_t n = SaveData::Ads::StartShowReward(placement);
    SendCount(Keys::Ads::RewardStart, placement, n);
}

void SendRewardClosedEvent(const std::string& placement, bool rewarded) {
    const int32_t n = SaveData::Ads::CloseReward(placement);
    sdk::Kpi().AdEvent(sdk::AdEventType::Reward, placement);
    // Filled here and not through SendCount, because this event has a second entry. A fourth
    // "shop" ad watched to its reward gives "shop=4;shop_rewarded=1;".
    auto& dic = TempIntDic();
    dic.Clear();
    dic.Set(placement, n);
    dic.Set(placement + "_rewarded", rewarded ? 1 : 0);
    SendCustomEvent(Keys::Ads::RewardClosed, dic);
}

// The loot box is named by id alone, as "id=7"; the number of draws is in the event name.
void SendLootBoxEquipsOnceEvent(uint64_t id) { SendText(Keys::LootBox::EquipsOnce, fmt::format("id={}", id)); }
void SendLootBoxEquips10Event(uint64_t id) { SendText(Keys::LootBox::Equips10, fmt::format("id={}", id)); }
void SendLootBoxMinionsOnceEvent(uint64_t id) { SendText(Keys::LootBox::MinionsOnce, fmt::format("id={}", id)); }
void SendLootBoxMinions10Event(uint64_t id) { SendText(Keys::LootBox::Minions10, fmt::format("id={}", id)); }

void SendCustomEvent(const std::string& eventName) { sdk::Kpi().CustomEvent(eventName); }
// Numbers travel as floats.
void SendCustomEvent(const std::string& eventName, int32_t value) {
    // A float holds every whole number up to 16,777,216 exactly; larger values may be rounded.
    sdk::Kpi().CustomEvent(eventName, static_cast<float>(value));
}
void SendCustomEvent(const std::string& eventName, float value) { sdk::Kpi().CustomEvent(eventName, value); }
void SendCustomEvent(const std::string& eventName, const IntDictionary& values) {
    // The service gets one text for the whole dictionary, with entries in the order they were
    // first set.
    sdk::Kpi().CustomEvent(eventName, DictionaryToString(values));
}
void SendCustomEvent(const std::string& eventName, const StringDictionary& values) {
    sdk::Kpi().CustomEvent(eventName, DictionaryToString(values));
}
void SendCustomEvent(const std::string& eventName, const FloatDictionary& values) {
    sdk::Kpi().CustomEvent(eventName, DictionaryToString(values));
}

// Join is private to this file, so these overloads are how other code reaches it for the three
// value types.
std::string DictionaryToString(const IntDictionary& values) { return Join(values); }
std::string DictionaryToString(const StringDictionary& values) { return Join(values); }
std::string DictionaryToString(const FloatDictionary& values) { return Join(values); }

}  // namespace Pellmora::KPIEventSender
