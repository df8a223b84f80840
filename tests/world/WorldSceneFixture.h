#pragma once
// The whole world screen built headless over the small master tables: battlefield, HUD and
// root, as the game's scene load builds them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "progression/PlayerLvUtility.h"
#include "sdk/FakeServices.h"
#include "shell/GameGeneralSettings.h"
#include "shell/SceneManager.h"
#include "support/Harness.h"
#include "world/WorldDialogFactory.h"
#include "world/WorldSceneBuilder.h"
#include "world/WorldUI.h"

namespace worldtest {

namespace W = Pellmora::World;

class WorldSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Pellmora::SaveData::ResetForTests();
        Pellmora::SceneManager::ResetForTests();
        harness = std::make_unique<test::Harness>(5);
        fakes = sdk::FakeServices::Install();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::SaveData::Initialize();
        // As the start-up hook after the first scene does: no level-up pending.
        Pellmora::PlayerLvUtility::ResetPrevLevel();
    }
    void TearDown() override {
        harness.reset();
        GameGeneralSettings::SetTimeScale(1);
        Pellmora::SceneManager::ResetForTests();
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    // Builds the screen (its objects wake when the build ends) and lets it start.
    void Build() {
        {
            engine::DeferredAwake deferred;
            objects = W::BuildWorldScene();
        }
        ui = objects.worldUI;
        ui->OnCreateAsObservable().Subscribe([this](const std::pair<W::WorldDialogType, W::DialogBase*>& c) {
            created.push_back(c.first);
            dialogs.push_back(c.second);
        });
        harness->Step(2);
    }
    W::WorldDialogFactory& Factory() { return *ui->_dialogFactory.Get(); }
    // A plain dialog template for a kind, so that the factory makes one.
    void SetPlainTemplate(engine::TemplateRef& field, const char* name) {
        field = std::make_shared<engine::Template>(name, [](engine::Object& root) { root.AddComponent<W::DialogBase>(); });
    }

    std::unique_ptr<test::Harness> harness;
    sdk::FakeServices fakes;
    W::WorldSceneObjects objects;
    W::WorldUI* ui = nullptr;
    std::vector<W::WorldDialogType> created;
    std::vector<W::DialogBase*> dialogs;  // what the factory made for each (null: nothing)
};

}  // namespace worldtest
