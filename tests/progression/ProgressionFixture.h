#pragma once
// A fresh little world for each progression test: the save file in memory, a stopped UTC
// clock, master tables given as JSON, a seeded generator and recorders for what the rules
// report to analytics and notifications.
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
#include "progression/ProgressionEvents.h"

namespace progressiontest {

using Json = nlohmann::json;
using engine::DateTime;
using engine::TimeSpan;

inline Json Reward(uint64_t id, int32_t param) { return Json{{"id", id}, {"param", param}}; }

struct Recorded {
    std::vector<int32_t> playerLvUps;
    std::vector<std::pair<int32_t, uint64_t>> minionLvUps;
    std::vector<std::pair<int32_t, uint64_t>> equipLvUps;
    std::vector<std::string> progressStarts;
    std::vector<std::string> progressCompletes;
    std::vector<std::string> zoneCompletes;
    struct Notice {
        std::string title, message;
        DateTime fireDate;
    };
    std::vector<Notice> notifications;
};

class ProgressionTest : public ::testing::Test {
protected:
    static constexpr const char* SaveFileName = "save.json";

    void SetUp() override {
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(false);
        clock = std::make_shared<engine::clock::FakeUtcClock>(DateTime(2026, 3, 4, 12, 0, 0));
        previousClock = engine::clock::CurrentUtcClock();
        engine::clock::SetUtcClock(clock);
        previousStore = engine::storage::CurrentStore();
        store = std::make_shared<engine::storage::MemoryFileStore>();
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(store);
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource([this](const std::string& path, std::string* error) -> std::optional<std::string> {
            auto it = tables.find(path);
            if (it == tables.end()) {
                if (error) *error = "the resource is missing: " + path;
                return std::nullopt;
            }
            return it->second.dump();
        });
        engine::random::InitState(7);
        Pellmora::PlayerLvUtility::SetPrevLevel(0);
        Pellmora::EmeraldUtility::SetPrevEmerald(0);
        Pellmora::AchievementUtility::SetJumpTarget(Pellmora::AchievementJumpTarget::None);

        auto& h = Pellmora::ProgressionEvents::CurrentHandlers();
        h.playerLvUp = [this](int32_t lv) { recorded.playerLvUps.push_back(lv); };
        h.minionLvUp = [this](int32_t lv, uint64_t id) { recorded.minionLvUps.emplace_back(lv, id); };
        h.equipLvUp = [this](int32_t lv, uint64_t id) { recorded.equipLvUps.emplace_back(lv, id); };
        h.progressStart = [this](const std::string& s) { recorded.progressStarts.push_back(s); };
        h.progressComplete = [this](const std::string& s) { recorded.progressCompletes.push_back(s); };
        h.zoneComplete = [this](const std::string& s) { recorded.zoneCompletes.push_back(s); };
        h.fixedDateNotification = [this](const std::string& t, const std::string& m, DateTime d) {
            recorded.notifications.push_back({t, m, d});
        };
    }

    void TearDown() override {
        Pellmora::ProgressionEvents::CurrentHandlers() = {};
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
        engine::storage::SetStore(previousStore);
        engine::clock::SetUtcClock(previousClock);
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(true);
    }

    // Serves the table at its resource path and loads it.
    void PlayerLevels(Json rows) {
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
        Pellmora::SaveData::ResetForTests();
        engine::storage::SetStore(store);
    }
    int Writes() const { return store->WriteCount(SaveFileName); }
    DateTime Now() const { return clock->Now(); }

    std::shared_ptr<engine::clock::FakeUtcClock> clock;
    std::shared_ptr<engine::storage::MemoryFileStore> store;
    std::map<std::string, Json> tables;
    Recorded recorded;

private:
    std::shared_ptr<engine::clock::IUtcClock> previousClock;
    std::shared_ptr<engine::storage::IFileStore> previousStore;
};

}  // namespace progressiontest
