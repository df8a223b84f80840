/*
 * Swaps the process-wide clock, file store, table source and services for in-memory ones before a
 * test and undoes it afterwards. Rows given to the table helpers land in a map under their
 * resource path, and the text source set in SetUp reads that map when the master manager loads.
 * The rules then change the cached save, which EndFrame writes to the memory store, so Restart
 * shows what a write really kept. Calls to the fake services are recorded as text, which the
 * report helpers parse. A derived fixture with its own SetUp has to run this one first.
 */
#pragma once
// A fresh little world for each progression test: an engine with fake services, the save file
// in memory, a stopped UTC clock, master tables given as JSON and a seeded generator.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStore.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "progression/PlayerLvUtility.h"
#include "engine/core/Engine.h"
#include "sdk/FakeServices.h"
#include "shell/LocalNotificationManager.h"
#include "shell/LocalNotificationScheduler.h"

namespace progressiontest {

using Json = nlohmann::json;
using engine::DateTime;
using engine::TimeSpan;

// The shape of a reward inside a table row: Reward(1, 100) gives an object with id 1 and param
// 100.
inline Json Reward(uint64_t id, int32_t param) { return Json{{"id", id}, {"param", param}}; }

class ProgressionTest : public ::testing::Test {
protected:
    // The name Writes() looks up in the store, so it has to be the one the save is written under.
    static constexpr const char* SaveFileName = "save.json";

    void SetUp() override {
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(false);
        clock = std::make_shared<engine::clock::FakeUtcClock>(DateTime(2026, 3, 4, 12, 0, 0));
        // Read before the swap on the next line; read after it, this would be the fake clock and
        // TearDown would leave that one in place.
        previousClock = engine::clock::CurrentUtcClock();
        engine::clock::SetUtcClock(clock);
        previousStore = engine::storage::CurrentStore();
        store = std::make_shared<engine::storage::MemoryFileStore>();
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(store);
        Pellmora::MasterManager::Instance().Clear();
        // The lambda looks in the map at load time, so tables added after SetUp are found. It
        // holds a pointer to this fixture, which is why TearDown must take it out again.
        Pellmora::MasterResources::SetTextSource([this](const std::string& path, std::string* error) -> std::optional<std::string> {
            auto it = tables.find(path);
            if (it == tables.end()) {
                // A caller may pass no place for the error text.
                if (error) *error = "the resource is missing: " + path;
                return std::nullopt;
            }
            // Handed over as text, so the loaders parse it as they would a real resource.
            return it->second.dump();
        });
        // A fixed seed makes random draws repeat from run to run.
        engine::random::InitState(7);
        // These are set through static calls, so a value left by an earlier test in the same
        // process would carry over.
        Pellmora::PlayerLvUtility::SetPrevLevel(0);
        Pellmora::EmeraldUtility::SetPrevEmerald(0);
        Pellmora::AchievementUtility::SetJumpTarget(Pellmora::AchievementJumpTarget::None);

        engineInstance = std::make_unique<engine::Engine>();
        fakes = sdk::FakeServices::Install();
        Vantorel::Ossery::LocalNotification::LocalNotificationManager::ResetForTests();
    }

    void TearDown() override {
        Vantorel::Ossery::LocalNotification::LocalNotificationManager::ResetForTests();
        Pellmora::SaveData::ResetForTests();
        // From here on no load can call into a fixture that is about to be destroyed.
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
        engine::storage::SetStore(previousStore);
        engine::clock::SetUtcClock(previousClock);
        // Destroyed here by hand, because as a member it would outlive the Application reset on
        // the next line.
        engineInstance.reset();
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(true);
    }

    // Serves the table at its resource path and loads it.
    void PlayerLevels(Json rows) {
        // New rows replace the whole table under this path. A failed ASSERT in this helper and its
        // siblings leaves just the helper, and the test body goes on.
        tables["MasterData/PlayerLv"] = Json{{"dataList", std::move(rows)}};
        ASSERT_TRUE(Pellmora::MasterManager::Instance().LoadPlayerLvMasters());
    }
    void OfflineRows(Json rows) {
        tables["MasterData/OfflineEarning"] = Json{{"dataList", std::move(rows)}};
        ASSERT_TRUE(Pellmora::MasterManager::Instance().LoadOfflineEarningMasters());
    }
    void Achievements(Json rows) {
        tables["MasterData/Achievement"] = Json{{"dataList", std::move(rows)}};
        ASSERT_TRUE(Pellmora::MasterManager::Instance().LoadAchievementMasters());
    }
    void Chests(Json rows) {
        tables["MasterData/AchievementReward"] = Json{{"dataList", std::move(rows)}};
        ASSERT_TRUE(Pellmora::MasterManager::Instance().LoadAchievementRewardMasters());
    }
    void Quests(Json rows) {
        tables["MasterData/Quest"] = Json{{"dataList", std::move(rows)}};
        ASSERT_TRUE(Pellmora::MasterManager::Instance().LoadQuestMasters());
    }
    // Equipment records without level tables: only id, rank and slot matter to the rules.
    void Equips(std::vector<std::tuple<uint64_t, uint8_t, Pellmora::EquipSlot>> records) {
        // An empty list is loaded first so that the master exists; the records are then added to
        // it directly, without passing through the parser.
        tables["MasterData/Equips"] = Json{{"equipList", Json::array()}};
        Pellmora::MasterManager::Instance().LoadEquipMasters();
        auto master = Pellmora::MasterManager::Instance().EquipMaster();
        ASSERT_NE(master, nullptr);
        for (auto [id, rank, slot] : records) {
            auto d = std::make_shared<Pellmora::EquipData>();
            d->id = id;
            d->rank = rank;
            d->slot = slot;
            master->AddData(d);
        }
    }

    // Starts over as a new process would, keeping only what reached storage.
    void Restart() {
        // Drops the cached save, then sets the same store again, so its files and write counts
        // carry over.
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(store);
    }
    int Writes() const { return store->WriteCount(SaveFileName); }
    // The end of the frame as the saver has it (the engine here runs no frames): the cached
    // file goes to storage, in one write, when a rule asked for it; false when none did.
    bool EndFrame() { return Pellmora::SaveData::SaveAskedForEndOfFrame() && Pellmora::SaveData::Save(); }
    // The device's time. The game's own time, SaveData::Clock::Now(), can be ahead of it once the
    // clock has been set back.
    DateTime Now() const { return clock->Now(); }

    // Kept as the fake type so that tests can move it with Advance and Set.
    std::shared_ptr<engine::clock::FakeUtcClock> clock;
    std::shared_ptr<engine::storage::MemoryFileStore> store;
    // What the rules reported: the levels of "player_lvup", the texts of a text event, the
    // social app events, and the listed fixed-date notifications.
    std::vector<int32_t> PlayerLvUps() const {
        std::vector<int32_t> levels;
        // std::stoi stops at the closing parenthesis, so "CustomEvent(player_lvup, 3)" gives 3.
        const std::string prefix = "CustomEvent(player_lvup, ";
        for (const auto& call : fakes.kpi->calls)
            if (call.rfind(prefix, 0) == 0) levels.push_back(std::stoi(call.substr(prefix.size())));
        return levels;
    }
    std::vector<std::string> KpiTexts(const std::string& event) const {
        std::vector<std::string> texts;
        // The prefix takes in the opening quote, and the 2 cut off below are the closing quote and
        // parenthesis. The texts keep the order of the calls, so back() is the latest.
        const std::string prefix = "CustomEvent(" + event + ", \"";
        for (const auto& call : fakes.kpi->calls)
            if (call.rfind(prefix, 0) == 0) texts.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 2));
        return texts;
    }
    // A reference to the live list, which ClearCalls empties.
    const std::vector<std::string>& SocialCalls() const { return fakes.social->calls; }
    std::vector<std::shared_ptr<Vantorel::Ossery::LocalNotification::LocalNotificationScheduler>> FixedDateSchedulers() const {
        std::vector<std::shared_ptr<Vantorel::Ossery::LocalNotification::LocalNotificationScheduler>> list;
        // Schedulers of another type fail the cast and are left out.
        for (const auto& s : Vantorel::Ossery::LocalNotification::LocalNotificationManager::Schedulers())
            if (auto fixed = std::dynamic_pointer_cast<Vantorel::Ossery::LocalNotification::LocalNotificationScheduler>(s))
                list.push_back(fixed);
        return list;
    }
    void ClearCalls() {
        // Forgets the recorded calls only; the save stays as it is.
        fakes.kpi->calls.clear();
        fakes.social->calls.clear();
    }

    // Resource path to table; a path not in here is reported as missing when loaded.
    std::map<std::string, Json> tables;
    sdk::FakeServices fakes;

private:
    std::unique_ptr<engine::Engine> engineInstance;
    std::shared_ptr<engine::clock::IUtcClock> previousClock;
    std::shared_ptr<engine::storage::IFileStore> previousStore;
};

}  // namespace progressiontest
