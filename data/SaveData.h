#pragma once
// The player's saved state. Every read and write goes to a cached copy of the save file in
// memory; Save writes the whole copy to storage at once (on pause and quit, and for the first
// launch's marks and gifts). Everything else reaches storage at the very end of a frame, whole:
// a rule never writes the file itself, it asks with SaveAtEndOfFrame, so that a kill can never
// find a change half written.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/LvEntity.h"
#include "data/Progress.h"
#include "data/UserResourceType.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/time/DateTime.h"

namespace Pellmora::SaveData {

using Progress = World::TowerDefense::Domain::Progress;
using IdRankList = std::vector<std::pair<uint64_t, int32_t>>;
using CounterMap = std::map<std::string, int32_t>;

inline constexpr const char* InstallVersionKey = "InstallVersion";
inline constexpr const char* InstallTimeKey = "InstallTime";
inline constexpr const char* UserIdKey = "UserId";
inline constexpr const char* PlayerLevelKey = "PlayerLevel";
inline constexpr const char* StaminaFullDateKey = "StaminaFullDate";
inline constexpr const char* StaminaPlusKey = "StaminaPlus";
inline constexpr const char* QuestZoneKey = "QuestZone";
inline constexpr const char* QuestStageKey = "QuestStage";
inline constexpr const char* QuestStageOverKey = "QuestStageOver";
inline constexpr const char* QuestAllClearedKey = "QuestAllCleared";
inline constexpr const char* BestWaveProgressKey = "BestWaveProgress";
inline constexpr const char* MaxRewardedProgressKey = "MaxRewardedProgress";
inline constexpr const char* BossBattleSpeedUpKey = "BossBattleSpeedUp";
inline constexpr const char* RvWatchDateKey = "RvWatchDate";
inline constexpr const char* SpecialOfferReadyDateKey = "SpecialOfferReadyDate";
inline constexpr const char* OfflineEarningStartDateKey = "OfflineEarningStartDate";
inline constexpr const char* OfflineEarningEquipListKey = "OfflineEarningEquipList";
inline constexpr const char* AchievementCompleteListKey = "AchievementCompleteList";
inline constexpr const char* AchievementRewardCompleteListKey = "AchievementRewardCompleteList";
inline constexpr const char* MainAchievementCounterKey = "MainAchievementCounter";
inline constexpr const char* WeeklyAchievementCounterKey = "WeeklyAchievementCounter";
inline constexpr const char* DailyAchievementCounterKey = "DailyAchievementCounter";
inline constexpr const char* MainAchievementClaimCounterKey = "MainAchievementClaimCounter";
inline constexpr const char* WeeklyAchievementUpdateTimeKey = "WeeklyAchievementUpdateTime";
inline constexpr const char* DailyAchievementUpdateTimeKey = "DailyAchievementUpdateTime";

enum class SaveEventType : int32_t { AppPaused = 0, AppUnpaused = 1, AppQuit = 2 };

// ---- start-up and storage

// The start-up hook: loads the save file (the engine's save file on the current store),
// subscribes the pause and quit handler, runs the first launch when the file has never been
// written, and publishes whether it did. A file that does not parse is moved aside by the
// engine and the game starts without it.
void Initialize();
// Writes the whole cached file to storage, atomically, whether or not a file exists yet. Only
// the first launch, pause and quit call it; rules ask for SaveAtEndOfFrame.
bool Save();

// Every change reaches storage without waiting for a pause or a quit, and always at the very
// end of a frame, when the frame's changes are whole: at the end of its frame when a rule
// asked with SaveAtEndOfFrame (grants, claims, counts, changes of the team, which a kill must
// not take back), and otherwise within SaveCoalesceSeconds of real time after it was made
// (the changes of that window go out in one write). Both start with Initialize.
inline constexpr double SaveCoalesceSeconds = 2.0;
void SaveAtEndOfFrame();
// Whether a rule has asked for a write at the end of this frame that has not been made yet.
bool SaveAskedForEndOfFrame();
// Whether storage holds a save file.
bool FileExists();
// What reading the save file at start-up ran into: nothing, a file that could not be read
// (kept as it is, and this session is not stored), or a damaged file moved aside (a new game
// starts; the old file is kept where the problem says).
const engine::storage::LoadProblem& ReadProblem();
// Publishes once whether this start was the first launch, then completes; a late subscriber
// still receives the value.
engine::rx::AsyncSubject<bool>& OnInitializedAsyncSubject();
engine::rx::Observable<bool> OnInitializedAsAsyncObservable();
// The same, for a caller that only wants the value.
void OnInitializedAsAsyncObservable(std::function<void(bool)> onValue);
bool IsInitialized();
// Adds Initialize to the engine's start-up hooks that run before the first scene.
void RegisterStartupHook(int order = 0);

// The rules above the game data fill these at start-up. The first launch runs when the file has
// never been written; when nothing is set, only the install marks are written and saved.
struct LaunchHooks {
    std::function<void()> firstLaunch;    // the install marks, starting items, offline start, Save
    std::function<void()> firstBootGift;  // after the resource list is built
    std::function<void()> quitGift;       // on quit, before the save
};
LaunchHooks& Hooks();
// The first two steps of a first launch: the version text and "yyyyMMddHH" of now (UTC).
void WriteInstallMarks(const std::string& version);

// Forgets every cached value, store and subscription, as a new process would (tests).
void ResetForTests();

// ---- keys

std::string InstallVersion();
std::string InstallTime();
// A new GUID text at every read until one is stored.
std::string UserId();
void SetUserId(const std::string& v);
int32_t PlayerLevel();
void SetPlayerLevel(int32_t v);  // at least 1
engine::DateTime StaminaFullDate();  // absent: now
void SetStaminaFullDate(engine::DateTime v);
int32_t StaminaPlus();
void SetStaminaPlus(int32_t v);  // at least 0
int32_t QuestZone();
void SetQuestZone(int32_t v);  // at least 1
int32_t QuestStage();
void SetQuestStage(int32_t v);  // at least 1
int32_t QuestStageOver();
void SetQuestStageOver(int32_t v);  // at least 0
bool QuestAllCleared();
void SetQuestAllCleared(bool v);
Progress BestProgress();
void SetBestProgress(Progress v);
Progress MaxRewardedProgress();
void SetMaxRewardedProgress(Progress v);
bool IsBossBattleSpeedUp();
void SetIsBossBattleSpeedUp(bool v);
// The dates below are read against the game's time (SaveData::Clock), which never runs
// backwards. They are never further ahead of it than their rules set them: one that is (a
// save of an older game, written while the device clock ran ahead) reads as now, with a
// warning, and is stored so.
engine::DateTime RvWatchDate();  // absent: 1970-01-01; at most now
void SetRvWatchDate(engine::DateTime v);
// The special offer's cooldown, which sets its ready date at most this far ahead.
inline constexpr int32_t SpecialOfferCoolTimeHours = 3;
engine::DateTime SpecialOfferReadyDate();  // absent: 1970-01-01; at most the cooldown ahead
void SetSpecialOfferReadyDate(engine::DateTime v);
engine::DateTime OfflineEarningStartDate();  // absent: now; at most now
void SetOfflineEarningStartDate(engine::DateTime v);
IdRankList OfflineEarningEquipList();
void AddOfflineEarningEquip(uint64_t id, int32_t rank);
void ClearOfflineEarningEquipList();
std::vector<uint64_t> AchievementCompleteList();
void SetAchievementCompleteList(const std::vector<uint64_t>& v);
std::vector<uint64_t> AchievementRewardCompleteList();
void SetAchievementRewardCompleteList(const std::vector<uint64_t>& v);
CounterMap MainAchievementCounter();
void SetMainAchievementCounter(const CounterMap& v);
CounterMap WeeklyAchievementCounter();
void SetWeeklyAchievementCounter(const CounterMap& v);
CounterMap DailyAchievementCounter();
void SetDailyAchievementCounter(const CounterMap& v);
CounterMap MainAchievementClaimCounter();
void SetMainAchievementClaimCounter(const CounterMap& v);
// The reset rule brings these back when they lie beyond the next reset time (AchievementUtility).
engine::DateTime WeeklyUpdateTime();  // absent: the zero date-time
void SetWeeklyUpdateTime(engine::DateTime v);
engine::DateTime DailyUpdateTime();  // absent: the zero date-time
void SetDailyUpdateTime(engine::DateTime v);

// ---- user resources

class UserResource {
public:
    explicit UserResource(UserResourceType type) : ResourceType(type) {}
    virtual ~UserResource() = default;

    virtual int32_t Amount();
    virtual void SetAmount(int32_t value);
    // Sums are taken in 64 bits and kept within 0 .. the largest 32-bit amount.
    virtual void Add(int32_t value);
    virtual void Consume(int32_t value);
    virtual void Set(int32_t value);
    uint64_t ResourceId() const { return UserResourceTypeExtensions::GetId(ResourceType); }
    void ForgetCache() { _useCache = false; }

    const UserResourceType ResourceType;

private:
    bool _useCache = false;
    int32_t _cachedAmount = 0;
};

const std::vector<std::shared_ptr<UserResource>>& UserResourcesList();
std::shared_ptr<UserResource> Find(UserResourceType type);
std::shared_ptr<UserResource> Find(uint64_t resourceId);
int32_t GetUserResource(UserResourceType type);
int32_t GetUserResource(uint64_t resourceId);
void SetUserResource(UserResourceType type, int32_t amount);
void SetUserResource(uint64_t resourceId, int32_t amount);
void AddUserResource(UserResourceType type, int32_t amount);
void AddUserResource(uint64_t resourceId, int32_t amount);
void ConsumeUserResource(UserResourceType type, int32_t amount);
void ConsumeUserResource(uint64_t resourceId, int32_t amount);

// ---- advert counters

namespace Ads {
inline constexpr const char* AdsKey = "AdsInfo";
inline constexpr const char* ShowInstAdsDicPrefix = "si";
inline constexpr const char* CloseInstAdsDicPrefix = "ci";
inline constexpr const char* ShowRewardAdsDicPrefix = "sr";
inline constexpr const char* CloseRewardAdsDicPrefix = "cr";

int32_t StartShowInterstitial(const std::string& placement);
int32_t CloseInterstitial(const std::string& placement);
int32_t StartShowReward(const std::string& placement);
int32_t CloseReward(const std::string& placement);
int32_t GetInterstitialShowCount(const std::string& placement);
int32_t GetRewardShowCount(const std::string& placement);
int32_t GetInterstitialCloseCount(const std::string& placement);
int32_t GetRewardCloseCount(const std::string& placement);
}  // namespace Ads

// ---- typed access for the stores beside this one (team and tutorial saves)

namespace Detail {
// Drops the values cached from the save file when another store has been put in place since
// they were read, so that nothing read from one store leaks into another.
void ForgetCachesIfStoreChanged();
bool KeyExists(const std::string& key);
int32_t GetInt(const std::string& key, int32_t defaultValue);
void SetInt(const std::string& key, int32_t value);
std::vector<uint64_t> GetIdList(const std::string& key, bool createWhenAbsent);
void SetIdList(const std::string& key, const std::vector<uint64_t>& value);
// Null entries are empty slots. Lists longer than maxEntries are cut there, with a warning.
// A damaged entry is dropped, or with keepPlaces left as an empty slot.
std::optional<std::vector<LvEntityPtr>> GetEntityList(const std::string& key, size_t maxEntries, bool keepPlaces);
void SetEntityList(const std::string& key, const std::vector<LvEntityPtr>& value);
}  // namespace Detail

// Longest list or map the save may hand back; anything longer is cut, since the file is
// untrusted input.
inline constexpr size_t MaxStoredListSize = 100000;

}  // namespace Pellmora::SaveData

// The team and tutorial stores and the game's clock live in the same file.
#include "data/SaveDataClock.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
