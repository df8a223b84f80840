#pragma once
// Every KPI analytics event of the game, under its fixed name and value text. zoneStageName
// is "zone-stage", as "3-5". Events sent before the service has started are its concern.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/TutorialId.h"

namespace Pellmora::KPIEventSender {

// A dictionary that keeps its insertion order, as the event texts list their entries in it.
template <class T>
struct OrderedDictionary {
    std::vector<std::pair<std::string, T>> entries;

    void Set(const std::string& key, T value) {
        for (auto& e : entries)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries.emplace_back(key, std::move(value));
    }
    void Clear() { entries.clear(); }
};
using IntDictionary = OrderedDictionary<int32_t>;
using StringDictionary = OrderedDictionary<std::string>;
using FloatDictionary = OrderedDictionary<float>;

void SendPlayerLvUpEvent(int32_t lv);
void SendHeroLvUpEvent(int32_t lv, uint64_t id);
void SendEquipLvUpEvent(int32_t lv, uint64_t id);
void SendMinionLvUpEvent(int32_t lv, uint64_t id);
void SendTutorialStartEvent(TutorialId tutorialId);
void SendTutorialCompleteEvent(TutorialId tutorialId);
void SendProgressStartEvent(const std::string& zoneStageName);
void SendProgressCompleteEvent(const std::string& zoneStageName);
void SendBossStartEvent(const std::string& zoneStageName);
void SendBossCompleteEvent(const std::string& zoneStageName);
void SendBossFailedEvent(const std::string& zoneStageName);
void SendInterstitialStartEvent(const std::string& placement);
void SendInterstitialClosedEvent(const std::string& placement);
void SendRewardStartEvent(const std::string& placement);
void SendRewardClosedEvent(const std::string& placement, bool rewarded);
void SendLootBoxEquipsOnceEvent(uint64_t gachaId);
void SendLootBoxEquips10Event(uint64_t gachaId);
void SendLootBoxMinionsOnceEvent(uint64_t gachaId);
void SendLootBoxMinions10Event(uint64_t gachaId);

void SendCustomEvent(const std::string& eventName);
void SendCustomEvent(const std::string& eventName, int32_t value);
void SendCustomEvent(const std::string& eventName, float value);
void SendCustomEvent(const std::string& eventName, const IntDictionary& values);
void SendCustomEvent(const std::string& eventName, const StringDictionary& values);
void SendCustomEvent(const std::string& eventName, const FloatDictionary& values);

// "key=value;" for every entry in order; the empty text for an empty dictionary.
std::string DictionaryToString(const IntDictionary& values);
std::string DictionaryToString(const StringDictionary& values);
std::string DictionaryToString(const FloatDictionary& values);

}  // namespace Pellmora::KPIEventSender
