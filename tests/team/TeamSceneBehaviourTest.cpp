// The team scene's controller: which screen it opens on, how it leaves, the view and 3D root
// each screen shows, the overlay text timing and the team tutorial chain.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/core/Engine.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/EventSystem.h"
#include "progression/AchievementUtility.h"
#include "shell/SceneManager.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamSceneBuilder.h"
#include "team/TeamTestFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using Op = TeamUIOperationType;

namespace {

class MergeEquipView : public UITeamStateAbstract {
public:
    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeEquip; }
};

class TeamSceneTest : public teamtest::TeamTest {
protected:
    TeamSceneBehaviour* scene = nullptr;
    UIFacadeTeamBehaviour* facade = nullptr;
    std::vector<TeamSceneFlowInfo> ran;

    void SetUp() override {
        TeamTest::SetUp();
        TeamSceneLaunchValues::ResetForTests();
        SceneManager::ResetForTests();
        AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
        RegisterTeamScene(harness.Engine());
    }
    void TearDown() override {
        TeamSceneLaunchValues::ResetForTests();
        SceneManager::ResetForTests();
        AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
        TeamTest::TearDown();
    }
    void Open() {
        engine::Scene* s = harness.Engine().LoadSceneImmediate("TeamUI", engine::LoadSceneMode::Additive);
        ASSERT_NE(s, nullptr);
        engine::Object* root = engine::Find("TeamScene");
        ASSERT_NE(root, nullptr);
        scene = root->GetComponent<TeamSceneBehaviour>();
        ASSERT_NE(scene, nullptr);
        facade = scene->uiFacade.Get();
    }
    // A screen that notes its record and returns the given one.
    void Fake(Op op, TeamSceneFlowInfo next) {
        scene->SetState(op, [this, next](TeamSceneFlowInfo info, engine::task::CancellationToken)
                                -> engine::task::Task<TeamSceneFlowInfo> {
            ran.push_back(info);
            co_return next;
        });
    }
    void TapButton(engine::Button* b) {
        uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(b->GetObject()));
        harness.Step();
    }
};

TEST(TeamSceneFirstRecord, JumpTargetThenFirstMode) {
    struct Case {
        AchievementJumpTarget jump;
        TeamUIFirstMode mode;
        Op next, last;
    } cases[] = {
        {AchievementJumpTarget::MinionEdit, TeamUIFirstMode::HeroWithEquipList, Op::EditMinionsUI, Op::TopUI},
        {AchievementJumpTarget::MinionMerge, TeamUIFirstMode::Default, Op::MergeMinionUI, Op::EditMinionsUI},
        {AchievementJumpTarget::EquipMerge, TeamUIFirstMode::MinionList, Op::MergeEquipUI, Op::HeroEnhanceUI},
        {AchievementJumpTarget::HeroEnhance, TeamUIFirstMode::MinionList, Op::HeroEnhanceUI, Op::TopUI},
        {AchievementJumpTarget::None, TeamUIFirstMode::MinionList, Op::EditMinionsUI, Op::None},
        {AchievementJumpTarget::None, TeamUIFirstMode::HeroWithEquipList, Op::HeroEnhanceUI, Op::None},
        {AchievementJumpTarget::None, TeamUIFirstMode::Default, Op::HeroEnhanceUI, Op::None},
    };
    for (const auto& c : cases) {
        AchievementUtility::SetJumpTarget(c.jump);
        TeamSceneLaunchValues::SetFirstMode(c.mode);
        TeamSceneFlowInfo info = TeamSceneBehaviour::TakeFirstFlowInfo();
        EXPECT_EQ(info.NextOperation(), c.next) << static_cast<int>(c.jump) << "/" << static_cast<int>(c.mode);
        EXPECT_EQ(info.LastOperation(), c.last);
        EXPECT_EQ(info.ContextInt(), -1);
        EXPECT_EQ(AchievementUtility::JumpTarget(), AchievementJumpTarget::None);
        // A jump leaves the mode for the next opening; a mode is used up.
        EXPECT_EQ(TeamSceneLaunchValues::FirstMode(),
                  c.jump != AchievementJumpTarget::None ? c.mode : TeamUIFirstMode::Default);
    }
    TeamSceneLaunchValues::ResetForTests();
}

TEST(TeamSceneTutorialChain, NextSteps) {
    struct Case {
        TutorialId current, next;
    } cases[] = {
        {TutorialId::TeamTapToMinionEdit, TutorialId::TeamTapToSelectMinion},
        {TutorialId::TeamTapToJoinMinion, TutorialId::TeamTapToGoToTop1},
        {TutorialId::TeamTapToGoToWorld1, TutorialId::WorldTapToBoss2},
        {TutorialId::TeamTapToHeroEnhance, TutorialId::TeamTapToSelectEquip},
        {TutorialId::TeamTapToGoToWorld2, TutorialId::WorldTapToBoss3},
        {TutorialId::WorldTapToTeam1, TutorialId::None},
        {TutorialId::None, TutorialId::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeamSceneBehaviour::NextTeamTutorialId(c.current), c.next) << static_cast<int>(c.current);
}

TEST_F(TeamSceneTest, MinionListOpeningRunsItsStateAndBackUnloadsTheScene) {
    TeamSceneLaunchValues::SetFirstMode(TeamUIFirstMode::MinionList);
    TeamSceneLaunchValues::SetLoadedByAdditive(true);
    Open();
    std::vector<SceneID> unloads;
    auto watch = SceneManager::OnBeforeUnloadAdditiveSceneAsObservable().Subscribe([&](SceneID id) { unloads.push_back(id); });
    Fake(Op::EditMinionsUI, {Op::TopUI, Op::EditMinionsUI});
    harness.Step(2);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].LastOperation(), Op::None);
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), Op::TopUI);
    EXPECT_TRUE(facade->Top->GetObject().ActiveSelf());

    TapButton(facade->Top->ButtonBack.Get());
    EXPECT_EQ(unloads, std::vector<SceneID>{SceneID::TeamUI});
    watch.Dispose();
}

TEST_F(TeamSceneTest, MergeJumpOpensTheMergeScreenAndItsBackGoesToTheList) {
    AchievementUtility::SetJumpTarget(AchievementJumpTarget::MinionMerge);
    Open();
    Fake(Op::MergeMinionUI, {Op::EditMinionsUI, Op::MergeMinionUI});
    Fake(Op::EditMinionsUI, {Op::BackTo, Op::EditMinionsUI});
    harness.Step(3);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].NextOperation(), Op::MergeMinionUI);
    EXPECT_EQ(ran[0].LastOperation(), Op::EditMinionsUI);
    EXPECT_EQ(ran[1].NextOperation(), Op::EditMinionsUI);
    EXPECT_EQ(AchievementUtility::JumpTarget(), AchievementJumpTarget::None);
    harness.Step(5);
    EXPECT_EQ(ran.size(), 2u) << "after BackTo the loop only waits";
    EXPECT_TRUE(scene->IsLoopRunning());
}

TEST_F(TeamSceneTest, SingleOpeningIsLeftByLoadingTheWorld) {
    Open();  // the boss scene's load: not additive, default mode
    std::vector<SceneID> loads;
    auto watch = SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([&](SceneID id) { loads.push_back(id); });
    harness.Step(2);
    ASSERT_TRUE(facade->Top->GetObject().ActiveSelf()) << "no hero screen yet: the top screen stands in";
    TapButton(facade->Top->ButtonBack.Get());
    EXPECT_EQ(loads, std::vector<SceneID>{SceneID::World});
    watch.Dispose();
}

TEST_F(TeamSceneTest, TopScreenShowsTheHeroAndIgnoresEmptyPlaces) {
    SaveData::SetUserResource(UserResourceType::Coin, 10000);
    SaveData::SetUserResource(UserResourceType::CharacterExp, 10000);
    Open();
    harness.Step(2);
    UITeamTopBehaviour* top = facade->Top.Get();
    EXPECT_EQ(top->TextMeshHeroLv->GetText(), "Lv.1");
    EXPECT_NE(top->TextMeshHeroTotalPower->GetText(), "0");
    EXPECT_TRUE(top->HeroLvUpIcon->ActiveSelf()) << "the hero's next level is affordable";
    EXPECT_FALSE(top->MinionLvUpIcon->ActiveSelf());

    const TeamSceneFlowInfo before = scene->CurrentFlowInfo();
    TapButton(top->MinionsOfUnion[0]->buttonClickHit.Get());
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), before.NextOperation()) << "an empty place does nothing";

    Fake(Op::EditMinionsUI, {Op::BackTo, Op::EditMinionsUI});
    TapButton(top->ButtonMinionEdit.Get());
    harness.Step();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].LastOperation(), Op::HeroEnhanceUI) << "the top screen stood in for the hero screen";
}

TEST_F(TeamSceneTest, AnEquippedSwordOpensTheWeaponDialogWithItsSlot) {
    auto sword = teamtest::Unit("sword", 300001, 1, 2);
    SaveData::Team::AddPossessionEquip(sword);
    SaveData::Team::SetEquipSlot(0, sword);
    Open();
    harness.Step(2);
    std::optional<bool> weaponRootShown, otherRootShown;
    scene->SetState(Op::EquipDetailUIFromDirect,
                    [&](TeamSceneFlowInfo info, engine::task::CancellationToken) -> engine::task::Task<TeamSceneFlowInfo> {
                        ran.push_back(info);
                        weaponRootShown = facade->DialogGroup->EquipWeaponDialogRoot->ActiveSelf();
                        otherRootShown = facade->DialogGroup->EquipDialogRoot->ActiveSelf();
                        co_return TeamSceneFlowInfo(Op::BackTo, Op::EquipDetailUIFromDirect);
                    });
    UITeamTopBehaviour* top = facade->Top.Get();
    EXPECT_EQ(top->CurrentEquipIcons[0]->Icon->_lvLabel->GetText(), "Lv.2");
    TapButton(top->CurrentEquipIcons[0]->buttonClickHit.Get());
    harness.Step();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].ContextInt(), 0);
    const auto* unit = std::any_cast<teamtest::LvEntityPtr>(&ran[0].ContextObject());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, sword);
    EXPECT_EQ(weaponRootShown, true);
    EXPECT_EQ(otherRootShown, false);
    EXPECT_TRUE(facade->Top->GetObject().ActiveSelf()) << "the dialog opens over the view below";
}

TEST_F(TeamSceneTest, EachViewShowsItsOwn3dRoot) {
    Open();
    auto* mergeObject = engine::Object::Create("EquipMerge", &facade->Canvas->GetObject());
    auto* merge = mergeObject->AddComponent<MergeEquipView>();
    facade->EquipMerge = merge;
    UITeam3dObjectsBehaviour* roots = facade->Root3d.Get();

    scene->SwitchActiveUI(merge);
    EXPECT_TRUE(mergeObject->ActiveSelf());
    EXPECT_FALSE(facade->Top->GetObject().ActiveSelf());
    EXPECT_TRUE(roots->MergeEquipRoot->ActiveSelf());
    EXPECT_FALSE(roots->DefaultRoot->ActiveSelf());

    scene->SwitchActiveUI(facade->Top.Get());
    EXPECT_FALSE(mergeObject->ActiveSelf());
    EXPECT_TRUE(roots->DefaultRoot->ActiveSelf());
    EXPECT_FALSE(roots->MergeEquipRoot->ActiveSelf());
    EXPECT_FALSE(facade->DialogGroup->GetObject().ActiveSelf());
}

TEST_F(TeamSceneTest, ASecondOverlayTextRestartsTheFullTiming) {
    Open();
    harness.Step(2);
    constexpr float Coarse = 0.05f;  // the screen preloads its cells frame by frame
    UITeamOverlay* overlay = facade->Overlay.Get();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "first"));
    EXPECT_TRUE(overlay->GetObject().ActiveSelf());
    harness.RunSeconds(1.0, Coarse);
    broker.Publish(OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "second"));
    EXPECT_EQ(overlay->TextMesh->GetText(), "second");
    EXPECT_FLOAT_EQ(overlay->Group->alpha, 1.f);
    harness.RunSeconds(3.3, Coarse);
    EXPECT_TRUE(overlay->GetObject().ActiveSelf()) << "2.5 s shown and 1 s fade from the second text";
    EXPECT_LT(overlay->Group->alpha, 0.5f);
    harness.RunSeconds(0.3, Coarse);
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
}

}  // namespace
