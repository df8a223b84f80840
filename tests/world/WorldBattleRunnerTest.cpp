/*
 * Checks when the battle in the world scene stands still and when it goes on again, through
 * dialogs opened over it and through screens loaded on top. The first group builds the scene with
 * the fixture and creates dialogs from the factory; the second registers the world with the
 * engine, loads it by name and presses the HUD's buttons. Pausing is expected within the call that
 * causes it, while resuming takes frames, so the tests look at the view right after the action and
 * then step the harness.
 */
#include <gtest/gtest.h>

#include "world/WorldBattleRunner.h"
#include "world/WorldScene.h"
#include "WorldSceneFixture.h"

namespace worldtest {
namespace {

class WorldBattleRunnerTest : public WorldSceneFixture {
protected:
    // Looked up from the scene root on each call, so Build has to come first.
    W::WorldBattleRunner* Runner() { return objects.root->GetObject().GetComponent<W::WorldBattleRunner>(); }
    bool ViewPaused() { return Runner()->view->IsPause(); }
};

TEST_F(WorldBattleRunnerTest, ADialogPausesTheBattleUntilAFrameAfterItCloses) {
    Build();
    SetPlainTemplate(Factory()._settingDialog, "Setting");
    SetPlainTemplate(Factory()._minionDetailDialog, "MinionDetail");
    SetPlainTemplate(Factory()._defeatDialog, "Defeat");

    // A minion's detail is looked at while the battle goes on.
    ASSERT_NE(ui->ShowMinionDetailDialog(), nullptr);
    EXPECT_FALSE(ViewPaused());

    W::DialogBase* setting = Factory().Create(W::WorldDialogType::Setting);
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(ViewPaused());
    harness->Step(3);
    setting->Close();
    // Close does not resume the battle within the same call; the view is still paused here and
    // runs again within two frames.
    EXPECT_TRUE(ViewPaused());
    harness->Step(2);
    EXPECT_FALSE(ViewPaused());

    // Closed without announcing it, a dialog still lets the battle go on.
    W::DialogBase* defeat = Factory().Create(W::WorldDialogType::Defeat);
    ASSERT_NE(defeat, nullptr);
    EXPECT_TRUE(ViewPaused());
    // With false the dialog goes without its closing announcement, so the count of open dialogs
    // must come down without relying on it.
    defeat->Close(false);
    harness->Step(3);
    EXPECT_FALSE(ViewPaused());
    // The minion's detail is never closed by this test, so a count of zero also shows that it is
    // not among the dialogs that hold the battle.
    EXPECT_EQ(Runner()->OpenDialogCount(), 0);
}

TEST_F(WorldBattleRunnerTest, TheBattleRunsWavesUnderTheHud) {
    Build();
    harness->RunSeconds(3);
    EXPECT_FALSE(Runner()->view->AttackerAgents().empty());
    EXPECT_EQ(ui->zoneText.Get()->GetText(), std::to_string(Pellmora::SaveData::QuestZone()));
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

// The world loaded as the game loads it, with a stand-in team screen to open over it.
class WorldOverlaySceneTest : public WorldSceneFixture {};

TEST_F(WorldOverlaySceneTest, TheTeamScreenPausesTheBattleAndTheWorldResumesIt) {
    engine::Engine& engine = harness->Engine();
    W::RegisterWorldScene(engine);
    engine.RegisterScene("TeamUI", [](engine::Scene&) { engine::Object::Create("TeamStandIn"); });
    engine.LoadSceneImmediate("World");
    harness->Step(2);
    engine::Object* root = engine::Find("WorldScene");
    ASSERT_NE(root, nullptr);
    auto* runner = root->GetComponent<W::WorldBattleRunner>();
    W::WorldUI* hud = engine::Find("WorldCanvas")->GetComponent<W::WorldUI>();
    // The resting position is read before the button is pressed, because opening a screen slides
    // the bottom objects away.
    const engine::Vec2 bottomHome = hud->bottomAnimatedObjects[0].Get()->AnchoredPosition();
    harness->RunSeconds(1);
    ASSERT_FALSE(runner->view->IsPause());

    hud->_teamButton.Get()->Press();
    EXPECT_TRUE(runner->view->IsPause());
    ASSERT_TRUE(harness->RunUntil([&] { return engine.GetSceneByName("TeamUI") != nullptr; }, 600));
    // The pause begins with the press and must last through the load, so the screen's arrival does
    // not release it. By then the first bottom object has been moved to y -250.
    EXPECT_TRUE(runner->view->IsPause());
    EXPECT_FLOAT_EQ(hud->bottomAnimatedObjects[0].Get()->AnchoredPosition().y, -250);

    Pellmora::SceneManager::UnloadAdditiveScene(SceneID::TeamUI);
    ASSERT_TRUE(harness->RunUntil([&] { return !runner->view->IsPause(); }, 600));
    // The bottom objects slide back over showDuration, so the position is compared only after that
    // time and a small margin.
    harness->RunSeconds(hud->showDuration + 0.1);
    EXPECT_FLOAT_EQ(hud->bottomAnimatedObjects[0].Get()->AnchoredPosition().y, bottomHome.y);
}


TEST_F(WorldOverlaySceneTest, AScreenThatFailsToLoadLeavesTheWorldRunning) {
    engine::Engine& engine = harness->Engine();
    W::RegisterWorldScene(engine);
    engine.LoadSceneImmediate("World");
    harness->Step(2);
    auto* runner = engine::Find("WorldScene")->GetComponent<W::WorldBattleRunner>();
    W::WorldUI* hud = engine::Find("WorldCanvas")->GetComponent<W::WorldUI>();
    const engine::Vec2 bottomHome = hud->bottomAnimatedObjects[0].Get()->AnchoredPosition();

    hud->_shopButton.Get()->Press();  // no shop scene in this build
    EXPECT_TRUE(runner->view->IsPause());
    // No screen arrived, so nothing is unloaded here: the failed load itself has to release the
    // pause and bring the bottom objects back, and must not stay marked as in flight.
    ASSERT_TRUE(harness->RunUntil([&] { return !runner->view->IsPause(); }, 600));
    harness->RunSeconds(hud->showDuration + 0.1);
    EXPECT_FLOAT_EQ(hud->bottomAnimatedObjects[0].Get()->AnchoredPosition().y, bottomHome.y);
    EXPECT_FALSE(Pellmora::SceneManager::IsLoadInFlight());
}

}  // namespace
}  // namespace worldtest
