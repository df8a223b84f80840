// Draws every built-in world dialog over an empty canvas through the headless front end. With
// PELLMORA_DIALOG_SHOTS set to a folder, the frames are kept there as PNGs to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/SaveDataTeam.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "progression/PlayerLvUtility.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementUtility.h"
#include "world/dialogs/AchievementDialog.h"
#include "world/dialogs/AchievementRewardDialog.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "world/dialogs/OfflineEarningDialog.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;

// Takes each dialog through one cycle: it is made, given its data, shown, drawn for a run of
// frames, closed, and stepped once more before the next is made. A single front end, started at
// the top of the test, draws them all.
class WorldDialogFactoryShotTest : public WorldDialogTest {
protected:
    // Expects a dialog that already holds its data, because it is closed again here: setters have
    // to run before this call, and the test doesn't touch the pointer afterwards.
    void Shoot(DialogBase* dialog, const std::string& name) {
        dialog->GetObject().SetActive(true);
        Draw(name);
        dialog->Close(false);
        h.Step();
    }
    // Runs half a second of frames and keeps the last one as name.png.
    void Draw(const std::string& name) {
        // Input, step, draw, in that order, so the picture kept below shows the state after the
        // last of the 30 steps.
        for (int i = 0; i < 30; ++i) {
            frontEnd.PumpInput();
            h.Step();
            frontEnd.Draw();
        }
        // Without the variable the frames are still drawn, but nothing is written to disk.
        if (const char* dir = std::getenv("PELLMORA_DIALOG_SHOTS")) {
            std::filesystem::create_directories(dir);
            // An expectation, not an assertion, so one picture that can't be saved doesn't keep
            // the later dialogs from being drawn.
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(WorldDialogFactoryShotTest, EveryDialogDraws) {
    // Everything below draws through the front end, so a failed start ends the test here.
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
    // The saved level 3 stands above the previous level 1, which gives the dialog a rise of two
    // levels to show.
    SaveData::SetPlayerLevel(3);
    Pellmora::PlayerLvUtility::SetPrevLevel(1);
    Shoot(Make<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp), "level_up");
    // The boss confirmation with a full team: the hero and eight minions.
    SaveData::Team::SetHeroLv(130);
    for (int i = 0; i < 8; ++i) {
        // The remainders spread the team over three ids and five values of the last argument: i =
        // 7 gives "m7", 200002, 237 and 3.
        auto m = std::make_shared<SaveData::LvEntity>("m" + std::to_string(i), 200001 + i % 3, 230 + i, 1 + i % 5);
        SaveData::Team::AddPossessionMinion(m);
        // The same shared entity is first added to the owned minions and then put on place i.
        SaveData::Team::SetPlaceMinion(i, m);
    }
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

    // Quests with a claimable row on every page, a chest ready on the daily gauge and one
    // claimed on the weekly gauge.
    Pellmora::AchievementUtility::AddCount(Pellmora::AchievementType::LogIn, 1);
    Pellmora::AchievementUtility::AddCount(Pellmora::AchievementType::StageClear, 12);
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 30);
    SaveData::SetUserResource(UserResourceType::WeeklyAchievementItem, 170);
    SaveData::SetAchievementRewardCompleteList({1000001});
    // Three arguments are hours, minutes and seconds; the four on the next line start with days.
    // Both times lie ahead of now, so neither reset is due while the dialog is drawn.
    SaveData::SetDailyUpdateTime(engine::clock::UtcNow() + engine::TimeSpan(7, 5, 9));
    SaveData::SetWeeklyUpdateTime(engine::clock::UtcNow() + engine::TimeSpan(3, 4, 5, 6));
    // Shoot would close the dialog after one picture, and this one is drawn three times, so its
    // steps are written out here. The first picture is taken before any tab is pressed.
    auto* quests = Make<AchievementDialog>(WorldDialogType::Achievement);
    quests->GetObject().SetActive(true);
    Draw("quests_daily");
    quests->_tabs[1].Get()->Press();
    Draw("quests_weekly");
    quests->_tabs[0].Get()->Press();
    Draw("quests_main");
    quests->Close(false);
    h.Step();
    auto* reward = Make<AchievementRewardDialog>(WorldDialogType::AchievementReward);
    reward->Init(1000003);
    Shoot(reward, "chest_reward");
    // The start date is set before each dialog is made: 40 minutes back for the first, then 8
    // hours, 12 minutes and 40 seconds for the second.
    SaveData::SetOfflineEarningStartDate(engine::clock::UtcNow() - engine::TimeSpan(0, 40, 0));
    Shoot(Make<OfflineEarningDialog>(WorldDialogType::OfflineEarning), "offline_earning_short");
    SaveData::SetOfflineEarningStartDate(engine::clock::UtcNow() - engine::TimeSpan(8, 12, 40));
    Shoot(Make<OfflineEarningDialog>(WorldDialogType::OfflineEarning), "offline_earning");
    frontEnd.Shutdown();
    // Checked once after the last dialog, so that it covers all the kinds made above.
    EXPECT_FALSE(h.Logs().Contains("holds no dialog"));
}

}  // namespace
}  // namespace worlddialogtest
