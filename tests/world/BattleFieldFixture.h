#pragma once
// A headless engine with the small master tables and the battle field built in code: the
// lanes, the stones, the nine defender places and the agent pools of every unit.
#include <gtest/gtest.h>

#include <memory>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"
#include "world/towerdefense/BattleArenaContent.h"
#include "world/towerdefense/presentation/ObjectPoolService.h"

namespace battletest {

namespace TD = Pellmora::World::TowerDefense;

class BattleFieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Pellmora::SaveData::ResetForTests();
        harness = std::make_unique<test::Harness>(11);
        fakes = sdk::FakeServices::Install();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        pools = std::make_shared<TD::Infrastructure::ObjectPoolService>();
        field = TD::BattleArenaContent::BuildField(pools);
        field.view->Initialize();
    }
    void TearDown() override {
        harness.reset();
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    std::unique_ptr<test::Harness> harness;
    sdk::FakeServices fakes;
    std::shared_ptr<TD::Infrastructure::ObjectPoolService> pools;
    TD::BattleArenaContent::Field field;
};

}  // namespace battletest
