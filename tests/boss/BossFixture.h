#pragma once
// The boss battle's tests run over the small fixture tables (2 zones of 3 stages: stage 1 pays
// nothing special, stage 2 minion 200002, stage 3 the zone's sword) on the headless harness.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boss/presentation/BattleAgent.h"
#include "boss/presentation/BattleAgentLoader.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "progression/EmeraldUtility.h"
#include "progression/PlayerLvUtility.h"
#include "sdk/FakeServices.h"
#include "shell/GameGeneralSettings.h"
#include "shell/SceneManager.h"
#include "support/Harness.h"

namespace bosstest {

using Pellmora::Boss::Domain::UnitKind;
using Pellmora::Boss::Presentation::BattleAgent;

class BossFixture : public ::testing::Test {
protected:
    BossFixture() {
        Pellmora::SaveData::ResetForTests();
        Pellmora::SceneManager::ResetForTests();
        Pellmora::PlayerLvUtility::SetPrevLevel(0);
        Pellmora::EmeraldUtility::SetPrevEmerald(0);
        auto& mm = Pellmora::MasterManager::Instance();
        mm.Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        mm.LoadMasters();
        Pellmora::SaveData::Initialize();
    }
    ~BossFixture() override {
        engine::Time::SetTimeScale(1);
        GameGeneralSettings::SetTimeScale(1);
        h.Engine().DestroyEverything();
        Pellmora::SaveData::ResetForTests();
        Pellmora::SceneManager::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    // A unit from its "Boss/" template, standing at z facing the other side.
    static BattleAgent* Unit(uint64_t id, float x, float z, int64_t atk, int64_t def, int64_t hp) {
        BattleAgent* a = Pellmora::Boss::Presentation::BattleAgentLoader::LoadBattleAgent(id, nullptr);
        EXPECT_NE(a, nullptr) << id;
        if (!a) return nullptr;
        a->GetTransform().SetPosition({x, 0, z});
        if (a->UnitKind() == UnitKind::Enemy) a->GetTransform().SetRotation(engine::Quat::AngleAxis(180, engine::Vec3::Up()));
        a->SetDefaultStatus(Pellmora::Status(atk, def, hp, 0));
        // A unit that is not started still counts as standing.
        a->currentHp = hp;
        return a;
    }

    test::Harness h{7};
    sdk::FakeServices fakes = sdk::FakeServices::Install();
};

}  // namespace bosstest
