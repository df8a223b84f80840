// Draws the world battle's own screens through the headless front end as the battle opens
// them: each result dialog over the field, edit mode with its panel, and a minion's detail.
// With PELLMORA_BATTLE_SHOTS set to a folder, the frames are kept there as PNGs to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/LvEntity.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "progression/PlayerLvUtility.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "PresenterFixture.h"

namespace worldtest {
namespace {

namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;

class BattleShotTest : public PresenterFixture {
protected:
    // The base builds the world first and the front end starts on top of it. TearDown goes in
    // reverse, so the front end is shut down while the world still exists.
    void SetUp() override {
        PresenterFixture::SetUp();
        ASSERT_TRUE(frontEnd.Init(true));
    }
    void TearDown() override {
        frontEnd.Shutdown();
        PresenterFixture::TearDown();
    }
    // Runs a second of frames (openings play out) and keeps the last one as name.png.
    void Shoot(const std::string& name) {
        for (int i = 0; i < 60; ++i) {
            // Input is pumped before the step and drawing comes after it, so each picture shows
            // the state that frame produced.
            frontEnd.PumpInput();
            harness->Step();
            frontEnd.Draw();
        }
        // Without the variable the frames are still run and drawn, but nothing is written to disk.
        if (const char* dir = std::getenv("PELLMORA_BATTLE_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }
    // Places knight, archer and imp on places 0, 2 and 4 with rising values, leaving the odd
    // places empty. EditMode's taps depend on this layout.
    void Team() {
        SaveData::SetUserResource(UserResourceType::Coin, 240);
        SaveData::SetUserResource(UserResourceType::CharacterExp, 90);
        int slot = 0;
        for (const char* id : {"knight", "archer", "imp"}) {
            auto m = std::make_shared<SaveData::LvEntity>(id, 200001 + static_cast<uint64_t>(slot), 3 + slot, 1 + slot);
            SaveData::Team::AddPossessionMinion(m);
            SaveData::Team::SetPlaceMinion(slot * 2, m);
            ++slot;
        }
        // Owned but not placed, and it shares the number 200002 with the archer under a different
        // id.
        SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>("spare", 200002, 1, 1));
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(BattleShotTest, TheClearsDrawOverTheField) {
    Team();
    PlayFirstWaveOf(1);
    AttackersFall();
    ASSERT_TRUE(RunUntilState("completeState"));
    ASSERT_NE(Dialog<W::ClearStageDialog>(), nullptr);
    Shoot("clear_stage");

    Fresh();
    Team();
    // With 59 experience in place, the same win ends in the level-up state instead of the plain
    // one. The previous level is reset after this and before the battle.
    SaveData::SetUserResource(UserResourceType::PlayerExp, 59);
    Pellmora::PlayerLvUtility::ResetPrevLevel();
    PlayFirstWaveOf(1);
    AttackersFall();
    ASSERT_TRUE(RunUntilState("completeLevelUpState"));
    ASSERT_NE(Dialog<W::PlayerLevelUpDialog>(), nullptr);
    Shoot("level_up");

    Fresh();
    Team();
    BuildAt(1, 3);
    AttackersFall();
    // Stage and zone clears both end in completeState, so the dialog's type is what tells them
    // apart.
    ASSERT_TRUE(RunUntilState("completeState", 120));
    ASSERT_NE(Dialog<W::ClearZoneDialog>(), nullptr);
    Shoot("clear_zone");
}

TEST_F(BattleShotTest, TheDefeatAndItsChoicesDrawOverTheField) {
    Team();
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 25);
    BuildAt(1, 3);
    // Defenders that do no damage let the attackers win.
    DefendersHarmless();
    ASSERT_TRUE(RunUntilState("defeatState", 120));
    Shoot("defeat");
    Dialog<W::DefeatDialog>()->rollBackButton.Get()->Press();
    Shoot("defeat_roll_back");
    Dialog<W::DefeatRollBackDialog>()->closeButton.Get()->Press();
    // Gives the roll back dialog time to go before the defeat dialog's next button is pressed.
    harness->Step(2);
    Dialog<W::DefeatDialog>()->tryAgainButton.Get()->Press();
    Shoot("defeat_try_again");
}

TEST_F(BattleShotTest, EditModeAndAMinionsDetailDrawOverTheField) {
    Team();
    BuildAt(1, 2);
    ASSERT_TRUE(RunUntilState("playState", 2));
    harness->RunSeconds(3);  // the first raiders on the road
    Tap(ui->_editModeButton.Get()->GetObject());
    Shoot("edit_mode");
    // Place 2 holds the archer and brings up the popup; place 3 is empty and brings up the panel
    // with the minion list.
    TapPlace(2);
    Shoot("edit_mode_popup");
    TapPlace(3);
    Shoot("edit_mode_panel");
    // The panel is left first, then the archer is tapped again, because the detail button belongs
    // to its popup.
    Tap(objects.editMode.minionList->minionEditView->ButtonBack.Get()->GetObject());
    TapPlace(2);
    Tap(objects.editMode.minionStatusUI->detailButton.Get()->GetObject());
    ASSERT_NE(Dialog<W::MinionDetailDialog>(), nullptr);
    Shoot("minion_detail");
}

}  // namespace
}  // namespace worldtest
