// Draws edit mode over the battlefield through the headless front end: relocation, enhancement
// with the status popup and the range circle, the minion panel and the minion detail dialog.
// With PELLMORA_EDIT_SHOTS set to a folder, the frames are kept there as PNGs to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlFrontEnd.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

class EditModeShotTest : public EditModeFixture {
protected:
    void Shoot(const std::string& name) {
        for (int i = 0; i < 20; ++i) {
            frontEnd.PumpInput();
            harness->Step();
            frontEnd.Draw();
        }
        if (const char* dir = std::getenv("PELLMORA_EDIT_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }
    platform::SdlFrontEnd frontEnd;
};

TEST_F(EditModeShotTest, EveryEditScreenDraws) {
    ASSERT_TRUE(frontEnd.Init(true));
    SetCoins(60, 500);
    Own(Minion("knight", 200001, 4, 2), 0);
    Own(Minion("archer", 200002, 10, 1), 1);
    Own(Minion("imp", 200003, 2, 3), 4);
    Own(Minion("squire", 200013, 1, 1), 7);
    Own(Minion("spare", 200002, 1, 1));
    Build();
    Listen(edit.relocation);
    ShowRelocation();
    Shoot("relocation");

    TapPlace(5);  // an empty place: the panel
    Shoot("panel");
    Tap(edit.minionList->minionEditView->ButtonBack->GetObject());
    TapPlace(0);
    Shoot("relocation_popup");
    edit.relocation->Hide();

    ShowEnhance(4);
    Shoot("enhance");

    auto* dialog = factory->Create<Pellmora::World::MinionDetailDialog>(Pellmora::World::WorldDialogType::MinionDetail);
    ASSERT_NE(dialog, nullptr);
    dialog->Show(SaveData::Team::PlaceMinionList()[4]);
    Shoot("minion_detail");
    frontEnd.Shutdown();
}

}  // namespace
}  // namespace edittest
