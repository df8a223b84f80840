#include "data/SaveData.h"

#include <algorithm>
#include <limits>
#include <new>


#include "data/SaveDataClock.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clocks.h"

namespace Pellmora::SaveData {

namespace {

// The one set of process-wide state behind the free functions. A field added here also needs its
// reset in ResetForTests.
struct State {
    bool initialized = false;
    // An AsyncSubject hands over its last value on completion, to late subscribers too, so code
    // may subscribe before or after start-up. It is held by pointer because a completed one cannot
    // be used again and ResetForTests must replace it.
    std::unique_ptr<engine::rx::AsyncSubject<bool>> initializedSubject = std::make_unique<engine::rx::AsyncSubject<bool>>();
    std::vector<std::shared_ptr<UserResource>> resources;
    // Empty until the first advert count is asked for; Ads::Map loads it.
    std::optional<CounterMap> adsMap;
    LaunchHooks hooks;
    engine::ScopedConnection pauseConnection;
    engine::ScopedConnection quitConnection;
    // The store generation that the caches belong to; ForgetCachesIfStoreChanged compares against
    // it.
    uint64_t storeGeneration = engine::storage::StoreGeneration();
    // The saver: when unsaved changes were first seen, and whether a rule asked for this frame.
    std::optional<double> unsavedSince;
    // Set by SaveAtEndOfFrame. Save clears it, and so does SaveIfDue when there is nothing it can
    // write.
    bool saveAtEndOfFrame = false;
    // After a failed write, how long the saver waits before it tries again.
    double retrySeconds = SaveCoalesceSeconds;
    // While the first launch runs, its writes wait for its end and go out together.
    bool holdWrites = false;
};

State& S() {
    static State state;
    return state;
}

// The engine's save file on the current store. Asked for each time: a new store makes a new one.
engine::storage::SaveFile& File() { return engine::storage::DefaultSaveFile(); }

template <class T>
T Get(const std::string& key, const T& def) {
    return File().Load<T>(key, def);
}
// T usually comes from the argument, so the type a caller passes decides how the value is stored.
// It should match the type that the getter of the same key loads.
template <class T>
void Put(const std::string& key, const T& value) {
    File().Save<T>(key, value);
}

engine::DateTime GetDate(const std::string& key, engine::DateTime def) { return Get<engine::DateTime>(key, def); }
void SetDate(const std::string& key, engine::DateTime v) { Put(key, v); }

// A saved date further ahead of the game's time than its rule can ever set it (a save of an
// older game, written while the device clock ran ahead) is brought back to now, with a
// warning: the rule would otherwise wait until that far date came round. Nothing is paid for
// the time in between.
engine::DateTime GetDateNoFurtherAhead(const std::string& key, engine::DateTime def, engine::TimeSpan maxAhead) {
    const engine::DateTime value = GetDate(key, def);
    const engine::DateTime now = Clock::Now();
    if (value <= now + maxAhead) return value;
    engine::log::Warningf("[SaveData] \"{}\" holds {}, {:.1f} hours ahead of now, further than it can be; it is brought "
                          "back to now",
                          key, value.ToIso8601(), (value - now).TotalHours());
    SetDate(key, now);
    return now;
}

Progress GetProgress(const std::string& key) { return Get<Progress>(key, Progress()); }
void SetProgress(const std::string& key, Progress p) { Put(key, p); }

// Drops the entries past max in the container's own order, which for a list are those added last.
// Only the loaded copy is cut; the stored one stays long until the caller writes it back.
template <class T>
void Bound(T& container, const std::string& key, size_t max) {
    if (container.size() <= max) return;
    engine::log::Warning("[SaveData] \"" + key + "\" holds " + std::to_string(container.size()) + " entries; only " +
                         std::to_string(max) + " are kept");
    container.erase(std::next(container.begin(), static_cast<std::ptrdiff_t>(max)), container.end());
}

// With createWhenAbsent a missing key is stored as an empty map, which makes even this read an
// unsaved change. The advert counters pass false and leave the file as it is.
CounterMap GetCounterMap(const std::string& key, bool createWhenAbsent) {
    if (!File().KeyExists(key)) {
        if (createWhenAbsent) Put(key, CounterMap{});
        return {};
    }
    auto map = File().LoadMap<int32_t>(key, {});
    Bound(map, key, MaxStoredListSize);
    return map;
}
void SetCounterMap(const std::string& key, const CounterMap& map) { Put(key, map); }

// Unlike GetCounterMap, a missing key is always created here.
IdRankList GetIdRankList(const std::string& key) {
    if (!File().KeyExists(key)) {
        Put(key, IdRankList{});
        return {};
    }
    auto list = File().LoadList<IdRankList::value_type>(key, {});
    Bound(list, key, MaxStoredListSize);
    return list;
}
void SetIdRankList(const std::string& key, const IdRankList& list) { Put(key, list); }

bool GetBool(const std::string& key, bool def) { return Get<bool>(key, def); }
std::string GetString(const std::string& key, const std::string& def) { return Get<std::string>(key, def); }

void SaveHandler(SaveEventType type) {
    // The gift comes before Save so that what it grants is part of the quit's write. A pause only
    // saves.
    if (type == SaveEventType::AppQuit && S().hooks.quitGift) S().hooks.quitGift();
    Save();
}

// At the very end of a frame, when nothing of it can change any more: writes what the frame
// changed when a rule asked for it, and any other change once it has waited
// SaveCoalesceSeconds. A file that could not be read is never written (Save says why at
// quit), and a failed write is tried again later.
void SaveIfDue() {
    auto& s = S();
    if (!s.initialized) return;
    auto& file = File();
    // Forgetting the time here gives the next change its full wait. A request made when nothing
    // has changed is dropped as well.
    if (!file.HasUnsavedChanges() || !file.IsWritable()) {
        s.unsavedSince.reset();
        s.saveAtEndOfFrame = false;
        return;
    }
    const double now = engine::clock::MonotonicSeconds();
    // Set once, when a change is first seen, so a steady stream of further changes cannot keep
    // pushing the write back.
    if (!s.unsavedSince) s.unsavedSince = now;
    // A request from SaveAtEndOfFrame skips the wait, including the longer one after a failed
    // write.
    if (!s.saveAtEndOfFrame && now - *s.unsavedSince < s.retrySeconds) return;
    s.saveAtEndOfFrame = false;
    // Restarted before the write, so that after a failure the next try is counted from now. Each
    // failure doubles the wait up to a minute: 20 seconds becomes 40, then 60. A success sets it
    // back to SaveCoalesceSeconds.
    s.unsavedSince = now;
    // A full disk is not asked again every frame, nor its error logged every few seconds.
    s.retrySeconds = Save() ? SaveCoalesceSeconds : std::min(s.retrySeconds * 2, 60.0);
}

// One per engine: its end-of-frame handler goes with the engine.
struct Saver : engine::Service {
    Saver() { engine::Engine::Current().AddPhaseHandler(engine::Phase::FrameEnd, &SaveIfDue); }
};

// The team's lists are read at start-up, with the file: a machine too short of memory to
// hold them starts without the save, as when the file could not be read at all, instead of
// failing later in the middle of a screen.
void ReadTeamOrGiveUp() {
    try {
        Team::PossessionMinionList();
        Team::PossessionEquipList();
        Team::PlaceMinionList();
        Team::EquipSlot();
    } catch (const std::bad_alloc&) {
        Team::Unload();
        File().Abandon("the game ran out of memory reading its lists");
    }
}

// Makes new objects with empty caches. A UserResource pointer kept from before is no longer the
// one in the list, and its cache is not cleared when the store changes.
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
    File().ReadFromStorage();
    ReadTeamOrGiveUp();

    s.pauseConnection = engine::Application::OnPause().Connect([](bool paused) {
        if (paused) SaveHandler(SaveEventType::AppPaused);
    });
    s.quitConnection = engine::Application::OnQuit().Connect([] { SaveHandler(SaveEventType::AppQuit); });

    if (engine::Engine::HasCurrent()) engine::Engine::Current().GetService<Saver>();

    const bool firstLaunch = !Detail::KeyExists(InstallVersionKey);
    if (firstLaunch) {
        // The install mark and the gifts reach storage in one write: a kill between two writes
        // would leave the mark without the gift, and the next start would never grant it.
        s.holdWrites = true;
        try {
            if (s.hooks.firstLaunch) {
                s.hooks.firstLaunch();
            } else {
                WriteInstallMarks(engine::Application::Settings().version);
            }
            InitializeUserResources();
            if (s.hooks.firstBootGift) s.hooks.firstBootGift();
        } catch (...) {
            s.holdWrites = false;
            throw;
        }
        s.holdWrites = false;
        Save();
    } else {
        InitializeUserResources();
    }

    s.initializedSubject->OnNext(firstLaunch);
    s.initializedSubject->OnCompleted();
}

bool IsInitialized() { return S().initialized; }

void RegisterStartupHook(int order) {
    // Only registers Initialize; the application runs it before the first scene, with order passed
    // along to place it among other hooks.
    engine::Application::AddStartupHook(engine::StartupPhase::BeforeFirstScene, "SaveData.Initialize", &Initialize, order);
}

engine::rx::AsyncSubject<bool>& OnInitializedAsyncSubject() { return *S().initializedSubject; }

engine::rx::Observable<bool> OnInitializedAsAsyncObservable() { return S().initializedSubject->AsObservable(); }

// A callback added after start-up still receives the value, because the completed subject keeps
// it. A null function is ignored.
void OnInitializedAsAsyncObservable(std::function<void(bool)> onValue) {
    if (!onValue) return;
    OnInitializedAsAsyncObservable().Subscribe([onValue = std::move(onValue)](bool v) { onValue(v); });
}

bool Save() {
    auto& s = S();
    if (s.holdWrites) return true;
    s.saveAtEndOfFrame = false;
    Clock::StoreIntoSave();
    // Written even before a file exists: the first launch's state must reach storage.
    if (File().Sync()) return true;
    engine::log::Error("[SaveData] the save file could not be written; the game's state is kept in memory");
    return false;
}

void SaveAtEndOfFrame() { S().saveAtEndOfFrame = true; }
bool SaveAskedForEndOfFrame() { return S().saveAtEndOfFrame; }

bool FileExists() { return File().FileExists(); }

const engine::storage::LoadProblem& ReadProblem() { return File().Problem(); }

// Hooks for the first launch have to be filled in before Initialize runs, because it reads them
// only then. The quit gift is read at quit.
LaunchHooks& Hooks() { return S().hooks; }

void WriteInstallMarks(const std::string& version) {
    // This key is what later starts look for, so storing it ends the first-launch state.
    Put(InstallVersionKey, version);
    // UTC to the hour, as ten digits from the year down.
    Put(InstallTimeKey, engine::clock::UtcNow().ToString("yyyyMMddHH"));
}

void ResetForTests() {
    auto hooks = LaunchHooks{};
    S().pauseConnection.Disconnect();
    S().quitConnection.Disconnect();
    S().initialized = false;
    S().initializedSubject = std::make_unique<engine::rx::AsyncSubject<bool>>();
    S().resources.clear();
    S().adsMap.reset();
    S().hooks = hooks;
    S().unsavedSince.reset();
    S().saveAtEndOfFrame = false;
    S().holdWrites = false;
    S().retrySeconds = SaveCoalesceSeconds;
    S().storeGeneration = engine::storage::StoreGeneration();
    Clock::Forget();
    Team::ResetForTests();
    Tutorial::ResetForTests();
}

// ---- keys

std::string InstallVersion() { return GetString(InstallVersionKey, ""); }
std::string InstallTime() { return GetString(InstallTimeKey, ""); }
std::string UserId() {
    if (File().KeyExists(UserIdKey)) return GetString(UserIdKey, "");
    return engine::random::NewGuid();
}
void SetUserId(const std::string& v) { Put(UserIdKey, v); }
int32_t PlayerLevel() { return Detail::GetInt(PlayerLevelKey, 1); }
void SetPlayerLevel(int32_t v) { Detail::SetInt(PlayerLevelKey, std::max(v, 1)); }
engine::DateTime StaminaFullDate() { return GetDate(StaminaFullDateKey, Clock::Now()); }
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
engine::DateTime RvWatchDate() {
    // A watch lies in the past.
    return GetDateNoFurtherAhead(RvWatchDateKey, engine::DateTime::UnixEpoch(), engine::TimeSpan());
}
void SetRvWatchDate(engine::DateTime v) { SetDate(RvWatchDateKey, v); }
engine::DateTime SpecialOfferReadyDate() {
    return GetDateNoFurtherAhead(SpecialOfferReadyDateKey, engine::DateTime::UnixEpoch(),
                                 engine::TimeSpan::FromHours(SpecialOfferCoolTimeHours));
}
void SetSpecialOfferReadyDate(engine::DateTime v) { SetDate(SpecialOfferReadyDateKey, v); }
engine::DateTime OfflineEarningStartDate() {
    // A period starts now or earlier; a start ahead would accrue nothing until it came.
    return GetDateNoFurtherAhead(OfflineEarningStartDateKey, Clock::Now(), engine::TimeSpan());
}
void SetOfflineEarningStartDate(engine::DateTime v) { SetDate(OfflineEarningStartDateKey, v); }

IdRankList OfflineEarningEquipList() { return GetIdRankList(OfflineEarningEquipListKey); }
// Reads, appends and writes the whole list. The same id and rank can be added repeatedly and each
// stays a separate entry.
void AddOfflineEarningEquip(uint64_t id, int32_t rank) {
    auto list = GetIdRankList(OfflineEarningEquipListKey);
    list.emplace_back(id, rank);
    SetIdRankList(OfflineEarningEquipListKey, list);
}
// Stores an empty list; the key itself remains.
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
// Missing reads as the default DateTime, a fixed value, and not as now like the stamina date.
engine::DateTime WeeklyUpdateTime() { return GetDate(WeeklyAchievementUpdateTimeKey, engine::DateTime()); }
void SetWeeklyUpdateTime(engine::DateTime v) { SetDate(WeeklyAchievementUpdateTimeKey, v); }
engine::DateTime DailyUpdateTime() { return GetDate(DailyAchievementUpdateTimeKey, engine::DateTime()); }
void SetDailyUpdateTime(engine::DateTime v) { SetDate(DailyAchievementUpdateTimeKey, v); }

// ---- user resources

int32_t UserResource::Amount() {
    // Must come before the cache test, because it may clear this object's cache after a change of
    // store.
    Detail::ForgetCachesIfStoreChanged();
    if (_useCache) return _cachedAmount;
    // A negative stored amount is read as 0.
    _cachedAmount = std::max(Detail::GetInt(UserResourceTypeExtensions::GetSaveKey(ResourceType), 0), 0);
    _useCache = true;
    return _cachedAmount;
}

// Does not bound the value itself; Add, Consume and Set pass it through ClampAmount first. The
// cache is dropped rather than updated, so the next Amount reads what the file holds.
void UserResource::SetAmount(int32_t value) {
    _useCache = false;
    Detail::SetInt(UserResourceTypeExtensions::GetSaveKey(ResourceType), value);
}

namespace {
// Keeps an amount between 0 and 2147483647: 2147483600 plus 100 stays at 2147483647, and 20 less
// 30 becomes 0.
int32_t ClampAmount(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

// The sum is made in 64 bits, so it cannot overflow before it is clamped.
void UserResource::Add(int32_t value) { SetAmount(ClampAmount(int64_t{Amount()} + value)); }
// Taking more than is held leaves 0 and reports nothing, so a caller that must be paid in full has
// to compare the amount beforehand.
void UserResource::Consume(int32_t value) { SetAmount(ClampAmount(int64_t{Amount()} - value)); }
void UserResource::Set(int32_t value) { SetAmount(ClampAmount(value)); }

const std::vector<std::shared_ptr<UserResource>>& UserResourcesList() {
    // Lets the resources be used before Initialize has run, or after a test reset.
    if (S().resources.empty()) InitializeUserResources();
    return S().resources;
}

// Null for an id that is not a player resource. The functions below build on that: reading such an
// id gives 0, and writing to it does nothing.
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
    // Zero and negative amounts are ignored, so Add cannot be used to take a resource away, nor
    // Consume to give one.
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
// Loads the counters once and then hands out the same map. The reference should not be kept across
// calls, since a change of store resets the map behind it.
CounterMap& Map() {
    Detail::ForgetCachesIfStoreChanged();
    auto& m = S().adsMap;
    if (!m) m = GetCounterMap(AdsKey, false);
    return *m;
}
// Prefix "a" and placement "b" give "a_b", so one map holds every kind of count for every
// placement.
std::string EntryKey(const char* prefix, const std::string& placement) { return std::string(prefix) + "_" + placement; }
int32_t Count(const char* prefix, const std::string& placement) {
    auto& m = Map();
    // A missing entry is created as 0, so the first count returns 1. At the largest int32 the
    // count stays there instead of wrapping.
    auto& v = m[EntryKey(prefix, placement)];
    if (v < std::numeric_limits<int32_t>::max()) ++v;
    // The whole map is put back on each count, which leaves an unsaved change for the saver to
    // pick up.
    SetCounterMap(AdsKey, m);
    return v;
}
int32_t Get(const char* prefix, const std::string& placement) {
    auto& m = Map();
    // Uses find because indexing would add a zero entry just by asking.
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

void ForgetCachesIfStoreChanged() {
    const uint64_t generation = engine::storage::StoreGeneration();
    if (generation == S().storeGeneration) return;
    S().storeGeneration = generation;
    S().adsMap.reset();
    for (auto& r : S().resources) r->ForgetCache();
    Team::Unload();
}

bool KeyExists(const std::string& key) { return File().KeyExists(key); }

int32_t GetInt(const std::string& key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
void SetInt(const std::string& key, int32_t value) { Put(key, value); }

// Follows the same rule as the counter maps: a missing key may be created empty, and an overlong
// list is cut when loaded.
std::vector<uint64_t> GetIdList(const std::string& key, bool createWhenAbsent) {
    if (!File().KeyExists(key)) {
        if (createWhenAbsent) Put(key, std::vector<uint64_t>{});
        return {};
    }
    auto list = File().LoadList<uint64_t>(key, {});
    Bound(list, key, MaxStoredListSize);
    return list;
}
void SetIdList(const std::string& key, const std::vector<uint64_t>& value) { Put(key, value); }

std::optional<std::vector<LvEntityPtr>> GetEntityList(const std::string& key, size_t maxEntries, bool keepPlaces) {
    // No value means the key was never stored, which callers can tell apart from a stored list
    // that is empty.
    if (!File().KeyExists(key)) return std::nullopt;
    // One damaged unit costs only itself: the others stay owned (and placed where they were).
    auto list = File().LoadList<LvEntityPtr>(key, {}, keepPlaces);
    Bound(list, key, maxEntries);
    for (auto& e : list) {
        // The entry becomes null and is not erased, so the units after it keep their positions.
        if (e && e->IsEmpty()) e = nullptr;  // a stored blank entity is an empty slot
    }
    return list;
}

void SetEntityList(const std::string& key, const std::vector<LvEntityPtr>& value) { Put(key, value); }

}  // namespace Detail
}  // namespace Pellmora::SaveData
