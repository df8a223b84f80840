/*
 * Puts the process-wide shop state into a known condition before each test and clears it
 * afterwards, so that tests don't depend on their order. The constructor loads the fixture
 * masters. Tests then alter those masters in place through the helpers, before making the service
 * that reads them. Balances are written to and read from the save data, while analytics are
 * checked through the calls the fake KPI service recorded.
 */
#pragma once
// The shop over the small fixture tables: a headless engine with fake services, the save file
// in memory, the entropy source seeded (so every draw replays) and the gacha weights the test
// asks for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/storage/FileStore.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "sdk/FakeServices.h"
#include "sdk/ServiceSettings.h"
#include "shell/AdManager.h"
#include "support/Harness.h"

namespace shoptest {

using Pellmora::MasterManager;
namespace SaveData = Pellmora::SaveData;

class ShopTest : public ::testing::Test {
protected:
    // The harness and fakes, though declared last, are already built when this body runs. The text
    // source must be set before LoadMasters, which reads the tables through it.
    ShopTest() {
        SaveData::ResetForTests();
        Pellmora::AdManager::ResetForTests();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        Pellmora::EmeraldUtility::SetPrevEmerald(0);
        MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();
    }
    // Drops the fixture source and masters, so a later suite in the same process doesn't find
    // them.
    ~ShopTest() override {
        Pellmora::AdManager::ResetForTests();
        SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
    }

    // Replaces the gacha weights with (rank, prob) rows.
    static void SetGachaRows(const std::vector<std::pair<int32_t, int32_t>>& rows) {
        auto master = MasterManager::Instance().GachaMaster();
        // A failure here leaves only this helper, before the null pointer is used. The calling
        // test goes on.
        ASSERT_NE(master, nullptr);
        master->dataList.clear();
        for (auto [rank, prob] : rows) {
            // Rows go in unchecked, so tests can pass zero, negative or huge weights.
            auto row = std::make_shared<Pellmora::GachaData>();
            row->rank = rank;
            row->prob = prob;
            master->dataList.push_back(row);
        }
    }
    // Only id and name are filled in. The id is not checked, so a test can also file a minion's id
    // as equipment.
    static void AddEquipRecord(uint64_t id, const std::string& name) {
        auto d = std::make_shared<Pellmora::EquipData>();
        d->id = id;
        d->name = name;
        MasterManager::Instance().EquipMaster()->AddData(d);
    }
    // Overwrites both balances, paid first: (0, 600) means 600 free emeralds and no paid ones.
    static void SetEmeralds(int32_t paid, int32_t free) {
        SaveData::SetUserResource(Pellmora::UserResourceType::PaidEmerald, paid);
        SaveData::SetUserResource(Pellmora::UserResourceType::FreeEmerald, free);
    }
    static int32_t Paid() { return SaveData::GetUserResource(Pellmora::UserResourceType::PaidEmerald); }
    static int32_t Free() { return SaveData::GetUserResource(Pellmora::UserResourceType::FreeEmerald); }
    static int32_t MainCount(Pellmora::AchievementType type) {
        return Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Main, type);
    }

    // The value texts of one KPI text event, in order.
    std::vector<std::string> KpiTexts(const std::string& event) const {
        std::vector<std::string> texts;
        // The prefix ends with the opening quote, and the 2 taken off below drops the closing
        // quote and bracket. For CustomEvent(buy, "x") that is 21 - 18 - 2 = 1 character: x.
        const std::string prefix = "CustomEvent(" + event + ", \"";
        for (const auto& call : fakes.kpi->calls)
            if (call.rfind(prefix, 0) == 0) texts.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 2));
        return texts;
    }
    // Every lootbox event sent, by name.
    std::vector<std::string> LootBoxEvents() const {
        // Each entry is the whole recorded call, arguments included.
        std::vector<std::string> names;
        for (const auto& call : fakes.kpi->calls)
            if (call.rfind("CustomEvent(lootbox_", 0) == 0) names.push_back(call);
        return names;
    }

    // Declared before the fakes, so it is built first and destroyed last.
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

}  // namespace shoptest
