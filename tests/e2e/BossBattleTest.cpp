// The boss battle played as `pellmora --scene Boss` would: the saved team fights the boss of
// the saved quest position on the shipped tables, and the player taps through the result to
// the world screen. A strong team wins and is paid; a weak one loses and is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "data/LvEntity.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/storage/SaveFile.h"

namespace {

namespace SaveData = Pellmora::SaveData;

// Plays whole boss battles in process, from a save written beforehand to the scene that follows
// the result. Each test creates the driver, has a Team written out as a save, boots straight into
// the Boss scene and waits for a result button it can tap. That order matters, because the boot
// has to find the save already stored. Tests share no progress, since each writes its own position
// and levels. SaveData is global, so checks made right after a battle see live values, and only a
// reset followed by Initialize shows what was stored.
struct Team {
    int32_t zone, stage;
    int32_t heroLv;
    int32_t minionLv;  // 0: no minion placed
};

// The save a player would have: the team, the quest position, a battle at double speed.
void PrepareSave(const Team& t) {
    SaveData::Initialize();
    SaveData::SetQuestZone(t.zone);
    SaveData::SetQuestStage(t.stage);
    SaveData::Team::SetHeroLv(t.heroLv);
    // With minionLv 0 the hero fights alone. Otherwise four minions of the same level take places
    // 0 to 3 in array order, so 200005 stands on place 2.
    if (t.minionLv > 0) {
        const uint64_t minions[] = {200001, 200003, 200005, 200002};
        for (int i = 0; i < 4; ++i) {
            // The index keeps the four keys distinct, from boss-e2e-0 to boss-e2e-3. The same
            // object is then both owned and placed.
            auto m = std::make_shared<SaveData::LvEntity>("boss-e2e-" + std::to_string(i), minions[i], t.minionLv, 3);
            SaveData::Team::AddPossessionMinion(m);
            SaveData::Team::SetPlaceMinion(i, m);
        }
    }
    SaveData::SetIsBossBattleSpeedUp(true);
    // A failed save ends only this helper, not the test that called it.
    ASSERT_TRUE(SaveData::Save());
    // The game reads it back as a new process would.
    SaveData::ResetForTests();
}

nlohmann::json StoredSave(e2e::GameDriver& game) {
    auto read = game.Harness().Store().Read(engine::storage::SaveFile::DefaultFileName);
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing, so the caller must check is_discarded first.
    return nlohmann::json::parse(read.bytes, nullptr, false);
}

TEST(BossBattle, AStrongTeamWinsIsPaidAndLeavesForTheWorld) {
    e2e::GameDriver game(11, 1.f / 30.f);
    PrepareSave({1, 1, 90, 60});
    game.Boot("Boss");
    // Read after the boot, because PrepareSave dropped the values in memory, and before the battle
    // can pay anything.
    const int32_t coins = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    ASSERT_TRUE(game.Find("BossHUD")) << game.VisibleTexts();
    // 120 is the limit, not a fixed wait: the run goes on as soon as the button can be tapped.
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("WinView/Panel/NextButton"); }, 120)) << game.VisibleTexts();
    EXPECT_NE(game.VisibleTexts().find("VICTORY!"), std::string::npos) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("WinView/Panel/NextButton")) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();

    EXPECT_TRUE(game.Harness().Logs().Contains("BossScene: won BossBattleModel, QuestZone: 1, QuestStage: 1; rewards paid"));
    EXPECT_TRUE(game.Harness().Logs().Contains("SceneManager LoadScene sceneID:World"));
    EXPECT_EQ(SaveData::QuestStage(), 2);
    EXPECT_GT(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
    const nlohmann::json saved = StoredSave(game);
    ASSERT_FALSE(saved.is_discarded());
    // This only shows that the key is somewhere in the stored file. Its value is checked below,
    // after a reload.
    EXPECT_NE(saved.dump().find("\"QuestStage\""), std::string::npos);
    SaveData::ResetForTests();
    SaveData::Initialize();
    EXPECT_EQ(SaveData::QuestStage(), 2) << "the win is on storage";
}

TEST(BossBattle, AWeakTeamLosesIsNotPaidAndLeavesForTheWorld) {
    e2e::GameDriver game(12, 1.f / 30.f);
    PrepareSave({5, 30, 1, 0});
    game.Boot("Boss");
    const int32_t coins = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("LoseView/Panel/NextButton"); }, 120)) << game.VisibleTexts();
    EXPECT_NE(game.VisibleTexts().find("DEFEAT"), std::string::npos) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("LoseView/Panel/NextButton")) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();

    EXPECT_TRUE(game.Harness().Logs().Contains("BossScene: lost BossBattleModel, QuestZone: 5, QuestStage: 30"));
    EXPECT_FALSE(game.Harness().Logs().Contains("rewards paid"));
    EXPECT_EQ(SaveData::QuestZone(), 5);
    EXPECT_EQ(SaveData::QuestStage(), 30);
    EXPECT_EQ(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
    // Gives a late write time to reach storage before the reload below looks for one.
    game.RunSeconds(3);
    SaveData::ResetForTests();
    SaveData::Initialize();
    EXPECT_EQ(SaveData::QuestZone(), 5) << "the loss left the stored position alone";
    EXPECT_EQ(SaveData::QuestStage(), 30);
    EXPECT_EQ(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
}

TEST(BossBattle, ALossOffersTheTeamScreenToPowerUp) {
    e2e::GameDriver game(13, 1.f / 30.f);
    PrepareSave({5, 30, 1, 0});
    game.Boot("Boss");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("LoseView/Panel/UpgradeButton"); }, 120)) << game.VisibleTexts();
    EXPECT_NE(game.VisibleTexts().find("Power Up"), std::string::npos) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("LoseView/Panel/UpgradeButton")) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("TeamUI", 10)) << game.LastProblem();
    EXPECT_TRUE(game.Harness().Logs().Contains("SceneManager LoadScene sceneID:TeamUI"));
    // The team screen replaces the battle rather than opening over it.
    EXPECT_FALSE(game.IsSceneLoaded("Boss"));
    // The player gets there directly, without passing through the world.
    EXPECT_FALSE(game.Harness().Logs().Contains("SceneManager LoadScene sceneID:World"));
}

TEST(BossBattle, AStageThatPaysASwordLeadsToThePullSwordScene) {
    e2e::GameDriver game(14, 1.f / 30.f);
    PrepareSave({1, 30, 90, 60});
    game.Boot("Boss");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("WinView/Panel/NextButton"); }, 120)) << game.VisibleTexts();
    EXPECT_FALSE(game.IsTappable("WinView/Panel/NextBattleButton")) << "the sword is pulled first";
    ASSERT_TRUE(game.Tap("WinView/Panel/NextButton")) << game.LastProblem();
    ASSERT_TRUE(game.WaitForScene("PullSword", 10)) << game.LastProblem();
    // The scene can be up before its prompt shows, so the text gets a wait of its own.
    ASSERT_TRUE(game.RunUntil([&] { return game.VisibleTexts().find("pull the sword") != std::string::npos; }, 10))
        << game.VisibleTexts();
    const auto& owned = SaveData::Team::PossessionEquipList();
    // Nothing has been tapped in this scene yet, so the sword is owned before it is pulled. Null
    // entries in the list are skipped.
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const SaveData::LvEntityPtr& e) { return e && e->id == 300002; }));
    EXPECT_EQ(SaveData::QuestZone(), 2) << "the zone's last stage moves on to the next zone";
    // Stage 30 of zone 1 rolls over to stage 1 of zone 2, where the first test's win only went
    // from stage 1 to 2.
    EXPECT_EQ(SaveData::QuestStage(), 1);
}

}  // namespace
