// The world header tells the truth through a stretch of play: ten waves from a fresh install
// (first clears with their level-ups, a defeat tried again for emeralds, one rolled back,
// replays paying every clear's coins), an idle claim and a visit to the team screen, all by
// touch. After each, every counter of the header shows the
// saved amount within the time a gain's flight may take. The ZONE/WAVE panel follows the saved
// position all the while. With PELLMORA_E2E_SHOTS set to a folder, the screens are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "GameDriver.h"
#include "IdleChest.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/time/Clocks.h"
#include "progression/AnimationCounterUI.h"
#include "progression/EmeraldUtility.h"
#include "progression/HeaderSignal.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;
using Presenter = Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;

// A gain is shown once its burst has flown (or been given up for lost) and its roll has run.
constexpr double ShownWithinSeconds = Pellmora::Header::BurstArrivalTimeoutSeconds + Pellmora::Header::AnimationCounterUI::Duration + 0.2;

void Shot(e2e::GameDriver& game, const std::string& name) {
    if (const char* dir = std::getenv("PELLMORA_E2E_SHOTS")) {
        EXPECT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png"));
    }
}

// What the world header shows, and what it must show once the flights are over.
std::string Shown(const e2e::GameDriver& game) {
    return fmt::format("level {} coins {} emeralds {} chara exp {}", game.TextOf("WorldCanvas/Header/PlayerLevel/Badge/Level"),
                       game.TextOf("WorldCanvas/Header/Coin/Count"), game.TextOf("WorldCanvas/Header/Emerald/Count"),
                       game.TextOf("WorldCanvas/Header/RedGem/Count"));
}
std::string Saved() {
    return fmt::format("level {} coins {} emeralds {} chara exp {}", SaveData::PlayerLevel(),
                       SaveData::GetUserResource(UserResourceType::Coin), Pellmora::EmeraldUtility::Emerald(),
                       SaveData::GetUserResource(UserResourceType::CharacterExp));
}
std::string ShownPosition(const e2e::GameDriver& game) {
    return game.TextOf("StagePlate/ZoneText") + "-" + game.TextOf("StagePlate/Stage/StageText");
}
std::string SavedPosition() {
    return std::to_string(SaveData::QuestZone()) + "-" + std::to_string(SaveData::QuestStage());
}

class HeaderTruth : public ::testing::Test {
protected:
    HeaderTruth() : game(31) {}

    Presenter* FindPresenter() { return game.FindComponent<Presenter>("TowerDefensePresenter"); }
    std::string State() {
        Presenter* p = FindPresenter();
        return p && p->IsReady() ? p->CurrentStateName() : std::string();
    }
    // Every counter reaches the saved amount within the flight time, whatever is on screen.
    void ExpectHeaderTrue(const std::string& after) {
        const bool agreed = game.RunUntil([&] { return Shown(game) == Saved(); }, ShownWithinSeconds);
        EXPECT_TRUE(agreed) << "after " << after << ": the header shows " << Shown(game) << ", the save holds " << Saved();
    }
    // Until the next wave runs, its placing confirmed where it waits for one.
    void WaitForWave() {
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (State() == "relocationState" && game.IsTappable("RelocationMode/OkButton")) game.Tap("RelocationMode/OkButton");
                return State() == "playState";
            },
            120))
            << "no wave began; the battle is in " << State() << "; on screen: " << game.VisibleTexts();
    }

    e2e::GameDriver game;
};

TEST_F(HeaderTruth, EveryCounterShowsTheSaveThroughTenWavesADefeatAndAClaim) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    // Two minions of the first chests beside the hero: they win the zone's first waves and
    // lose one a few waves on.
    for (int i = 0; i < 2; ++i) {
        auto minion = std::make_shared<SaveData::LvEntity>("starter" + std::to_string(i), 200001 + i, 1, 1);
        SaveData::Team::AddPossessionMinion(minion);
        SaveData::Team::SetPlaceMinion(3 + i, minion);
    }
    game.Relaunch("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !State().empty(); }, 30));

    bool leveled = false, retried = false, rolledBack = false, replayed = false;
    for (int wave = 1; wave <= 10 || !(leveled && retried && rolledBack && replayed); ++wave) {
        ASSERT_LE(wave, 20) << "twenty waves without a level-up, a retry, a roll-back and a replay";
        WaitForWave();
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(ShownPosition(game), SavedPosition()) << "as wave " << wave << " begins";
        const int levelBefore = SaveData::PlayerLevel();
        const SaveData::Progress at(SaveData::QuestZone(), SaveData::QuestStage());
        const SaveData::Progress rewarded = SaveData::MaxRewardedProgress();
        // A wave played again pays its coins and moves on within the frame it ends in.
        std::string state;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                state = State();
                return state == "completeState" || state == "completeLevelUpState" || state == "defeatState" ||
                       state == "prepareState";
            },
            300))
            << "wave " << wave << " never ended";
        const std::string what = fmt::format("wave {} ({}-{}, {})", wave, at.Zone, at.Wave, state);
        if (state == "defeatState" && !retried) {
            // The first defeat is tried again for emeralds, the second rolled back.
            retried = true;
            ASSERT_TRUE(game.TapWhenReady("TryAgainButton", 20)) << game.LastProblem();
            ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("EmeraldButton"); }, 10)) << game.VisibleTexts();
            Shot(game, "header_try_again");
            const int32_t emeralds = Pellmora::EmeraldUtility::Emerald();
            ASSERT_TRUE(game.Tap("EmeraldButton")) << game.LastProblem();
            EXPECT_LT(Pellmora::EmeraldUtility::Emerald(), emeralds);
            ExpectHeaderTrue(what + " tried again");
            continue;
        }
        if (state == "defeatState") {
            rolledBack = true;
            ASSERT_TRUE(game.TapWhenReady("RollBackButton", 20)) << game.LastProblem();
            ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("LeftButton"); }, 10)) << game.VisibleTexts();
            Shot(game, "header_roll_back");
            ASSERT_TRUE(game.Tap("LeftButton")) << game.LastProblem();
            ExpectHeaderTrue(what + " rolled back");
            continue;
        }
        if (at.Zone < rewarded.Zone || (at.Zone == rewarded.Zone && at.Wave <= rewarded.Wave)) replayed = true;
        if (SaveData::PlayerLevel() > levelBefore) leveled = true;
        if (state == "completeState" && !replayed) {
            game.RunSeconds(0.5);
            Shot(game, "header_stage_clear");
        }
        if (state == "completeLevelUpState") Shot(game, "header_level_up");
        ExpectHeaderTrue(what);
        // The level-up closes with OK; the stage's own dialog goes by itself.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                const std::string s = State();
                if (s == "prepareState" || s == "playState" || s == "relocationState") return !game.Find("PlayerLevelUpDialog");
                if (game.IsTappable("PlayerLevelUpDialog/Panel/OkButton")) game.Tap("PlayerLevelUpDialog/Panel/OkButton");
                return false;
            },
            30))
            << "after " << what << " on screen: " << game.VisibleTexts();
        ExpectHeaderTrue(what + ", its dialogs closed");
    }

    // An hour away pays idle earnings; the claim flies them to the header.
    game.Harness().Utc().Advance(engine::TimeSpan(1, 0, 0));
    ASSERT_TRUE(e2etest::TapIdleChest(game, 10)) << game.LastProblem() << "; on screen: " << game.VisibleTexts();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("OfflineEarningDialog/Panel/ClaimButton"); }, 5));
    const int32_t coins = SaveData::GetUserResource(UserResourceType::Coin);
    ASSERT_TRUE(game.Tap("OfflineEarningDialog/Panel/ClaimButton")) << game.LastProblem();
    EXPECT_GT(SaveData::GetUserResource(UserResourceType::Coin), coins);
    ExpectHeaderTrue("the idle claim");
    Shot(game, "header_after_claim");
    // The levels the claim passed show their dialog; OK closes it.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.IsTappable("PlayerLevelUpDialog/Panel/OkButton")) game.Tap("PlayerLevelUpDialog/Panel/OkButton");
            return !game.Find("OfflineEarningDialog") && !game.Find("PlayerLevelUpDialog");
        },
        10))
        << game.VisibleTexts();
    ExpectHeaderTrue("the idle claim's level-up");

    // Over the team screen and back: both headers show the save.
    ASSERT_TRUE(game.TapWhenReady("TeamButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("TeamUI"); }, 5));
    game.RunSeconds(1);
    EXPECT_EQ(game.TextOf("TeamCanvas/Header/Coin/Count"), std::to_string(SaveData::GetUserResource(UserResourceType::Coin)));
    EXPECT_EQ(game.TextOf("TeamCanvas/Header/PlayerLevel/Badge/Level"), std::to_string(SaveData::PlayerLevel()));
    ASSERT_TRUE(game.TapWhenReady("ButtonBack", 5)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5));
    ExpectHeaderTrue("a visit to the team screen");
}

}  // namespace

// A zone begun after the pull, or any position the game starts at, is what the panel and the
// boss badge show from the first frame, and they move with the battle.
TEST_F(HeaderTruth, TheZoneWavePanelAndTheBossBadgeFollowTheSavedPosition) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    SaveData::SetQuestZone(2);
    SaveData::SetQuestStage(1);
    SaveData::SetMaxRewardedProgress(SaveData::Progress(1, 30));
    game.Relaunch("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !State().empty(); }, 30));
    game.RunSeconds(1);
    Shot(game, "position_2_1");
    EXPECT_EQ(ShownPosition(game), "2-1");
    EXPECT_EQ(game.TextOf("BossBadge/BossLabel"), "2-1");
    WaitForWave();
    game.RunSeconds(2);
    Shot(game, "position_2_1_battle");
    EXPECT_EQ(ShownPosition(game), "2-1");
}
