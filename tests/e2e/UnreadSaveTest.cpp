// A saved game that could not be read is told to the player at start, in a dialog over the
// splash: what happened, where the file is kept, and what becomes of this session. Going on does
// what it says (an unreadable file is kept and this session is not stored; a damaged file is
// kept aside and a new game is stored in its place); quitting quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveFile.h"
#include "shell/SaveReadNotice.h"
#include "world/dialogs/DialogBase.h"

namespace {

constexpr const char* SaveName = engine::storage::SaveFile::DefaultFileName;
const std::string Garbage = "{\"Coin\": {\"type\": \"int\", \"value\": 12";  // cut short

bool DialogOpen(e2e::GameDriver& game) {
    auto* d = game.FindComponent<Pellmora::World::DialogBase>("SaveReadDialog");
    return d && d->IsOpened();
}

// Boots as a player's launch does and waits for the dialog over the splash.
void BootToTheDialog(e2e::GameDriver& game) {
    game.Boot();
    ASSERT_TRUE(game.RunUntil([&] { return DialogOpen(game); }, 10)) << "no dialog; on screen: " << game.VisibleTexts();
    EXPECT_EQ(game.ActiveSceneName(), "Splash");
}

bool Shows(e2e::GameDriver& game, const std::string& text) {
    // The message's long words are broken over lines; the screen's texts are compared without them.
    std::string shown = game.VisibleTexts();
    std::erase(shown, '\n');
    return shown.find(text) != std::string::npos;
}

std::string ShotPath(const char* name) {
    const char* dir = std::getenv("PELLMORA_SHOTS");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

TEST(UnreadSave, AnUnreadableFileIsKeptAndTheSessionGoesOnUnsaved) {
    e2e::GameDriver game(5);
    auto& store = game.Harness().Store();
    store.PutUnreadable(SaveName, "Permission denied");
    BootToTheDialog(game);
    EXPECT_TRUE(Shows(game, "Saved Game")) << game.VisibleTexts();
    EXPECT_TRUE(Shows(game, "Your saved game could not be read: Permission denied.")) << game.VisibleTexts();
    EXPECT_TRUE(Shows(game, "The file is kept as it is, at:save.json")) << game.VisibleTexts();
    EXPECT_TRUE(Shows(game, "will NOT be saved")) << game.VisibleTexts();
    EXPECT_TRUE(game.IsTappable("SaveReadDialog/Panel/GoOnButton"));
    EXPECT_TRUE(game.IsTappable("SaveReadDialog/Panel/QuitButton"));
    EXPECT_TRUE(game.Screenshot(ShotPath("save-unreadable-dialog.png")));
    // A tap beside the panel chooses nothing.
    game.TapAt({20, 20});
    game.RunSeconds(0.5);
    EXPECT_TRUE(DialogOpen(game));

    ASSERT_TRUE(game.Tap("SaveReadDialog/Panel/GoOnButton")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return Shows(game, "This session will not be saved"); }, 3)) << game.VisibleTexts();
    // A new game, as a first launch: the opening movie, and nothing reaches storage.
    ASSERT_TRUE(game.WaitForScene("OpeningMovie", 15)) << game.LastProblem();
    game.RunSeconds(5);
    engine::Application::RunQuit();
    EXPECT_EQ(store.WriteCount(SaveName), 0);
    EXPECT_EQ(store.Read(SaveName).error, "Permission denied") << "the player's file was touched";
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST(UnreadSave, ADamagedFileIsKeptAsideAndANewGameIsSaved) {
    e2e::GameDriver game(5);
    auto& store = game.Harness().Store();
    store.Put(SaveName, Garbage);
    BootToTheDialog(game);
    std::string aside;
    for (const auto& name : store.List())
        if (name.rfind("save.json.corrupt-", 0) == 0) aside = name;
    ASSERT_FALSE(aside.empty()) << "the damaged file was not kept aside";
    EXPECT_EQ(store.Read(aside).bytes, Garbage);
    EXPECT_TRUE(Shows(game, "Your saved game could not be read")) << game.VisibleTexts();
    EXPECT_TRUE(Shows(game, "A new game starts and is saved as usual. The old file is kept at:" + aside))
        << game.VisibleTexts();
    EXPECT_TRUE(game.Screenshot(ShotPath("save-damaged-dialog.png")));

    ASSERT_TRUE(game.Tap("SaveReadDialog/Panel/GoOnButton")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return Shows(game, "A new game has started"); }, 3)) << game.VisibleTexts();
    ASSERT_TRUE(game.WaitForScene("OpeningMovie", 15)) << game.LastProblem();
    // The new game is stored; the old file stays where the dialog said.
    EXPECT_GT(store.WriteCount(SaveName), 0);
    EXPECT_NE(store.Read(SaveName).bytes.find("InstallVersion"), std::string::npos);
    EXPECT_EQ(store.Read(aside).bytes, Garbage);
}

TEST(UnreadSave, QuittingAtTheDialogQuitsAndTouchesNothing) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "unreadable");
        e2e::GameDriver game(5);
        auto& store = game.Harness().Store();
        if (damaged) store.Put(SaveName, Garbage);
        else store.PutUnreadable(SaveName, "Permission denied");
        BootToTheDialog(game);
        const int writes = store.WriteCount(SaveName);
        ASSERT_TRUE(game.Tap("SaveReadDialog/Panel/QuitButton")) << game.LastProblem();
        game.Step(2);
        EXPECT_TRUE(engine::Application::QuitRequested());
        game.RunSeconds(6);
        EXPECT_EQ(game.ActiveSceneName(), "Splash") << "the game went on after the player quit";
        engine::Application::RunQuit();
        if (!damaged) {
            EXPECT_EQ(store.WriteCount(SaveName), writes);
            EXPECT_EQ(store.Read(SaveName).error, "Permission denied");
        }
    }
}

TEST(UnreadSave, TheBackKeyGoesOn) {
    e2e::GameDriver game(5);
    game.Harness().Store().Put(SaveName, Garbage);
    BootToTheDialog(game);
    game.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(game.WaitForScene("OpeningMovie", 15)) << game.LastProblem();
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST(UnreadSave, ASaveReadWellShowsNoDialog) {
    e2e::GameDriver game(5);
    game.Boot();
    ASSERT_TRUE(game.WaitForScene("OpeningMovie", 15)) << game.LastProblem();
    EXPECT_EQ(game.Find("SaveReadDialog"), nullptr);
}

}  // namespace
