#pragma once
// The quest mode's parts built headless over the small master tables: an event director with
// its party and zone background, and a quest manager driving it.
#include <gtest/gtest.h>

#include <memory>

#include "data/BattleMasters.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"
#include "world/quest/QuestEventDirector.h"
#include "world/quest/QuestHero.h"
#include "world/quest/QuestManager.h"
#include "world/quest/QuestTemplates.h"

namespace questtest {

namespace W = Pellmora::World;

class QuestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Pellmora::SaveData::ResetForTests();
        harness = std::make_unique<test::Harness>(3);
        fakes = sdk::FakeServices::Install();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::QuestEventMaster::Initialize();
        Pellmora::QuestEnemyEventMaster::Initialize();
        Pellmora::QuestTreasureEventMaster::Initialize();
        Pellmora::SaveData::Initialize();
        W::QuestTemplates::Register();
    }
    void TearDown() override {
        harness.reset();
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    // A director with the party and the zone's background, and a manager over it; DirectorT
    // lets a test put in its own director.
    template <class DirectorT = W::QuestEventDirector>
    void Build(int zone = 1, int stage = 1) {
        engine::DeferredAwake deferred;
        engine::Object* directorObject = engine::Object::Create("QuestEventDirector");
        director = directorObject->AddComponent<DirectorT>();
        engine::Object* heroObject = engine::Object::Create("QuestHero", directorObject);
        hero = heroObject->AddComponent<W::QuestHero>();
        director->_hero = engine::Handle<W::QuestHero>(hero);
        engine::Object* managerObject = engine::Object::Create("QuestManager");
        manager = managerObject->AddComponent<W::QuestManager>();
        manager->_questEventDirector = engine::Handle<W::QuestEventDirector>(director);
        manager->Init(zone, stage);
    }

    std::unique_ptr<test::Harness> harness;
    sdk::FakeServices fakes;
    W::QuestEventDirector* director = nullptr;
    W::QuestHero* hero = nullptr;
    W::QuestManager* manager = nullptr;
};

}  // namespace questtest
