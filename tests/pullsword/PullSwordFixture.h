#pragma once
// A fresh engine for the pull-sword tests: fake services, the save in memory, the game's own
// master tables, and the scene flow and pull-sword entry as a new process has them.
#include <gtest/gtest.h>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "pullsword/PullSwordUtility.h"
#include "sdk/FakeServices.h"
#include "shell/Fade.h"
#include "shell/SceneManager.h"
#include "support/Harness.h"

namespace pullswordtest {

class Fixture : public ::testing::Test {
protected:
    Fixture() {
        engine::log::SetConsoleEnabled(false);
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::SceneManager::ResetForTests();
        Fade::ResetForTests();
        Pellmora::PullSword::PullSwordUtility::ResetForTests();
        Pellmora::SaveData::Tutorial::SetNext(Pellmora::TutorialId::None);
        fakes = sdk::FakeServices::Install();
    }
    ~Fixture() override {
        engine::Input::FeedReleaseAll();
        Pellmora::SceneManager::ResetForTests();
        Pellmora::PullSword::PullSwordUtility::ResetForTests();
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::SaveData::ResetForTests();
        engine::log::SetConsoleEnabled(true);
    }

    void Hold() { engine::Input::FeedPointerDown({270, 480}); }
    void Release() { engine::Input::FeedPointerUp({270, 480}); }

    test::Harness h;
    sdk::FakeServices fakes;
};

}  // namespace pullswordtest
