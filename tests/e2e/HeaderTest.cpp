// The header counters on every screen show the stored amounts once their animations end,
// however the amounts changed while another screen lay over them. With PELLMORA_HEADER_SHOTS
// set to a folder, the world at the end of the run is kept there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameDriver.h"
#include "engine/core/Scene.h"
#include "progression/EmeraldUtility.h"

namespace {

// Every emerald counter on screen, with its scene: "World 300 | Shop 300".
std::string Counters(e2e::GameDriver& game) {
    std::string s;
    for (engine::Object* counter : game.FindAll("Emerald")) {
        engine::Object* count = counter->FindChild("Count");
        if (!count) continue;
        if (!s.empty()) s += " | ";
        s += counter->GetScene()->Name() + " " + game.TextOf(count->Path());
    }
    return s;
}

// What the counters must show once the animations are over: the stored amount, everywhere.
std::string Stored(e2e::GameDriver& game) {
    std::string s;
    const std::string amount = std::to_string(Pellmora::EmeraldUtility::Emerald());
    for (engine::Object* counter : game.FindAll("Emerald")) {
        if (!counter->FindChild("Count")) continue;
        if (!s.empty()) s += " | ";
        s += counter->GetScene()->Name() + " " + amount;
    }
    return s;
}

// Lets the bursts fly and the rolls end (well under the time after which a burst is given up
// for lost, so a counter that waits for that is caught).
void SettleCounters(e2e::GameDriver& game) { game.RunSeconds(2); }

void WatchTheVideo(e2e::GameDriver& game) {
    // The stand-in video counts 5 s down in real time, then pays.
    game.RunSeconds(6);
}

TEST(Header, EveryHeaderShowsTheStoredEmeraldsAfterTheShopSpentAndGaveThem) {
    e2e::GameDriver game(21);
    game.Boot();
    ASSERT_TRUE(game.WaitForScene("PullSword", 30)) << game.LastProblem();
    game.Relaunch();
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The HUD comes up from below the screen once the defenders' places are confirmed.
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    SettleCounters(game);
    const int32_t start = Pellmora::EmeraldUtility::Emerald();
    ASSERT_GE(start, 300) << "the first launch's emeralds";
    EXPECT_EQ(Counters(game), Stored(game));

    // The world's bonus video.
    ASSERT_TRUE(game.TapWhenReady("RvButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.TapWhenReady("Panel/RvButton", 5)) << game.LastProblem();
    WatchTheVideo(game);
    SettleCounters(game);
    ASSERT_GT(Pellmora::EmeraldUtility::Emerald(), start);
    EXPECT_EQ(Counters(game), Stored(game)) << "after the bonus";

    // Over to the shop: one summon, then the free emeralds of its video.
    ASSERT_TRUE(game.TapWhenReady("ShopButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("Shop"); }, 5));
    SettleCounters(game);
    const int32_t beforeSummon = Pellmora::EmeraldUtility::Emerald();
    ASSERT_TRUE(game.TapWhenReady("Minion1Button", 5)) << game.LastProblem();
    game.RunSeconds(2);
    ASSERT_LT(Pellmora::EmeraldUtility::Emerald(), beforeSummon);
    // Through the summon's animation and cards.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.IsTappable("SpecialOfferButton")) return true;
            game.TapAt({270, 300});
            return false;
        },
        30))
        << game.VisibleTexts();
    SettleCounters(game);
    EXPECT_EQ(Counters(game), Stored(game)) << "after the summon";
    const int32_t beforeOffer = Pellmora::EmeraldUtility::Emerald();
    ASSERT_TRUE(game.Tap("SpecialOfferButton")) << game.LastProblem();
    WatchTheVideo(game);
    SettleCounters(game);
    ASSERT_GT(Pellmora::EmeraldUtility::Emerald(), beforeOffer);
    EXPECT_EQ(Counters(game), Stored(game)) << "after the shop's video";

    // Back in the world, and again after a visit to the team screen.
    ASSERT_TRUE(game.TapWhenReady("BackButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("Shop"); }, 5));
    SettleCounters(game);
    EXPECT_EQ(Counters(game), Stored(game)) << "back in the world";
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("TeamUI"); }, 5));
    SettleCounters(game);
    EXPECT_EQ(Counters(game), Stored(game)) << "on the team screen";
    ASSERT_TRUE(game.TapWhenReady("ButtonBack", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5));
    SettleCounters(game);
    EXPECT_EQ(Counters(game), Stored(game)) << "back from the team screen";

    if (const char* dir = std::getenv("PELLMORA_HEADER_SHOTS")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(game.Screenshot((std::filesystem::path(dir) / "world_after_shop.png").string()));
    }
}

}  // namespace
