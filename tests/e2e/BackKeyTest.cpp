// Esc as a player uses it: on the world screen with nothing open it does nothing; in a dialog
// it closes the dialog; in the shop it closes the open dialog first, then leaves the shop; it
// leaves the team screen.
#include <gtest/gtest.h>

#include <string>

#include "GameDriver.h"
#include "data/SaveData.h"
#include "data/UserResourceType.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;

bool Shows(const e2e::GameDriver& game, const std::string& text) {
    return game.VisibleTexts().find(text) != std::string::npos;
}

TEST(BackKey, EscClosesTheTopDialogAndLeavesTheShopAsTheirButtonsDo) {
    e2e::GameDriver game(5);
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The HUD slides in as the battle gets ready; the zone's first wave waits for the places to
    // be confirmed.
    game.RunSeconds(1.5);
    ASSERT_TRUE(game.TapWhenReady("OkButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("OkButton"); }, 3)) << game.VisibleTexts();
    game.RunSeconds(1.5);  // the HUD comes back

    // Nothing open: the world screen stays as it is.
    game.PressKey(engine::KeyCode::Escape);
    game.Step(5);
    EXPECT_EQ(game.ActiveSceneName(), "World");
    EXPECT_TRUE(game.IsTappable("SettingButton")) << game.LastProblem();

    ASSERT_TRUE(game.TapWhenReady("SettingButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("SettingDialog/Panel/OkButton"); }, 3)) << game.VisibleTexts();
    ASSERT_TRUE(Shows(game, "Settings"));
    game.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("SettingDialog"); }, 1)) << game.VisibleTexts();
    EXPECT_FALSE(Shows(game, "Settings"));

    // The shop, without the emeralds for ten chests.
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 0);
    SaveData::SetUserResource(UserResourceType::PaidEmerald, 0);
    ASSERT_TRUE(game.TapWhenReady("ShopButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("Equip10Button"); }, 5)) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("Equip10Button")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return Shows(game, "Not enough emeralds"); }, 2)) << game.VisibleTexts();

    game.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shows(game, "Not enough emeralds"));
    EXPECT_TRUE(game.IsSceneLoaded("Shop"));
    // The dimming fades out before the back button can be tapped again.
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("BackButton"); }, 2)) << game.LastProblem();

    game.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("Shop"); }, 3)) << "the shop stayed";
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("ShopButton"); }, 5)) << game.LastProblem();

    // The team screen, left by the key as by its back button.
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("TeamUI") && game.IsTappable("ButtonBack"); }, 5))
        << game.VisibleTexts();
    game.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5)) << "the team screen stayed";
    EXPECT_TRUE(game.RunUntil([&] { return game.IsTappable("TeamButton"); }, 5)) << game.LastProblem();
}

}  // namespace
