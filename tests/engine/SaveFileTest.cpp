/*
 * Checks that saves and preferences survive a round trip, damage, failed reads and interrupted
 * writes. Values go into an object's cache first and reach the store on Sync or Save, so most
 * tests write through one object and read back through a fresh one on the same store. Two kinds of
 * failed load are kept apart: a file whose content is damaged or too large is moved aside under a
 * timestamped name and writing goes on, while a file that cannot be read stays where it is and
 * writes are refused. Files planted straight into the store stand for what an earlier session left
 * behind.
 */
#include "engine/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ReadGuard.h"
#include "engine/time/Clocks.h"

namespace savetest {

// A record saved as a single value. The comparison covers both fields, so with the non-default 3
// and 7 used below, a field that got lost on the way would show up as a mismatch.
struct Progress {
    int32_t Zone = 0;
    int32_t Wave = 0;
    bool operator==(const Progress&) const = default;
};
PELLMORA_RECORD(Progress, Zone, Wave)

struct LvEntity {
    std::string ownId;
    uint64_t id = 0;
    int32_t lv = 1;
    int32_t rank = 1;
    uint64_t exp = 0;
    bool operator==(const LvEntity&) const = default;
};
PELLMORA_RECORD(LvEntity, ownId, id, lv, rank, exp)

}  // namespace savetest

namespace engine::storage {
namespace {

namespace fs = std::filesystem;
using savetest::LvEntity;
using savetest::Progress;
using Slots = std::vector<std::shared_ptr<LvEntity>>;

// Each test runs on the memory store and on a real folder.
class StorageTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            // A fresh guid gives each test its own folder, so tests running at the same time or
            // files left by an aborted run do not get in the way.
            dir_ = fs::temp_directory_path() / ("pellmora-store-" + random::NewGuid());
            store_ = std::make_shared<DirectoryFileStore>(dir_);
        } else {
            store_ = std::make_shared<MemoryFileStore>();
        }
    }
    void TearDown() override {
        // dir_ stays empty on the memory store, and then there is nothing to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Puts bytes in place without going through SaveFile or WriteAtomic, so a test can start from
    // content that those would not produce.
    void Plant(const std::string& name, const std::string& bytes) {
        if (auto* mem = dynamic_cast<MemoryFileStore*>(store_.get())) {
            mem->Put(name, bytes);
        } else {
            // The folder may not exist yet, and creating one that does is no error.
            fs::create_directories(dir_);
            // Binary mode keeps the bytes as given, and the temporary stream closes at the end of
            // the statement, so the content is on disk before a store reads it.
            std::ofstream(dir_ / name, std::ios::binary) << bytes;
        }
    }
    std::string Bytes(const std::string& name) { return store_->Read(name).bytes; }

    fs::path dir_;
    std::shared_ptr<IFileStore> store_;
    // Fixes the time that goes into the names of files moved aside: 16:06:51 on 27 December 2026
    // becomes "corrupt-20261227T160651Z".
    std::shared_ptr<clock::FakeUtcClock> clock_ = std::make_shared<clock::FakeUtcClock>(DateTime(2026, 12, 27, 16, 6, 51));
    // Must stay below clock_: members are initialised in the order they are declared, and this one
    // takes the clock. It is also destroyed first, while the clock still exists.
    clock::ScopedUtcClock clockScope_{clock_};
};

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Directory" : "Memory"; });

TEST_P(StorageTest, SaveFileRoundTripOfEveryValueType) {
    // 2^53 + 1 is the first whole number a double cannot hold, so ids that passed through a double
    // would come back as 2^53. UINT64_MAX also lies beyond int64_t.
    const std::vector<uint64_t> ids = {(1ull << 53) + 1, UINT64_MAX, 0};
    const std::map<std::string, int32_t> counters = {{"LogIn", 3}, {"StageClear", INT32_MIN}};
    const std::vector<std::pair<uint64_t, int32_t>> pairs = {{310001, 2}, {(1ull << 60) + 3, 5}};
    const auto hero = std::make_shared<LvEntity>(LvEntity{"4b1c0f3e-0000-4000-8000-000000000001", 300001, 7, 3, (1ull << 55) + 9});
    // Two nulls stand between a filled entity and a default one, so the test sees whether empty
    // slots keep their places and stay distinct from default entities.
    const Slots slots = {hero, nullptr, nullptr, std::make_shared<LvEntity>()};
    {
        // This object is gone before the next one opens, so the values below can only come from
        // the stored bytes.
        SaveFile save(store_);
        EXPECT_FALSE(save.FileExists());
        save.Save("QuestAllCleared", true);
        save.Save("PlayerLevel", int32_t{-42});
        save.Save("UserId", std::string("pl\xC3\xA4yer \"one\""));
        save.Save("WeeklyAchievementUpdateTime", DateTime());
        save.Save("StaminaFullDate", DateTime(2026, 12, 27, 16, 6, 51).AddTicks(1234567));
        save.Save("BestWaveProgress", Progress{3, 7});
        save.Save("AchievementCompleteList", ids);
        save.Save("MainAchievementCounter", counters);
        save.Save("OfflineEarningEquipList", pairs);
        save.Save("EquipSlotKey", slots);
        EXPECT_TRUE(save.FileExists());  // it exists in the cache from the first write on
        // FileExists answers for the cache, while the store itself has nothing until Sync.
        EXPECT_FALSE(store_->Exists("save.json"));
        ASSERT_TRUE(save.Sync());
    }
    SaveFile save(store_);
    EXPECT_TRUE(save.FileExists());
    EXPECT_EQ(save.Load("QuestAllCleared", false), true);
    // The default differs from the stored value here and in the loads around it, so a lookup that
    // missed its key could not pass.
    EXPECT_EQ(save.Load("PlayerLevel", int32_t{1}), -42);
    EXPECT_EQ(save.Load("UserId", ""), "pl\xC3\xA4yer \"one\"");
    EXPECT_EQ(save.Load("WeeklyAchievementUpdateTime", DateTime(2000, 1, 1)), DateTime());
    EXPECT_EQ(save.Load("StaminaFullDate", DateTime()), DateTime(2026, 12, 27, 16, 6, 51).AddTicks(1234567));
    EXPECT_EQ(save.Load("BestWaveProgress", Progress{}), (Progress{3, 7}));
    EXPECT_EQ(save.Load<std::vector<uint64_t>>("AchievementCompleteList"), ids);
    EXPECT_EQ((save.Load<std::map<std::string, int32_t>>("MainAchievementCounter")), counters);
    EXPECT_EQ((save.Load<std::vector<std::pair<uint64_t, int32_t>>>("OfflineEarningEquipList")), pairs);
    const Slots back = save.Load<Slots>("EquipSlotKey");
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(*back[0], *hero);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ(back[2], nullptr);
    EXPECT_EQ(*back[3], LvEntity{});
    // A read is a copy: changing it changes nothing stored.
    back[0]->lv = 99;
    // A second Load has to build new entities; if it handed out the pointer changed above, this
    // would read 99.
    EXPECT_EQ(save.Load<Slots>("EquipSlotKey")[0]->lv, 7);
    // Absent keys give the caller's default.
    EXPECT_FALSE(save.KeyExists("Coin"));
    EXPECT_EQ(save.Load("Coin", int32_t{5}), 5);
}

TEST_P(StorageTest, ValueOfAnotherTypeReadsAsDefaultWithAWarning) {
    SaveFile save(store_);
    save.Save("Coin", int32_t{300});
    save.Save("BestWaveProgress", Progress{2, 2});
    save.Save("Ids", std::vector<uint64_t>{1, 2});
    save.Save("Date", DateTime(2026, 1, 1));
    // Starts after the saves, so that the counts below cover the loads alone.
    log::Capture capture;
    EXPECT_EQ(save.Load("Coin", std::string("none")), "none");
    EXPECT_EQ(save.Load("Coin", false), false);
    // 300 would fit a uint64_t, but the stored type has to match the requested one, so the
    // caller's 7 comes back.
    EXPECT_EQ(save.Load("Coin", uint64_t{7}), 7u);
    EXPECT_EQ(save.Load("BestWaveProgress", int32_t{-1}), -1);
    // The item type of a list counts too: a list of uint64_t does not read as one of int32_t, even
    // though 1 and 2 would fit.
    EXPECT_EQ(save.Load("Ids", std::vector<int32_t>{9}), std::vector<int32_t>{9});
    EXPECT_EQ(save.Load("Date", int32_t{4}), 4);
    EXPECT_EQ(save.Load("Coin", Progress{1, 1}), (Progress{1, 1}));
    // One warning for each of the seven mismatched loads above.
    EXPECT_EQ(capture.Count(log::Level::Warning), 7);
    EXPECT_TRUE(capture.Contains("\"Coin\" holds a value of type int, read as string"));
    // The stored value is untouched.
    EXPECT_EQ(save.Load("Coin", int32_t{0}), 300);

    // Preferences share the store but keep to a file of their own. The same capture goes on
    // counting, so three more mismatches bring the total from 7 to 10.
    PreferenceStore prefs(store_);
    prefs.SetInt("Haptics", 0);
    prefs.SetString("FirstLaunch", "12/27/2026 16:06:51");
    EXPECT_EQ(prefs.GetString("Haptics", "x"), "x");
    EXPECT_EQ(prefs.GetInt("FirstLaunch", 1), 1);
    EXPECT_EQ(prefs.GetFloat("Haptics", 0.5f), 0.5f);
    EXPECT_EQ(capture.Count(log::Level::Warning), 10);
}

TEST_P(StorageTest, DamagedFilesAreMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases break at different depths: text that is not JSON, valid JSON of the wrong shape at
    // the top or inside an entry, and well-formed JSON that is nested too far. An empty file
    // counts as damaged, not as a new save.
    const Case cases[] = {
        {"truncated", R"({"Coin":{"type":"int","value":30)"},
        {"garbage", "\x01\x02not json at all\xff"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"untyped entry", R"({"Coin":300})"},
        // It would load, then the first save would recurse through it until the stack ran out.
        {"nested too deep", R"({"Coin":{"type":"int","value":)" + std::string(100000, '[') + std::string(100000, ']') + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string name : {"save.json", "prefs.json"}) {
            // The clock stands still, so a copy left by the previous case would take the expected
            // name and push this one to a name with a number.
            for (const auto& file : store_->List()) store_->Remove(file);
            Plant(name, c.bytes);
            log::Capture capture;
            bool exists;
            if (name == "save.json") {
                SaveFile save(store_);
                // Asked before the key is written; afterwards it would find the new value and say
                // nothing about the damaged file.
                exists = save.KeyExists("Coin");
                save.Save("Coin", int32_t{1});
                EXPECT_TRUE(save.Sync());
            } else {
                PreferenceStore prefs(store_);
                exists = prefs.Has("Coin");
                prefs.SetInt("Coin", 1);
                EXPECT_TRUE(prefs.Save());
            }
            EXPECT_FALSE(exists);
            const std::string aside = name + ".corrupt-20261227T160651Z";
            EXPECT_TRUE(capture.Contains(aside, log::Level::Error)) << name;
            EXPECT_EQ(Bytes(aside), c.bytes) << name;  // kept byte for byte
            // The plain name now belongs to the file just written, which is only possible once the
            // damaged one has been moved out of the way.
            EXPECT_NE(Bytes(name), c.bytes);
        }
    }
    // The same second again: the earlier copy stays, the new one gets its own name.
    for (const auto& file : store_->List()) store_->Remove(file);
    Plant("save.json", "broken once");
    // A temporary SaveFile lasts for this statement only, so the next one reads the store anew
    // instead of answering from a cache.
    EXPECT_FALSE(SaveFile(store_).KeyExists("Coin"));
    Plant("save.json", "broken again");
    EXPECT_FALSE(SaveFile(store_).KeyExists("Coin"));
    EXPECT_EQ(Bytes("save.json.corrupt-20261227T160651Z"), "broken once");
    // With the timestamped name taken, the second copy gets "-2" added, and both contents are
    // kept.
    EXPECT_EQ(Bytes("save.json.corrupt-20261227T160651Z-2"), "broken again");
}

TEST_P(StorageTest, AFileLargerThanAnyOfOursIsMovedAsideUnread) {
    // One byte over the limit. Blanks alone would not be valid JSON either, so the logged text is
    // what shows that size was the reason.
    Plant("save.json", std::string(MaxReadBytes + 1, ' '));
    log::Capture capture;
    SaveFile save(store_);
    EXPECT_FALSE(save.KeyExists("Coin"));
    EXPECT_TRUE(capture.Contains("larger than 16 MB", log::Level::Error));
    // An exact listing: the file was moved, not copied, and nothing else was left beside it.
    EXPECT_EQ(store_->List(), std::vector<std::string>{"save.json.corrupt-20261227T160651Z"});
    save.Save("Coin", int32_t{1});
    EXPECT_TRUE(save.Sync());
}

// What the read ran into is there to be told: where the player's file is now, and whether this
// session's changes will be stored.
TEST_P(StorageTest, AReadThatFailedSaysWhatBecameOfTheFile) {
    {
        SaveFile save(store_);
        EXPECT_FALSE(save.Problem());  // no file at all is no problem
    }
    // Cut off in the middle of the value, so it can be read from the store but not parsed.
    Plant("save.json", R"({"Coin":{"type":"int","value":30)");
    SaveFile damaged(store_);
    const LoadProblem& p = damaged.Problem();
    EXPECT_EQ(p.kind, LoadProblem::Kind::MovedAside);
    // The problem carries the name the file has now, as the store spells it, and not the name it
    // was loaded from.
    EXPECT_EQ(p.keptAt, store_->PathOf("save.json.corrupt-20261227T160651Z"));
    if (GetParam()) {
        EXPECT_EQ(fs::path(p.keptAt), dir_ / "save.json.corrupt-20261227T160651Z") << "a full path, for the player";
    }
    // Once the damaged file is out of the way, this session may store its changes under the usual
    // name.
    EXPECT_TRUE(damaged.IsWritable());

    // More values than any file of ours holds: not read into memory at all, moved aside.
    for (const auto& file : store_->List()) store_->Remove(file);
    std::string many = R"({"AchievementCompleteList":{"type":"ulong[]","value":[)";
    // Running up to and including the limit writes one zero more than allowed. The text is
    // well-formed, so the number of values is the only thing wrong with it.
    for (size_t i = 0; i <= MaxFileValues; ++i) many += i ? ",0" : "0";
    many += "]}}";
    Plant("save.json", many);
    log::Capture capture;
    SaveFile huge(store_);
    EXPECT_EQ(huge.Problem().kind, LoadProblem::Kind::MovedAside);
    EXPECT_TRUE(capture.Contains("values, which no file of ours does", log::Level::Error));
    EXPECT_EQ(Bytes("save.json.corrupt-20261227T160651Z"), many);
}

TEST_P(StorageTest, OneDamagedItemOfAListOrMapCostsOnlyItself) {
    // Each collection holds one bad item: a text for lv in item 1, a negative number among
    // unsigned ids, and a text among the counts. The last entry has the right type name but no
    // list at all.
    Plant("save.json", R"({
        "Owned": {"type": "LvEntity[]", "value": [
            {"ownId": "a", "id": 200001, "lv": 3}, {"ownId": "b", "id": 200002, "lv": "x"}, null,
            {"ownId": "c", "id": 200003, "lv": 5}]},
        "Ids": {"type": "ulong[]", "value": [1, -2, 3]},
        "Counts": {"type": "map<string,int>", "value": {"LogIn": 2, "Claim": "many", "Gacha": 4}},
        "NotAList": {"type": "ulong[]", "value": 7}})");
    SaveFile save(store_);
    log::Capture capture;
    const Slots owned = save.LoadList<std::shared_ptr<LvEntity>>("Owned", {});
    // Four items are stored and the damaged item 1 is dropped, which leaves a, the stored null and
    // c.
    ASSERT_EQ(owned.size(), 3u);
    // Items a and c leave out rank and exp and still load, so a missing field does not count as
    // damage.
    EXPECT_EQ(owned[0]->ownId, "a");
    EXPECT_EQ(owned[1], nullptr);  // a stored empty slot stays one
    EXPECT_EQ(owned[2]->ownId, "c");
    EXPECT_TRUE(capture.Contains("item 1", log::Level::Warning));
    // A list of places keeps every other item where it was.
    const Slots places = save.LoadList<std::shared_ptr<LvEntity>>("Owned", {}, true);
    // With the last argument true, the damaged item becomes a null in its place: a, null, null, c.
    // Entity c stays at index 3 instead of moving up to 2.
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[1], nullptr);
    EXPECT_EQ(places[3]->ownId, "c");

    // -2 does not fit an unsigned id, so it is dropped and not wrapped round to a huge number.
    EXPECT_EQ(save.LoadList<uint64_t>("Ids", {}), (std::vector<uint64_t>{1, 3}));
    EXPECT_EQ(save.LoadMap<int32_t>("Counts", {}), (std::map<std::string, int32_t>{{"Gacha", 4}, {"LogIn", 2}}));
    // With no list to take items from, the whole default comes back, just as for a key that is
    // absent.
    EXPECT_EQ(save.LoadList<uint64_t>("NotAList", {9}), std::vector<uint64_t>{9});
    EXPECT_EQ(save.LoadList<uint64_t>("Absent", {8}), std::vector<uint64_t>{8});
}

TEST_P(StorageTest, InterruptedWriteLeavesTheOldFileOrTheNewOneWhole) {
    // A write has three points at which it can fail, and the old file has to survive a failure at
    // each of them.
    for (WriteStep failing : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        SCOPED_TRACE(ToString(failing));
        for (const auto& file : store_->List()) store_->Remove(file);
        SaveFile save(store_);
        save.Save("Coin", int32_t{100});
        // Both values change between the two syncs, so a file holding part of each write would
        // differ from the old bytes.
        save.Save("Name", std::string(5000, 'a'));
        ASSERT_TRUE(save.Sync());
        const std::string old = Bytes("save.json");

        save.Save("Coin", int32_t{200});
        save.Save("Name", std::string(5000, 'b'));
        // Returning true makes that step fail. The lambda refers to the loop variable, so the hook
        // has to be taken off again before this round ends.
        store_->SetFaultHook([&](WriteStep step, std::string_view) { return step == failing; });
        log::Capture capture;
        EXPECT_FALSE(save.Sync());
        EXPECT_TRUE(capture.Contains(ToString(failing), log::Level::Error));
        EXPECT_EQ(Bytes("save.json"), old);
        EXPECT_EQ(store_->List(), std::vector<std::string>{"save.json"});  // no temporary left behind
        // Read by a new SaveFile, since the one above still has 200 in its cache.
        EXPECT_EQ(SaveFile(store_).Load("Coin", 0), 100);

        // The cache still holds the change, and the next write gets it through.
        store_->SetFaultHook(nullptr);
        EXPECT_TRUE(save.Sync());
        EXPECT_EQ(SaveFile(store_).Load("Coin", 0), 200);
    }
    // A temporary file left by a crash does not disturb the next start.
    Plant("save.json.tmp", "{\"Coin\":{\"type\":\"int\",\"va");
    // 200 is what the last round of the loop stored in save.json; the temporary file next to it is
    // not taken for the save.
    EXPECT_EQ(SaveFile(store_).Load("Coin", 0), 200);
}

TEST_P(StorageTest, PreferencesRoundTrip) {
    {
        PreferenceStore prefs(store_);
        EXPECT_FALSE(prefs.Has("Vantorel.Ossery.Haptics.HapticManager.IsEnabled"));
        EXPECT_EQ(prefs.GetInt("Vantorel.Ossery.Haptics.HapticManager.IsEnabled", 1), 1);
        prefs.SetInt("Vantorel.Ossery.Haptics.HapticManager.IsEnabled", 0);
        prefs.SetBool("b", true);
        prefs.SetFloat("f", 0.25f);
        prefs.SetString("s", "12/27/2026 16:06:51");
        // Set and deleted before anything is stored, so the key must not turn up in the file at
        // all.
        prefs.SetInt("gone", 3);
        prefs.Delete("gone");
        EXPECT_FALSE(store_->Exists("prefs.json"));  // nothing reaches storage before Save
        EXPECT_TRUE(prefs.Save());
    }
    PreferenceStore prefs(store_);
    // The default is 1, so a 0 can only have come from the store.
    EXPECT_EQ(prefs.GetInt("Vantorel.Ossery.Haptics.HapticManager.IsEnabled", 1), 0);
    EXPECT_TRUE(prefs.GetBool("b"));
    // 0.25 has an exact binary form, so comparing for equality is fair.
    EXPECT_EQ(prefs.GetFloat("f"), 0.25f);
    EXPECT_EQ(prefs.GetString("s"), "12/27/2026 16:06:51");
    EXPECT_FALSE(prefs.Has("gone"));
}

TEST(StorageSeamTest, UnreadableFileIsLeftAlone) {
    const fs::path dir = fs::temp_directory_path() / ("pellmora-store-" + random::NewGuid());
    fs::create_directories(dir / "save.json");  // a folder where the file should be: reading fails
    auto store = std::make_shared<DirectoryFileStore>(dir);
    SaveFile save(store);
    log::Capture capture;
    EXPECT_FALSE(save.KeyExists("Coin"));
    save.Save("Coin", int32_t{1});
    EXPECT_FALSE(save.Sync());
    EXPECT_TRUE(fs::is_directory(dir / "save.json"));
    EXPECT_GE(capture.Count(log::Level::Error), 2);
    fs::remove_all(dir);
}

// A store whose reads fail the way a machine short of memory makes them fail.
class ThrowingStore final : public IFileStore {
public:
    explicit ThrowingStore(std::function<void()> fail) : fail_(std::move(fail)) {}
    // Public, so that a test can plant the file and look at it afterwards without running into the
    // failing Read.
    MemoryFileStore inner;
    ReadResult Read(std::string_view name) override {
        // Fails only for a file that exists; a missing one reads as usual. Were fail_ to return
        // instead of throwing, the read would simply go on.
        if (inner.Exists(name)) fail_();
        return inner.Read(name);
    }
    bool Exists(std::string_view name) override { return inner.Exists(name); }
    bool WriteAtomic(std::string_view name, std::string_view bytes) override { return inner.WriteAtomic(name, bytes); }
    bool MoveNoReplace(std::string_view from, std::string_view to) override { return inner.MoveNoReplace(from, to); }
    bool Remove(std::string_view name) override { return inner.Remove(name); }
    std::vector<std::string> List() override { return inner.List(); }

private:
    std::function<void()> fail_;
};

TEST(StorageSeamTest, ALoadThatFailsAnyWayLeavesTheFileAndRefusesToWriteOverIt) {
    // The last one throws an int, which no handler for std::exception catches, so the load has to
    // stop every kind of throw.
    const std::function<void()> failures[] = {
        [] { throw std::bad_alloc(); },
        [] { throw std::runtime_error("the disk went away"); },
        [] { throw 42; },
    };
    const std::string player = R"({"Coin":{"type":"int","value":300}})";
    for (const auto& fail : failures) {
        for (const std::string name : {"save.json", "prefs.json"}) {
            SCOPED_TRACE(name);
            auto store = std::make_shared<ThrowingStore>(fail);
            // Put is not counted as a write, which is why the count checked below can be 0 with
            // the file in place.
            store->inner.Put(name, player);
            log::Capture capture;
            bool written;
            if (name == "save.json") {
                SaveFile save(store);
                EXPECT_FALSE(save.KeyExists("Coin"));
                save.Save("Coin", int32_t{1});
                written = save.Sync();
            } else {
                PreferenceStore prefs(store);
                EXPECT_FALSE(prefs.Has("Coin"));
                prefs.SetInt("Coin", 1);
                written = prefs.Save();
            }
            EXPECT_FALSE(written);
            if (name == "save.json") {
                // A second object on the same store meets the same failure, and Problem reports it
                // without any key being looked up first.
                SaveFile again(store);
                EXPECT_EQ(again.Problem().kind, LoadProblem::Kind::Unreadable);
            }
            EXPECT_EQ(store->inner.Read(name).bytes, player);
            EXPECT_EQ(store->inner.WriteCount(name), 0);
            EXPECT_TRUE(capture.Contains("will not be overwritten", log::Level::Error));
        }
    }
}

// Opens the write end of a FIFO as soon as someone reads it, so that a reader that waits for a
// writer comes back (with nothing, and moves the "empty file" aside) instead of hanging the test.
class FifoWriter {
public:
    explicit FifoWriter(fs::path path) : path_(std::move(path)) {
        // Started in the body, when the path and the flag that the thread reads have been
        // initialised.
        thread_ = std::thread([this] {
            while (!done_) {
                // Opening a FIFO for writing normally waits for a reader. O_NONBLOCK makes it fail
                // at once when there is none, so the loop gets back to checking done_. Once a
                // reader is there, opening and closing gives it an end of file.
                if (const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWriter() {
        // Has to come before join: if no reader ever turned up, the thread would loop on and join
        // would not return. As it is, it ends after one more short sleep at most.
        done_ = true;
        thread_.join();
    }

private:
    fs::path path_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(StorageSeamTest, OnlyRegularFilesAreReadAndOthersAreLeftAlone) {
    const fs::path dir = fs::temp_directory_path() / ("pellmora-store-" + random::NewGuid());
    fs::create_directories(dir);
    // Each case brings its own way to plant the file and to tell that it is still what it was,
    // since reading it back is not an option here.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        std::function<bool(const fs::path&)> stillThere;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "save.json";
        c.plant(path);
        std::unique_ptr<FifoWriter> writer;
        // Needed for the FIFO alone, and created after planting because the check looks at what is
        // on disk.
        if (fs::is_fifo(path)) writer = std::make_unique<FifoWriter>(path);
        auto store = std::make_shared<DirectoryFileStore>(dir);
        log::Capture capture;
        SaveFile save(store);
        EXPECT_FALSE(save.KeyExists("Coin"));
        save.Save("Coin", int32_t{1});
        EXPECT_FALSE(save.Sync());
        EXPECT_TRUE(capture.Contains("not a regular file", log::Level::Error));
        EXPECT_TRUE(c.stillThere(path));
        // Nothing was moved aside, and the refused write left no temporary file.
        EXPECT_EQ(store->List(), std::vector<std::string>{"save.json"});
        // Removes the link itself and not the device it points to. A FIFO writer still waiting
        // then fails to open the path until its destructor stops it.
        fs::remove(path);
    }
    fs::remove_all(dir);
}

// A symbolic link to a file that is not there is not a missing save: the link is the player's,
// and a first write would replace it. It is left alone, and the session's writes refused.
TEST(StorageSeamTest, ALinkToNothingIsLeftAloneAndNeverWrittenThrough) {
    const fs::path dir = fs::temp_directory_path() / ("pellmora-store-" + random::NewGuid());
    fs::create_directories(dir);
    // The folder of the target is missing as well, so a write that followed the link would have to
    // create it first.
    const fs::path target = dir / "gone" / "save.json";
    fs::create_symlink(target, dir / "save.json");
    auto store = std::make_shared<DirectoryFileStore>(dir);
    log::Capture capture;
    SaveFile save(store);
    EXPECT_FALSE(save.KeyExists("Coin"));
    EXPECT_EQ(save.Problem().kind, LoadProblem::Kind::Unreadable);
    EXPECT_EQ(save.Problem().why, "it is a symbolic link to \"" + target.string() + "\", which does not exist");
    // The path reported is that of the link, which is what stayed in place, while the reason names
    // the target.
    EXPECT_EQ(fs::path(save.Problem().keptAt), dir / "save.json");
    EXPECT_TRUE(capture.Contains("symbolic link", log::Level::Error));
    save.Save("Coin", int32_t{1});
    EXPECT_FALSE(save.Sync());
    EXPECT_TRUE(fs::is_symlink(dir / "save.json"));
    EXPECT_EQ(fs::read_symlink(dir / "save.json"), target);
    // exists follows links, so this asks about the target and shows that nothing was written
    // through the link.
    EXPECT_FALSE(fs::exists(target));
    fs::remove_all(dir);
}

TEST(StorageSeamTest, MoveNeverReplaces) {
    MemoryFileStore mem;
    mem.Put("a", "1");
    mem.Put("b", "2");
    // The destination exists, so the move is refused and b keeps its own content.
    EXPECT_FALSE(mem.MoveNoReplace("a", "b"));
    EXPECT_EQ(mem.Read("b").bytes, "2");
    // A name that climbs out of the store is refused, even by the store in memory.
    EXPECT_FALSE(mem.WriteAtomic("../x", "y"));
}

TEST(StorageSeamTest, DefaultFilesFollowTheCurrentStore) {
    auto first = std::make_shared<MemoryFileStore>();
    auto second = std::make_shared<MemoryFileStore>();
    {
        ScopedStore scope(first);
        // Save and Sync go through separate calls to DefaultSaveFile, so both must reach the same
        // object and its cache while the store stays the same.
        DefaultSaveFile().Save("Coin", int32_t{5});
        EXPECT_TRUE(DefaultSaveFile().Sync());
        Preferences().SetInt("x", 1);
        EXPECT_TRUE(Preferences().Save());
    }
    ScopedStore scope(second);
    // The cached Coin belongs to the first store and must not follow into the second.
    EXPECT_FALSE(DefaultSaveFile().KeyExists("Coin"));
    EXPECT_FALSE(Preferences().Has("x"));
    EXPECT_EQ(first->WriteCount("save.json"), 1);
    // Changing stores writes nothing by itself; a cache flushed into the wrong store would be
    // counted here.
    EXPECT_EQ(second->WriteCount("save.json"), 0);
}

TEST(DataDirectoryTest, FromFlagThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate what getenv returned. Later on the two
    // pointers serve only to tell whether the variables were set.
    const std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(DataDirectory(), fs::path("/xdg/data/pellmora"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(DataDirectory(), fs::path("/home/tester/.local/share/pellmora"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory(), fs::path("/home/tester/.local/share/pellmora"));
    // A directory set this way wins over HOME, which is still /home/tester here.
    SetDataDirectory("/tmp/flag-dir");
    EXPECT_EQ(DataDirectory(), fs::path("/tmp/flag-dir"));
    SetDataDirectory({});
    // No else is needed, since the variable was already unset above; HOME still holds the test's
    // value and does need one.
    if (oldXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (oldHome) setenv("HOME", home.c_str(), 1);
    else unsetenv("HOME");

    // Neither of the two levels exists yet, so EnsureDirectory has to create the parent too.
    const fs::path dir = fs::temp_directory_path() / ("pellmora-data-" + random::NewGuid()) / "deep";
    EXPECT_TRUE(EnsureDirectory(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace engine::storage
