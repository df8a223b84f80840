/*
 * Tests how SaveData reads, corrects and stores its values, how start-up tells a first launch from
 * a later one, and when changes reach storage. SaveTest keeps the save in memory under a fake UTC
 * clock, so dates compare exactly and Restart imitates a new launch over the same storage.
 * SaverTest runs a whole engine harness and counts completed writes while frames go by. Hooks and
 * early subscribers are set before Initialize, because that call runs the hooks and reports
 * whether this is the first launch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "data/SaveDataTeam.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Clocks.h"
#include "support/Harness.h"

using namespace Pellmora;
using engine::DateTime;

namespace {

// Member order matters: the fake clock is created first, then put in force by the scoped object,
// and only then is the save made. Destruction runs in reverse, so the save goes while the fake
// clock is still in force.
struct SaveTest : ::testing::Test {
    SaveTest() : clock(std::make_shared<engine::clock::FakeUtcClock>(DateTime(2026, 12, 27, 16, 30, 0))), scoped(clock) {}
    std::shared_ptr<engine::clock::FakeUtcClock> clock;
    engine::clock::ScopedUtcClock scoped;
    datatest::MemorySave save;
};

// The stored value of a key, as the engine's save file keeps it.
nlohmann::json Stored(const datatest::MemorySave& s, const char* key) {
    // Reads the written file and not the values in memory, so a test has to save first; with no
    // file at all, value() throws. A key that is absent gives a JSON null.
    auto j = nlohmann::json::parse(s.Text().value());
    return j.contains(key) ? j[key]["value"] : nlohmann::json();
}

}  // namespace

TEST_F(SaveTest, IntegerKeysClampOnWrite) {
    struct Case {
        const char* name;
        // Plain function pointers, so one loop can drive setters and getters of different keys.
        void (*set)(int32_t);
        int32_t (*get)();
        // The value read before anything is stored, the value passed to the setter, and the value
        // read afterwards. PlayerLevel, for example, starts at 1 and turns 0 into 1, while HeroLv
        // has no lower bound and hands back -5.
        int32_t absent, written, readBack;
    } cases[] = {
        {"PlayerLevel", SaveData::SetPlayerLevel, SaveData::PlayerLevel, 1, 0, 1},
        {"PlayerLevel", SaveData::SetPlayerLevel, SaveData::PlayerLevel, 1, -5, 1},
        {"QuestZone", SaveData::SetQuestZone, SaveData::QuestZone, 1, -5, 1},
        {"QuestStage", SaveData::SetQuestStage, SaveData::QuestStage, 1, 0, 1},
        {"QuestStage", SaveData::SetQuestStage, SaveData::QuestStage, 1, 12, 12},
        {"StaminaPlus", SaveData::SetStaminaPlus, SaveData::StaminaPlus, 0, -1, 0},
        {"QuestStageOver", SaveData::SetQuestStageOver, SaveData::QuestStageOver, 0, -1, 0},
        {"HeroLv", SaveData::Team::SetHeroLv, SaveData::Team::HeroLv, 1, -5, -5},
    };
    for (const auto& c : cases) {
        // Several rows share a key. Restart drops the unsaved value of the previous row, so the
        // default is really read from an absent key.
        save.Restart();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(), c.absent);
        c.set(c.written);
        EXPECT_EQ(c.get(), c.readBack);
    }
}

TEST_F(SaveTest, DatesDefaultToNowEpochOrZero) {
    // With nothing stored, three kinds of default apply: the current time, 1 January 1970, or the
    // zero DateTime.
    EXPECT_EQ(SaveData::StaminaFullDate(), clock->Now());
    clock->Advance(engine::TimeSpan::FromMinutes(3));
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), clock->Now());  // moves on each read
    EXPECT_EQ(SaveData::RvWatchDate(), DateTime(1970, 1, 1));
    EXPECT_EQ(SaveData::SpecialOfferReadyDate(), DateTime(1970, 1, 1));
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), DateTime());
    EXPECT_EQ(SaveData::DailyUpdateTime(), DateTime());

    const DateTime when(2027, 2, 3, 4, 5, 6);
    SaveData::SetStaminaFullDate(when);
    // A zero date that was stored on purpose must come back as zero and not be taken for an absent
    // value.
    SaveData::SetWeeklyUpdateTime(DateTime());
    // Moving the clock shows that a stored date no longer follows the current time as the default
    // did.
    clock->Advance(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(SaveData::StaminaFullDate(), when);
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), DateTime());
}

TEST_F(SaveTest, UserIdIsNewUntilStored) {
    // Reading alone stores nothing, so two reads give two different ids. A caller has to store the
    // first one to keep it.
    const auto a = SaveData::UserId();
    const auto b = SaveData::UserId();
    EXPECT_NE(a, b);
    // The usual text length of a GUID: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(a.size(), 36u);
    SaveData::SetUserId(a);
    EXPECT_EQ(SaveData::UserId(), a);
    EXPECT_EQ(SaveData::UserId(), a);
}

TEST_F(SaveTest, ListsAndMapsAreCreatedOnFirstReadAndCopiedOut) {
    EXPECT_FALSE(SaveData::Detail::KeyExists("AchievementCompleteList"));
    // Reading has a side effect here: the absent key is created with an empty list.
    auto list = SaveData::AchievementCompleteList();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(SaveData::Detail::KeyExists("AchievementCompleteList"));
    list.push_back(900001);
    EXPECT_TRUE(SaveData::AchievementCompleteList().empty());  // the copy is independent
    // The largest 64-bit id has to survive storage exactly, which it would not as a double.
    SaveData::SetAchievementCompleteList({900001, UINT64_MAX});
    EXPECT_EQ(SaveData::AchievementCompleteList().back(), UINT64_MAX);

    auto counters = SaveData::DailyAchievementCounter();
    EXPECT_TRUE(SaveData::Detail::KeyExists("DailyAchievementCounter"));
    // Changing the returned map has no effect by itself; it has to be handed back through the
    // setter.
    counters["LogIn"] = 3;
    SaveData::SetDailyAchievementCounter(counters);
    EXPECT_EQ(SaveData::DailyAchievementCounter().at("LogIn"), 3);

    // Entries are pairs of id and count, kept in the order they were added.
    SaveData::AddOfflineEarningEquip(300002, 2);
    SaveData::AddOfflineEarningEquip(310001, 1);
    ASSERT_EQ(SaveData::OfflineEarningEquipList().size(), 2u);
    EXPECT_EQ(SaveData::OfflineEarningEquipList()[0], std::make_pair(uint64_t{300002}, 2));
    SaveData::ClearOfflineEarningEquipList();
    EXPECT_TRUE(SaveData::OfflineEarningEquipList().empty());

    SaveData::SetBestProgress({2, 7});
    EXPECT_EQ(SaveData::BestProgress(), SaveData::Progress(2, 7));
    EXPECT_EQ(SaveData::MaxRewardedProgress(), SaveData::Progress(0, 0));
}

TEST_F(SaveTest, ResourceAmountsStayWithinZeroAndTheLargestAmount) {
    using R = UserResourceType;
    SaveData::SetUserResource(R::Coin, 300);
    // Taking 500 from 300 empties the balance and does not leave -200.
    SaveData::ConsumeUserResource(R::Coin, 500);
    EXPECT_EQ(SaveData::GetUserResource(R::Coin), 0);
    SaveData::SetUserResource(R::Coin, 5);
    // Amounts of zero or less are ignored in both directions. Otherwise consuming -3 would add 3
    // coins.
    SaveData::AddUserResource(R::Coin, 0);
    SaveData::AddUserResource(R::Coin, -3);
    SaveData::ConsumeUserResource(R::Coin, -3);
    EXPECT_EQ(SaveData::GetUserResource(R::Coin), 5);
    SaveData::SetUserResource(R::Coin, -10);
    EXPECT_EQ(SaveData::GetUserResource(R::Coin), 0);
    SaveData::SetUserResource(R::FreeEmerald, INT32_MAX - 1);
    SaveData::AddUserResource(R::FreeEmerald, 100);
    EXPECT_EQ(SaveData::GetUserResource(R::FreeEmerald), INT32_MAX);  // saturates, never wraps
    // Id 2 names the same balance as FreeEmerald. Ids that match no resource, such as 0 and 9,
    // read as 0.
    EXPECT_EQ(SaveData::GetUserResource(uint64_t{2}), INT32_MAX);
    EXPECT_EQ(SaveData::GetUserResource(uint64_t{0}), 0);
    EXPECT_EQ(SaveData::GetUserResource(uint64_t{9}), 0);
    SaveData::AddUserResource(uint64_t{200001}, 5);  // no entry: nothing
    EXPECT_EQ(SaveData::Find(uint64_t{200001}), nullptr);
    // The call for an id without an entry did not create one, so the list keeps its size.
    EXPECT_EQ(SaveData::UserResourcesList().size(), 8u);
    // The balance is stored as an integer under the resource's own name.
    EXPECT_EQ(SaveData::Detail::GetInt("FreeEmerald", 0), INT32_MAX);
}

TEST_F(SaveTest, AdCountersAddUpPerPlacement) {
    EXPECT_EQ(SaveData::Ads::StartShowReward("retry_stage"), 1);
    EXPECT_EQ(SaveData::Ads::StartShowReward("retry_stage"), 2);
    // Closing has its own counter, so one close after two starts returns 1 and leaves the show
    // count at 2. Interstitials are counted apart even for the same placement name.
    EXPECT_EQ(SaveData::Ads::CloseReward("retry_stage"), 1);
    EXPECT_EQ(SaveData::Ads::GetRewardShowCount("retry_stage"), 2);
    EXPECT_EQ(SaveData::Ads::GetInterstitialShowCount("retry_stage"), 0);
    // The helper below reads the written file, so the counters have to be saved first.
    SaveData::Save();
    EXPECT_EQ(Stored(save, "AdsInfo")["sr_retry_stage"], 2);
}

TEST_F(SaveTest, FirstLaunchThenRestartOverTheSameStorage) {
    int firstLaunches = 0, gifts = 0;
    // Kept as a function because the hooks have to be registered again after Restart.
    auto hooks = [&] {
        SaveData::Hooks().firstLaunch = [&] {
            ++firstLaunches;
            // With this hook set, the install marks are written from here, and the boot that
            // follows finds them.
            SaveData::WriteInstallMarks("1.2.3");
            SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>("own-a", 200013, 1, 1));
            // This call does not lead to a write of its own: the total below is one, and that
            // write already holds the 200 coins the gift hook adds later.
            SaveData::Save();
        };
        SaveData::Hooks().firstBootGift = [&] {
            ++gifts;
            SaveData::AddUserResource(UserResourceType::Coin, 200);
        };
    };
    hooks();
    std::optional<bool> first;
    // Subscribed before start-up, so the callback stays silent until Initialize delivers its
    // value.
    SaveData::OnInitializedAsAsyncObservable([&](bool v) { first = v; });
    EXPECT_FALSE(first.has_value());
    SaveData::Initialize();
    EXPECT_EQ(first, true);
    EXPECT_EQ(SaveData::InstallVersion(), "1.2.3");
    // The fake clock's 27 December 2026, 16:30, written as year, month, day and hour.
    EXPECT_EQ(SaveData::InstallTime(), "2026122716");
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 200);
    // The install marks and the gift reach storage together, in one write: no kill can leave
    // the mark without the gift.
    EXPECT_EQ(save.Writes(), 1);
    EXPECT_EQ(Stored(save, "Coin"), 200);
    EXPECT_EQ(Stored(save, "InstallVersion"), "1.2.3");

    save.Restart();
    hooks();
    SaveData::Initialize();
    std::optional<bool> late;
    SaveData::OnInitializedAsAsyncObservable([&](bool v) { late = v; });  // late subscribers still hear it
    // The marks found in storage make this an ordinary launch, so neither hook runs again and the
    // coins stay at 200.
    EXPECT_EQ(late, false);
    EXPECT_EQ(firstLaunches, 1);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 200);
    ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->id, 200013u);
}

TEST_F(SaveTest, WithoutHooksTheFirstLaunchStillWritesItsMarks) {
    EXPECT_FALSE(save.Text().has_value());
    SaveData::Initialize();
    ASSERT_TRUE(save.Text().has_value());  // written although no file existed
    EXPECT_FALSE(Stored(save, "InstallVersion").is_null());
    save.Restart();
    std::vector<bool> values;
    bool completed = false;
    // The arguments are the handlers for value, error and completion. A subscriber gets exactly
    // one value and then the completion.
    SaveData::OnInitializedAsAsyncObservable().Subscribe([&](bool v) { values.push_back(v); }, nullptr,
                                                         [&] { completed = true; });
    EXPECT_TRUE(values.empty());  // nothing before start-up
    SaveData::Initialize();
    EXPECT_EQ(values, std::vector<bool>{false});
    EXPECT_TRUE(completed);
}

TEST_F(SaveTest, PauseSavesResumeDoesNotAndQuitRunsTheGiftFirst) {
    std::vector<std::string> order;
    SaveData::Hooks().quitGift = [&] {
        order.push_back("gift");
        // Changes a value from inside the hook: finding 4 in storage afterwards proves that the
        // hook ran before the save on quit and not after it.
        SaveData::SetQuestZone(4);
    };
    SaveData::Initialize();
    // Start-up writes too, so later writes are counted from here.
    const int afterStart = save.Writes();
    // False means the game resumes, which writes nothing; true means it goes into the background
    // and has to be saved at once.
    engine::Application::OnPause().Emit(false);
    EXPECT_EQ(save.Writes(), afterStart);
    engine::Application::OnPause().Emit(true);
    EXPECT_EQ(save.Writes(), afterStart + 1);
    EXPECT_TRUE(order.empty());  // a pause is not a quit
    engine::Application::OnQuit().Emit();
    EXPECT_EQ(order, std::vector<std::string>{"gift"});
    EXPECT_EQ(Stored(save, "QuestZone"), 4);
}

TEST_F(SaveTest, ACorruptSaveIsSetAsideAndTheGameStartsFresh) {
    // Cut off in the middle of a key, as a write that was interrupted would leave it.
    const std::string truncated = R"({"InstallVersion": {"type": "string", "value": "1.0"}, "Coin": {"ty)";
    save.Plant(truncated);
    engine::log::Capture logs;
    std::optional<bool> first;
    SaveData::OnInitializedAsAsyncObservable([&](bool v) { first = v; });
    SaveData::Initialize();
    EXPECT_EQ(first, true);
    // The broken file is kept aside, never overwritten, and a new one is written.
    std::optional<std::string> asideName;
    // The name set aside carries a suffix after this prefix, so it has to be searched for in the
    // listing.
    for (const auto& name : save.storage->List())
        if (name.rfind("save.json.corrupt-", 0) == 0) asideName = name;
    ASSERT_TRUE(asideName.has_value());
    EXPECT_EQ(save.storage->Read(*asideName).bytes, truncated);
    EXPECT_GE(logs.Count(engine::log::Level::Error), 1);
    ASSERT_TRUE(save.Text().has_value());
    EXPECT_NE(*save.Text(), truncated);
    // Nothing is salvaged from the broken text, so the balance starts from 0.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
}

TEST_F(SaveTest, StoredValuesOfTheWrongKindReadAsDefaults) {
    // Each bad entry is well-formed JSON of the wrong kind or range, for instance a level given as
    // text or a zone of 1e40, which no 32-bit integer holds. One bad entry must not spoil the good
    // ones, so the file as a whole is still accepted.
    save.Plant(R"({"InstallVersion":{"type":"string","value":"1"},
        "PlayerLevel":{"type":"string","value":"high"},
        "Coin":{"type":"int","value":-40},
        "QuestZone":{"type":"int","value":1e40},
        "BestWaveProgress":{"type":"Progress","value":[1,2]},
        "RvWatchDate":{"type":"DateTime","value":"yesterday"},
        "AchievementCompleteList":{"type":"ulong[]","value":{"a":1}},
        "PossessionMinions":{"type":"string","value":"lots"},
        "MinionSlot":{"type":"LvEntity[]","value":[{"ownId":"a","id":200001,"lv":2,"rank":1,"exp":0},null]}})");
    SaveData::Initialize();
    EXPECT_EQ(SaveData::PlayerLevel(), 1);
    // The stored -40 is a proper integer but below the range, and reads as 0.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
    EXPECT_EQ(SaveData::QuestZone(), 1);
    EXPECT_EQ(SaveData::BestProgress(), SaveData::Progress());
    EXPECT_EQ(SaveData::RvWatchDate(), DateTime(1970, 1, 1));
    EXPECT_TRUE(SaveData::AchievementCompleteList().empty());
    EXPECT_TRUE(SaveData::Team::PossessionMinionList().empty());
    // Only two slots were stored, yet the list comes back with eight. The null entry stays an
    // empty slot and does not move the others.
    ASSERT_EQ(SaveData::Team::PlaceMinionList().size(), 8u);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->lv, 2);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[1], nullptr);
}

TEST_F(SaveTest, AFailedWriteIsReportedNotPretendedToSucceed) {
    // Returning true makes a step fail. Only the rename is hit here, so the other write steps go
    // ahead normally.
    save.storage->SetFaultHook([](engine::storage::WriteStep step, std::string_view) {
        return step == engine::storage::WriteStep::Rename;
    });
    engine::log::Capture logs;
    EXPECT_FALSE(SaveData::Save());
    EXPECT_TRUE(logs.Contains("could not be written", engine::log::Level::Error));
}

namespace {

// The save store on a running engine, as the game has it: the saver works at the end of frames.
struct SaverTest : ::testing::Test {
    // SaveData is shared by the whole process, so it is reset on both sides of a test. The harness
    // is a member, so it exists before this body runs and is still alive while the destructor's
    // body resets.
    SaverTest() { SaveData::ResetForTests(); }
    ~SaverTest() override { SaveData::ResetForTests(); }
    int Writes() { return h.Store().WriteCount("save.json"); }
    nlohmann::json Stored(const char* key) {
        // Shows what storage holds at this moment, which may lag behind the values in memory.
        auto j = nlohmann::json::parse(h.Store().Read("save.json").bytes);
        return j.contains(key) ? j[key]["value"] : nlohmann::json();
    }
    test::Harness h;
};

}  // namespace

TEST_F(SaverTest, ChangesReachStorageWithinTheWindowTogetherAndGrantsWithTheirFrame) {
    SaveData::Initialize();
    h.Step(1);
    // Start-up has its own writes, so the checks below count from this number.
    const int launched = Writes();
    ASSERT_GE(launched, 1);

    // Progress without a rule that writes: it waits for the window, and goes out in one write.
    SaveData::SetQuestStage(3);
    h.Step(1);
    SaveData::SetQuestZone(2);
    // Stops half a second short of the window, where nothing may be written yet. The next second
    // crosses it, and one write carries both changes although they were made in different frames.
    h.RunSeconds(SaveData::SaveCoalesceSeconds - 0.5);
    EXPECT_EQ(Writes(), launched);
    h.RunSeconds(1.0);
    EXPECT_EQ(Writes(), launched + 1);
    EXPECT_EQ(Stored("QuestStage"), 3);
    EXPECT_EQ(Stored("QuestZone"), 2);
    // Nothing changed, nothing written.
    h.RunSeconds(10);
    EXPECT_EQ(Writes(), launched + 1);

    // A unit that joins the team (a draw, a merge) and a hero level-up reach storage with
    // the frame they happen in, and so does everything else changed in that frame.
    SaveData::SetUserResource(UserResourceType::Coin, 40);
    // Adding the unit is what brings the write forward. The coins set just before would have
    // waited for the window but go out in the same write.
    SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>("own-d", 200004, 1, 1));
    h.Step(1);
    EXPECT_EQ(Writes(), launched + 2);
    EXPECT_EQ(Stored("Coin"), 40);
    SaveData::Team::SetHeroLv(7);
    h.Step(1);
    EXPECT_EQ(Writes(), launched + 3);
}

TEST_F(SaverTest, AFailedWriteIsTriedAgainLaterNotEveryFrame) {
    SaveData::Initialize();
    h.Step(1);
    const int launched = Writes();
    // Every step of every write fails while this hook is set.
    h.Store().SetFaultHook([](engine::storage::WriteStep, std::string_view) { return true; });
    SaveData::SetQuestStage(4);
    h.RunSeconds(30);
    h.Store().SetFaultHook(nullptr);
    // Failed attempts do not add to the write count, so it has not moved after 30 seconds.
    EXPECT_EQ(Writes(), launched);
    // Fewer error lines than windows passed: the waits between tries grow.
    EXPECT_LT(h.Logs().Count(engine::log::Level::Error), 15);
    // Long enough to outlast the wait the retries have grown to. Nothing is changed in the
    // meantime, so the pending stage 4 was kept through all the failures.
    h.RunSeconds(61);
    EXPECT_EQ(Writes(), launched + 1);
    EXPECT_EQ(Stored("QuestStage"), 4);
}

TEST_F(SaveTest, DatesAheadOfWhatTheirRulesAllowComeBackToNow) {
    struct Case {
        const char* key;
        engine::DateTime (*get)();
        void (*set)(engine::DateTime);
        // Offset from the current time; a negative one lies in the past and is left alone.
        engine::TimeSpan ahead;
        bool broughtBack;
    } cases[] = {
        {"OfflineEarningStartDate", SaveData::OfflineEarningStartDate, SaveData::SetOfflineEarningStartDate,
         engine::TimeSpan::FromDays(400), true},
        {"OfflineEarningStartDate", SaveData::OfflineEarningStartDate, SaveData::SetOfflineEarningStartDate,
         engine::TimeSpan::FromMinutes(-5), false},
        {"RvWatchDate", SaveData::RvWatchDate, SaveData::SetRvWatchDate, engine::TimeSpan::FromMinutes(1), true},
        {"SpecialOfferReadyDate", SaveData::SpecialOfferReadyDate, SaveData::SetSpecialOfferReadyDate,
         engine::TimeSpan::FromHours(400 * 24), true},
        // Within its cooldown: the offer is still waiting, rightly.
        {"SpecialOfferReadyDate", SaveData::SpecialOfferReadyDate, SaveData::SetSpecialOfferReadyDate,
         engine::TimeSpan::FromHours(2.5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        save.Restart();
        const DateTime now = clock->Now();
        // The setter takes the future date as given. The correction happens in the getter, which
        // is why each case reads the value back.
        c.set(now + c.ahead);
        engine::log::Capture logs;
        // The fake clock stands still, so a corrected date equals now exactly. An offer 2.5 hours
        // ahead is kept, while one 400 days ahead is brought back.
        EXPECT_EQ(c.get(), c.broughtBack ? now : now + c.ahead);
        EXPECT_EQ(logs.Count(engine::log::Level::Warning), c.broughtBack ? 1 : 0);
        EXPECT_EQ(c.get(), c.broughtBack ? now : now + c.ahead);  // stored so: said once
        EXPECT_EQ(logs.Count(engine::log::Level::Warning), c.broughtBack ? 1 : 0);
    }
}
