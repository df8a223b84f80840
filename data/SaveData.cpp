#include "data/SaveData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/time/Clocks.h"

namespace Pellmora::SaveData {

using Json = nlohmann::json;

namespace {

struct State {
    std::shared_ptr<ISaveStorage> storage;
    Json doc = Json::object();
    bool loaded = false;
    bool fileExists = false;
    bool initialized = false;
    std::optional<bool> firstLaunchResult;
    std::vector<std::function<void(bool)>> waiting;
    std::vector<std::shared_ptr<UserResource>> resources;
    std::optional<CounterMap> adsMap;
    LaunchHooks hooks;
    engine::ScopedConnection pauseConnection;
    engine::ScopedConnection quitConnection;
};

State& S() {
    static State state;
    return state;
}

std::shared_ptr<ISaveStorage>& ConfiguredStorage() {
    static std::shared_ptr<ISaveStorage> storage;
    return storage;
}

ISaveStorage& Storage() {
    auto& s = S();
    if (!s.storage) {
        s.storage = ConfiguredStorage();
        if (!s.storage) {
            engine::log::Warning("[SaveData] no save storage is set; the game's state is kept in memory only");
            s.storage = std::make_shared<MemorySaveStorage>();
        }
    }
    return *s.storage;
}

void LoadFromStorage() {
    auto& s = S();
    s.loaded = true;
    s.doc = Json::object();
    s.fileExists = false;
    std::string error;
    auto text = Storage().Read(&error);
    if (!text) {
        if (!error.empty()) engine::log::Error("[SaveData] the save file could not be read: " + error);
        return;
    }
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::log::Error("[SaveData] the save file does not parse; it is set aside and the game starts without it");
        Storage().SetAsideCorrupt();
        return;
    }
    s.doc = std::move(parsed);
    s.fileExists = true;
}

Json& Doc() {
    if (!S().loaded) LoadFromStorage();
    return S().doc;
}

const Json* Find(const std::string& key) {
    auto& doc = Doc();
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

void Put(const std::string& key, Json value) { Doc()[key] = std::move(value); }

void WrongType(const std::string& key) {
    engine::log::Warning("[SaveData] the value under \"" + key + "\" is not what the game stores there; the default is used");
}

template <class I>
std::optional<I> AsInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0) return std::nullopt;
        } else if (v < static_cast<int64_t>(std::numeric_limits<I>::min())) {
            return std::nullopt;
        }
        if (static_cast<uint64_t>(std::max<int64_t>(v, 0)) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return std::nullopt;
        return static_cast<I>(v);
    }
    return std::nullopt;
}

bool GetBool(const std::string& key, bool def) {
    const Json* j = Find(key);
    if (!j) return def;
    if (!j->is_boolean()) {
        WrongType(key);
        return def;
    }
    return j->get<bool>();
}

std::string GetString(const std::string& key, const std::string& def) {
    const Json* j = Find(key);
    if (!j) return def;
    if (!j->is_string()) {
        WrongType(key);
        return def;
    }
    return j->get<std::string>();
}

engine::DateTime GetDate(const std::string& key, engine::DateTime def) {
    const Json* j = Find(key);
    if (!j) return def;
    std::optional<engine::DateTime> v;
    if (j->is_string()) v = engine::DateTime::ParseIso8601(j->get<std::string>());
    if (!v) {
        WrongType(key);
        return def;
    }
    return *v;
}
void SetDate(const std::string& key, engine::DateTime v) { Put(key, v.ToIso8601()); }

Progress GetProgress(const std::string& key) {
    const Json* j = Find(key);
    if (!j) return {};
    if (j->is_object()) {
        auto zone = j->contains("Zone") ? AsInteger<int32_t>((*j)["Zone"]) : std::optional<int32_t>(0);
        auto wave = j->contains("Wave") ? AsInteger<int32_t>((*j)["Wave"]) : std::optional<int32_t>(0);
        if (zone && wave) return Progress(*zone, *wave);
    }
    WrongType(key);
    return {};
}
void SetProgress(const std::string& key, Progress p) { Put(key, Json{{"Zone", p.Zone}, {"Wave", p.Wave}}); }

CounterMap GetCounterMap(const std::string& key, bool createWhenAbsent) {
    const Json* j = Find(key);
    CounterMap map;
    if (!j) {
        if (createWhenAbsent) Put(key, Json::object());
        return map;
    }
    if (!j->is_object()) {
        WrongType(key);
        return map;
    }
    for (auto it = j->begin(); it != j->end() && map.size() < MaxStoredListSize; ++it) {
        if (auto v = AsInteger<int32_t>(it.value())) map[it.key()] = *v;
    }
    return map;
}
void SetCounterMap(const std::string& key, const CounterMap& map) {
    Json j = Json::object();
    for (const auto& [k, v] : map) j[k] = v;
    Put(key, std::move(j));
}

IdRankList GetIdRankList(const std::string& key) {
    const Json* j = Find(key);
    IdRankList list;
    if (!j) {
        Put(key, Json::array());
        return list;
    }
    if (!j->is_array()) {
        WrongType(key);
        return list;
    }
    for (const auto& e : *j) {
        if (list.size() >= MaxStoredListSize) break;
        if (!e.is_object()) continue;
        auto idIt = e.find("id");
        auto rankIt = e.find("rank");
        if (idIt == e.end() || rankIt == e.end()) continue;
        const auto id = AsInteger<uint64_t>(*idIt);
        const auto rank = AsInteger<int32_t>(*rankIt);
        if (id.has_value() && rank.has_value()) list.emplace_back(id.value_or(0), rank.value_or(0));
    }
    return list;
}
void SetIdRankList(const std::string& key, const IdRankList& list) {
    Json j = Json::array();
    for (const auto& [id, rank] : list) j.push_back(Json{{"id", id}, {"rank", rank}});
    Put(key, std::move(j));
}

void SaveHandler(SaveEventType type) {
    if (type == SaveEventType::AppQuit && S().hooks.quitGift) S().hooks.quitGift();
    Save();
}

void InitializeUserResources() {
    auto& list = S().resources;
    list.clear();
    for (auto type : AllUserResourceTypes) list.push_back(std::make_shared<UserResource>(type));
}

}  // namespace

// ---- start-up and storage

void Initialize() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    LoadFromStorage();

    s.pauseConnection = engine::Application::OnPause().Connect([](bool paused) {
        if (paused) SaveHandler(SaveEventType::AppPaused);
    });
    s.quitConnection = engine::Application::OnQuit().Connect([] { SaveHandler(SaveEventType::AppQuit); });

    const bool firstLaunch = !Detail::KeyExists(InstallVersionKey);
    if (firstLaunch) {
        if (s.hooks.firstLaunch) {
            s.hooks.firstLaunch();
        } else {
            WriteInstallMarks(engine::Application::Settings().version);
            Save();
        }
        InitializeUserResources();
        if (s.hooks.firstBootGift) s.hooks.firstBootGift();
    } else {
        InitializeUserResources();
    }

    s.firstLaunchResult = firstLaunch;
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& fn : waiting) fn(firstLaunch);
}

bool IsInitialized() { return S().initialized; }

void OnInitializedAsAsyncObservable(std::function<void(bool)> onValue) {
    if (!onValue) return;
    if (S().firstLaunchResult) {
        onValue(*S().firstLaunchResult);
        return;
    }
    S().waiting.push_back(std::move(onValue));
}

bool Save() {
    std::string error;
    if (!Storage().Write(Doc().dump(), &error)) {
        engine::log::Error("[SaveData] the save file could not be written: " + error);
        return false;
    }
    S().fileExists = true;
    return true;
}

bool FileExists() {
    Doc();
    return S().fileExists;
}

LaunchHooks& Hooks() { return S().hooks; }

void WriteInstallMarks(const std::string& version) {
    Put(InstallVersionKey, version);
    Put(InstallTimeKey, engine::clock::UtcNow().ToString("yyyyMMddHH"));
}

void UseStorage(std::shared_ptr<ISaveStorage> storage) {
    ConfiguredStorage() = std::move(storage);
    S().storage = nullptr;
    S().loaded = false;
}

void ResetForTests() {
    auto hooks = LaunchHooks{};
    S().pauseConnection.Disconnect();
    S().quitConnection.Disconnect();
    S().storage = nullptr;
    S().doc = Json::object();
    S().loaded = false;
    S().fileExists = false;
    S().initialized = false;
    S().firstLaunchResult.reset();
    S().waiting.clear();
    S().resources.clear();
    S().adsMap.reset();
    S().hooks = hooks;
    Team::ResetForTests();
    Tutorial::ResetForTests();
}

// ---- keys

std::string InstallVersion() { return GetString(InstallVersionKey, ""); }
std::string InstallTime() { return GetString(InstallTimeKey, ""); }
std::string UserId() {
    const Json* j = Find(UserIdKey);
    if (j && j->is_string()) return j->get<std::string>();
    return engine::random::NewGuid();
}
void SetUserId(const std::string& v) { Put(UserIdKey, v); }
int32_t PlayerLevel() { return Detail::GetInt(PlayerLevelKey, 1); }
void SetPlayerLevel(int32_t v) { Detail::SetInt(PlayerLevelKey, std::max(v, 1)); }
engine::DateTime StaminaFullDate() { return GetDate(StaminaFullDateKey, engine::clock::UtcNow()); }
void SetStaminaFullDate(engine::DateTime v) { SetDate(StaminaFullDateKey, v); }
int32_t StaminaPlus() { return Detail::GetInt(StaminaPlusKey, 0); }
void SetStaminaPlus(int32_t v) { Detail::SetInt(StaminaPlusKey, std::max(v, 0)); }
int32_t QuestZone() { return Detail::GetInt(QuestZoneKey, 1); }
void SetQuestZone(int32_t v) { Detail::SetInt(QuestZoneKey, std::max(v, 1)); }
int32_t QuestStage() { return Detail::GetInt(QuestStageKey, 1); }
void SetQuestStage(int32_t v) { Detail::SetInt(QuestStageKey, std::max(v, 1)); }
int32_t QuestStageOver() { return Detail::GetInt(QuestStageOverKey, 0); }
void SetQuestStageOver(int32_t v) { Detail::SetInt(QuestStageOverKey, std::max(v, 0)); }
bool QuestAllCleared() { return GetBool(QuestAllClearedKey, false); }
void SetQuestAllCleared(bool v) { Put(QuestAllClearedKey, v); }
Progress BestProgress() { return GetProgress(BestWaveProgressKey); }
void SetBestProgress(Progress v) { SetProgress(BestWaveProgressKey, v); }
Progress MaxRewardedProgress() { return GetProgress(MaxRewardedProgressKey); }
void SetMaxRewardedProgress(Progress v) { SetProgress(MaxRewardedProgressKey, v); }
bool IsBossBattleSpeedUp() { return GetBool(BossBattleSpeedUpKey, false); }
void SetIsBossBattleSpeedUp(bool v) { Put(BossBattleSpeedUpKey, v); }
engine::DateTime RvWatchDate() { return GetDate(RvWatchDateKey, engine::DateTime::UnixEpoch()); }
void SetRvWatchDate(engine::DateTime v) { SetDate(RvWatchDateKey, v); }
engine::DateTime SpecialOfferReadyDate() { return GetDate(SpecialOfferReadyDateKey, engine::DateTime::UnixEpoch()); }
void SetSpecialOfferReadyDate(engine::DateTime v) { SetDate(SpecialOfferReadyDateKey, v); }
engine::DateTime OfflineEarningStartDate() { return GetDate(OfflineEarningStartDateKey, engine::clock::UtcNow()); }
void SetOfflineEarningStartDate(engine::DateTime v) { SetDate(OfflineEarningStartDateKey, v); }

IdRankList OfflineEarningEquipList() { return GetIdRankList(OfflineEarningEquipListKey); }
void AddOfflineEarningEquip(uint64_t id, int32_t rank) {
    auto list = GetIdRankList(OfflineEarningEquipListKey);
    list.emplace_back(id, rank);
    SetIdRankList(OfflineEarningEquipListKey, list);
}
void ClearOfflineEarningEquipList() { SetIdRankList(OfflineEarningEquipListKey, {}); }

std::vector<uint64_t> AchievementCompleteList() { return Detail::GetIdList(AchievementCompleteListKey, true); }
void SetAchievementCompleteList(const std::vector<uint64_t>& v) { Detail::SetIdList(AchievementCompleteListKey, v); }
std::vector<uint64_t> AchievementRewardCompleteList() { return Detail::GetIdList(AchievementRewardCompleteListKey, true); }
void SetAchievementRewardCompleteList(const std::vector<uint64_t>& v) {
    Detail::SetIdList(AchievementRewardCompleteListKey, v);
}
CounterMap MainAchievementCounter() { return GetCounterMap(MainAchievementCounterKey, true); }
void SetMainAchievementCounter(const CounterMap& v) { SetCounterMap(MainAchievementCounterKey, v); }
CounterMap WeeklyAchievementCounter() { return GetCounterMap(WeeklyAchievementCounterKey, true); }
void SetWeeklyAchievementCounter(const CounterMap& v) { SetCounterMap(WeeklyAchievementCounterKey, v); }
CounterMap DailyAchievementCounter() { return GetCounterMap(DailyAchievementCounterKey, true); }
void SetDailyAchievementCounter(const CounterMap& v) { SetCounterMap(DailyAchievementCounterKey, v); }
CounterMap MainAchievementClaimCounter() { return GetCounterMap(MainAchievementClaimCounterKey, true); }
void SetMainAchievementClaimCounter(const CounterMap& v) { SetCounterMap(MainAchievementClaimCounterKey, v); }
engine::DateTime WeeklyUpdateTime() { return GetDate(WeeklyAchievementUpdateTimeKey, engine::DateTime()); }
void SetWeeklyUpdateTime(engine::DateTime v) { SetDate(WeeklyAchievementUpdateTimeKey, v); }
engine::DateTime DailyUpdateTime() { return GetDate(DailyAchievementUpdateTimeKey, engine::DateTime()); }
void SetDailyUpdateTime(engine::DateTime v) { SetDate(DailyAchievementUpdateTimeKey, v); }

// ---- user resources

int32_t UserResource::Amount() {
    if (_useCache) return _cachedAmount;
    _cachedAmount = std::max(Detail::GetInt(UserResourceTypeExtensions::GetSaveKey(ResourceType), 0), 0);
    _useCache = true;
    return _cachedAmount;
}

void UserResource::SetAmount(int32_t value) {
    _useCache = false;
    Detail::SetInt(UserResourceTypeExtensions::GetSaveKey(ResourceType), value);
}

namespace {
int32_t ClampAmount(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void UserResource::Add(int32_t value) { SetAmount(ClampAmount(int64_t{Amount()} + value)); }
void UserResource::Consume(int32_t value) { SetAmount(ClampAmount(int64_t{Amount()} - value)); }
void UserResource::Set(int32_t value) { SetAmount(ClampAmount(value)); }

const std::vector<std::shared_ptr<UserResource>>& UserResourcesList() {
    if (S().resources.empty()) InitializeUserResources();
    return S().resources;
}

std::shared_ptr<UserResource> Find(uint64_t resourceId) {
    for (const auto& r : UserResourcesList()) {
        if (r->ResourceId() == resourceId) return r;
    }
    return nullptr;
}
std::shared_ptr<UserResource> Find(UserResourceType type) { return Find(UserResourceTypeExtensions::GetId(type)); }

int32_t GetUserResource(uint64_t resourceId) {
    auto r = Find(resourceId);
    return r ? r->Amount() : 0;
}
int32_t GetUserResource(UserResourceType type) { return GetUserResource(UserResourceTypeExtensions::GetId(type)); }
void SetUserResource(uint64_t resourceId, int32_t amount) {
    if (auto r = Find(resourceId)) r->Set(amount);
}
void SetUserResource(UserResourceType type, int32_t amount) {
    SetUserResource(UserResourceTypeExtensions::GetId(type), amount);
}
void AddUserResource(uint64_t resourceId, int32_t amount) {
    if (amount <= 0) return;
    if (auto r = Find(resourceId)) r->Add(amount);
}
void AddUserResource(UserResourceType type, int32_t amount) {
    AddUserResource(UserResourceTypeExtensions::GetId(type), amount);
}
void ConsumeUserResource(uint64_t resourceId, int32_t amount) {
    if (amount <= 0) return;
    if (auto r = Find(resourceId)) r->Consume(amount);
}
void ConsumeUserResource(UserResourceType type, int32_t amount) {
    ConsumeUserResource(UserResourceTypeExtensions::GetId(type), amount);
}

// ---- advert counters

namespace Ads {
namespace {
CounterMap& Map() {
    auto& m = S().adsMap;
    if (!m) m = GetCounterMap(AdsKey, false);
    return *m;
}
std::string EntryKey(const char* prefix, const std::string& placement) { return std::string(prefix) + "_" + placement; }
int32_t Count(const char* prefix, const std::string& placement) {
    auto& m = Map();
    auto& v = m[EntryKey(prefix, placement)];
    if (v < std::numeric_limits<int32_t>::max()) ++v;
    SetCounterMap(AdsKey, m);
    return v;
}
int32_t Get(const char* prefix, const std::string& placement) {
    auto& m = Map();
    auto it = m.find(EntryKey(prefix, placement));
    return it == m.end() ? 0 : it->second;
}
}  // namespace

int32_t StartShowInterstitial(const std::string& placement) { return Count(ShowInstAdsDicPrefix, placement); }
int32_t CloseInterstitial(const std::string& placement) { return Count(CloseInstAdsDicPrefix, placement); }
int32_t StartShowReward(const std::string& placement) { return Count(ShowRewardAdsDicPrefix, placement); }
int32_t CloseReward(const std::string& placement) { return Count(CloseRewardAdsDicPrefix, placement); }
int32_t GetInterstitialShowCount(const std::string& placement) { return Get(ShowInstAdsDicPrefix, placement); }
int32_t GetRewardShowCount(const std::string& placement) { return Get(ShowRewardAdsDicPrefix, placement); }
int32_t GetInterstitialCloseCount(const std::string& placement) { return Get(CloseInstAdsDicPrefix, placement); }
int32_t GetRewardCloseCount(const std::string& placement) { return Get(CloseRewardAdsDicPrefix, placement); }
}  // namespace Ads

// ---- typed access for the team and tutorial saves

namespace Detail {

bool KeyExists(const std::string& key) { return Find(key) != nullptr; }

int32_t GetInt(const std::string& key, int32_t defaultValue) {
    const Json* j = Find(key);
    if (!j) return defaultValue;
    auto v = AsInteger<int32_t>(*j);
    if (!v) {
        WrongType(key);
        return defaultValue;
    }
    return *v;
}
void SetInt(const std::string& key, int32_t value) { Put(key, value); }

std::vector<uint64_t> GetIdList(const std::string& key, bool createWhenAbsent) {
    const Json* j = Find(key);
    std::vector<uint64_t> list;
    if (!j) {
        if (createWhenAbsent) Put(key, Json::array());
        return list;
    }
    if (!j->is_array()) {
        WrongType(key);
        return list;
    }
    for (const auto& e : *j) {
        if (list.size() >= MaxStoredListSize) break;
        if (auto v = AsInteger<uint64_t>(e)) list.push_back(*v);
    }
    return list;
}
void SetIdList(const std::string& key, const std::vector<uint64_t>& value) { Put(key, Json(value)); }

std::optional<std::vector<LvEntityPtr>> GetEntityList(const std::string& key, size_t maxEntries) {
    const Json* j = Find(key);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        WrongType(key);
        return std::nullopt;
    }
    if (j->size() > maxEntries)
        engine::log::Warning("[SaveData] \"" + key + "\" holds " + std::to_string(j->size()) + " entries; only " +
                             std::to_string(maxEntries) + " are kept");
    std::vector<LvEntityPtr> list;
    for (const auto& e : *j) {
        if (list.size() >= maxEntries) break;
        if (!e.is_object()) {
            list.push_back(nullptr);  // an empty slot
            continue;
        }
        auto entity = std::make_shared<LvEntity>();
        if (auto it = e.find("ownId"); it != e.end() && it->is_string()) entity->ownId = it->get<std::string>();
        if (auto it = e.find("id"); it != e.end()) entity->id = AsInteger<uint64_t>(*it).value_or(0);
        if (auto it = e.find("lv"); it != e.end()) entity->lv = AsInteger<int32_t>(*it).value_or(0);
        if (auto it = e.find("rank"); it != e.end()) entity->rank = AsInteger<int32_t>(*it).value_or(0);
        if (auto it = e.find("exp"); it != e.end()) entity->exp = AsInteger<uint64_t>(*it).value_or(0);
        list.push_back(entity->IsEmpty() ? nullptr : entity);
    }
    return list;
}

void SetEntityList(const std::string& key, const std::vector<LvEntityPtr>& value) {
    Json j = Json::array();
    for (const auto& e : value) {
        if (!e) {
            j.push_back(nullptr);
            continue;
        }
        j.push_back(Json{{"ownId", e->ownId}, {"id", e->id}, {"lv", e->lv}, {"rank", e->rank}, {"exp", e->exp}});
    }
    Put(key, std::move(j));
}

}  // namespace Detail
}  // namespace Pellmora::SaveData
