#pragma once
// The team scene opened headless over the fixture tables, with helpers to fill the save, tap
// controls where they are on screen and stand in for screens a test is not about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "progression/AchievementUtility.h"
#include "shell/SceneManager.h"
#include "team/TeamSaveCheck.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamSceneBuilder.h"
#include "team/TeamTestFixture.h"

namespace teamtest {

using Pellmora::Team::TeamSceneFlowInfo;
using Op = Pellmora::Team::TeamUIOperationType;

class TeamSceneTest : public TeamTest {
protected:
    Pellmora::Team::TeamSceneBehaviour* scene = nullptr;
    Pellmora::Team::UIFacadeTeamBehaviour* facade = nullptr;
    // The records the stand-in screens were entered with.
    std::vector<TeamSceneFlowInfo> ran;

    void SetUp() override {
        TeamTest::SetUp();
        Pellmora::Team::TeamSceneLaunchValues::ResetForTests();
        Pellmora::SceneManager::ResetForTests();
        Pellmora::Team::TeamSaveCheck::ResetForTests();
        Pellmora::AchievementUtility::SetJumpTarget(Pellmora::AchievementJumpTarget::None);
        Pellmora::Team::RegisterTeamScene(harness.Engine());
    }
    void TearDown() override {
        Pellmora::Team::TeamSceneLaunchValues::ResetForTests();
        Pellmora::SceneManager::ResetForTests();
        Pellmora::AchievementUtility::SetJumpTarget(Pellmora::AchievementJumpTarget::None);
        TeamTest::TearDown();
    }
    void Open(Pellmora::Team::TeamUIFirstMode mode = Pellmora::Team::TeamUIFirstMode::Default, bool additive = true) {
        Pellmora::Team::TeamSceneLaunchValues::SetFirstMode(mode);
        Pellmora::Team::TeamSceneLaunchValues::SetLoadedByAdditive(additive);
        engine::Scene* s = harness.Engine().LoadSceneImmediate("TeamUI", engine::LoadSceneMode::Additive);
        ASSERT_NE(s, nullptr);
        engine::Object* root = engine::Find("TeamScene");
        ASSERT_NE(root, nullptr);
        scene = root->GetComponent<Pellmora::Team::TeamSceneBehaviour>();
        ASSERT_NE(scene, nullptr);
        facade = scene->uiFacade.Get();
    }
    // Unloads the scene (when it is still there) and lets it go.
    void Close() {
        if (engine::Scene* s = harness.Engine().GetSceneByName("TeamUI")) harness.Engine().UnloadScene(s);
        harness.Step(2);
        scene = nullptr;
        facade = nullptr;
    }
    // A screen that notes its record and returns the given one.
    void Fake(Op op, TeamSceneFlowInfo next) {
        scene->SetState(op, [this, next](TeamSceneFlowInfo info, engine::task::CancellationToken)
                                -> engine::task::Task<TeamSceneFlowInfo> {
            ran.push_back(info);
            co_return next;
        });
    }
    // A screen that notes its record and waits there.
    void Park(Op op) {
        scene->SetState(op, [this](TeamSceneFlowInfo info, engine::task::CancellationToken token)
                                -> engine::task::Task<TeamSceneFlowInfo> {
            ran.push_back(info);
            auto never = engine::task::WaitUntilCanceled(token);
            co_await never;
            co_return info;
        });
    }
    // A tap at the centre of the object on screen, then a frame for the screen to answer.
    void Tap(const engine::Object& o) {
        uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(o));
        harness.Step();
    }
    void Tap(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(c->GetObject());
    }
    // Lets the screen settle (openings, preloads).
    void Settle(double seconds = 0.5) { harness.RunSeconds(seconds, 0.05f); }

    static LvEntityPtr Own(std::string ownId, uint64_t id, int32_t rank, int32_t lv = 1) {
        auto unit = Unit(std::move(ownId), id, rank, lv);
        if (Pellmora::OffsetID::GetType(id) == Pellmora::IdType::Minion)
            Pellmora::SaveData::Team::AddPossessionMinion(unit);
        else
            Pellmora::SaveData::Team::AddPossessionEquip(unit);
        return unit;
    }
    static void Give(Pellmora::UserResourceType type, int32_t amount) {
        Pellmora::SaveData::SetUserResource(type, amount);
    }
};

}  // namespace teamtest
