/*
 * Builds a fresh team-screen environment around each test: save data is reset, the master tables
 * are loaded from the fixture folder, and a canvas with a minion cell factory and an equipment
 * cell factory is made on the running harness. Derived fixtures call this SetUp first and this
 * TearDown last, because their own cells and lists hang from the canvas and draw on the loaded
 * tables.
 */
#pragma once
// A headless engine with the fixture master tables, the save file in memory and the two cell
// factories, for the team screen's lists and cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "support/Harness.h"
#include "team/UnitIconCells.h"
#include "ui/UiTestSupport.h"

namespace teamtest {

using Pellmora::SaveData::LvEntity;
using Pellmora::SaveData::LvEntityPtr;

// Rank comes before level here, while the LvEntity constructor takes level first. Unit("x",
// 200002, 4, 17) is therefore rank 4, level 17.
inline LvEntityPtr Unit(std::string ownId, uint64_t id, int32_t rank, int32_t lv = 1) {
    return std::make_shared<LvEntity>(std::move(ownId), id, lv, rank);
}

class TeamTest : public ::testing::Test {
protected:
    test::Harness harness;
    engine::Object* canvas = nullptr;
    Pellmora::Team::CharacterIconFactory* minionFactory = nullptr;
    Pellmora::Team::EquipCommonIconFactory* equipFactory = nullptr;

    void SetUp() override {
        Pellmora::SaveData::ResetForTests();
        // The text source has to be in place before LoadMasters, which reads the tables through
        // it.
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        canvas = uitest::MakeCanvas("Canvas");
        minionFactory = Pellmora::Team::UnitIconCells::CreateCharacterIconFactory(canvas);
        equipFactory = Pellmora::Team::UnitIconCells::CreateEquipCommonIconFactory(canvas);
        ASSERT_NE(minionFactory, nullptr);
        ASSERT_NE(equipFactory, nullptr);
    }
    void TearDown() override {
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::SaveData::ResetForTests();
    }
};

}  // namespace teamtest
