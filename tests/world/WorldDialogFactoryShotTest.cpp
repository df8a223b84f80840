// Draws every built-in world dialog over an empty canvas through the headless front end. With
// PELLMORA_DIALOG_SHOTS set to a folder, the frames are kept there as PNGs to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlFrontEnd.h"
#include "progression/PlayerLvUtility.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;

class WorldDialogFactoryShotTest : public WorldDialogTest {
protected:
    void Shoot(DialogBase* dialog, const std::string& name) {
        dialog->GetObject().SetActive(true);
        for (int i = 0; i < 30; ++i) {
            frontEnd.PumpInput();
            h.Step();
            frontEnd.Draw();
        }
        if (const char* dir = std::getenv("PELLMORA_DIALOG_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
        dialog->Close(false);
        h.Step();
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(WorldDialogFactoryShotTest, EveryDialogDraws) {
    ASSERT_TRUE(frontEnd.Init(true));
    Pellmora::QuestData q;
    q.zone = 2;
    q.stage = 5;
    q.coin = 100;
    q.coinEvery = 20;
    q.characterExp = 7;
    q.equipExp = 8;
    q.playerExp = 9;

    Shoot(Make<SettingDialog>(WorldDialogType::Setting), "setting");
    Shoot(Make<RvConfirmDialog>(WorldDialogType::RvConfirm), "rv_confirm");
    Shoot(Make<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery), "stamina");
    SaveData::SetPlayerLevel(3);
    Pellmora::PlayerLvUtility::SetPrevLevel(1);
    Shoot(Make<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp), "level_up");
    Shoot(Make<BossConfirmDialog>(WorldDialogType::BossConfirm), "boss_confirm");
    auto* stage = Make<ClearStageDialog>(WorldDialogType::ClearStage);
    stage->SetData(q);
    Shoot(stage, "clear_stage");
    auto* zone = Make<ClearZoneDialog>(WorldDialogType::ClearZone);
    zone->SetEveyReward(20);
    zone->ShowFirstTimeReward();
    zone->SetFirstTimeReward(q);
    Shoot(zone, "clear_zone");
    auto* defeat = Make<DefeatDialog>(WorldDialogType::Defeat);
    defeat->SetData(2, 5);
    defeat->ShowNewRecord(true);
    Shoot(defeat, "defeat");
    auto* rollBack = Make<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack);
    rollBack->SetData(1, 11);
    Shoot(rollBack, "roll_back");
    auto* tryAgain = Make<DefeatTryAgainDialog>(WorldDialogType::DefeatTryAgain);
    tryAgain->SetData(10);
    tryAgain->SetEnableEmeraldButton(false);
    Shoot(tryAgain, "try_again");
    frontEnd.Shutdown();
    EXPECT_FALSE(h.Logs().Contains("holds no dialog"));
}

}  // namespace
}  // namespace worlddialogtest
