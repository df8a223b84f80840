#include <gtest/gtest.h>

#include "world/WorldBattleRunner.h"
#include "world/WorldScene.h"
#include "WorldSceneFixture.h"

namespace worldtest {
namespace {

class WorldBattleRunnerTest : public WorldSceneFixture {
protected:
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
    EXPECT_TRUE(ViewPaused());
    harness->Step(2);
    EXPECT_FALSE(ViewPaused());

    // Closed without announcing it, a dialog still lets the battle go on.
    W::DialogBase* defeat = ui->ShowDefeatDialog();
    ASSERT_NE(defeat, nullptr);
    EXPECT_TRUE(ViewPaused());
    defeat->Close(false);
    harness->Step(3);
    EXPECT_FALSE(ViewPaused());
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
