// A returning player with achievements met and three hours away claims a quest row and a chest
// in the Quests dialog, looks through its tabs, closes it, and collects the idle rewards, all
// by tapping the screen; the header and the saved game then agree with the tables' rewards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/anim/Animation.h"
#include "engine/time/Clocks.h"
#include "engine/ui/EventSystem.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/PlayerLvUtility.h"
#include "world/dialogs/AchievementDialogList.h"
#include "world/dialogs/AchievementRewardDialog.h"
#include "world/dialogs/DialogBase.h"

namespace {

namespace SaveData = Pellmora::SaveData;
namespace Offline = Pellmora::OfflineEarningUtility;
using Pellmora::UserResourceType;

int32_t Held(UserResourceType t) { return SaveData::GetUserResource(t); }

// Where PELLMORA_E2E_SHOTS names a folder, the screens are kept there to look at.
void Shot(e2e::GameDriver& game, const std::string& name) {
    if (const char* dir = std::getenv("PELLMORA_E2E_SHOTS")) {
        EXPECT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png"));
    }
}

bool Opened(const e2e::GameDriver& game, const char* dialog) {
    auto* d = game.FindComponent<Pellmora::World::DialogBase>(dialog);
    return d && d->IsOpened();
}

// A player holding that many daily achievement items opens the Quests on its daily page.
void OpenDailyQuests(e2e::GameDriver& game, int32_t dailyItems) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The HUD comes up from below the screen once the defenders' places are confirmed.
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, dailyItems);
    game.RunSeconds(1.5);
    ASSERT_TRUE(game.TapWhenReady("AchievementButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return Opened(game, "AchievementDialog"); }, 5));
    ASSERT_TRUE(game.TapWhenReady("DailyTab", 3)) << game.LastProblem();
}

TEST(QuestsAndIdleRewards, ClaimARowAChestAndTheIdleRewardsByTouch) {
    e2e::GameDriver game(21);
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The save: ten stages cleared, a few daily items, the idle rewards collected just now;
    // then the game is closed for three hours.
    Pellmora::AchievementUtility::AddCount(Pellmora::AchievementType::StageClear, 10);
    SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 12);
    SaveData::SetOfflineEarningStartDate(engine::clock::UtcNow());
    game.Harness().Utc().Advance(engine::TimeSpan(3, 0, 0));
    game.Relaunch("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    // The HUD comes up from below the screen once the defenders' places are confirmed; a tap
    // waits until it stands still.
    ASSERT_TRUE(game.TapWhenReady("RelocationMode/OkButton", 10)) << game.LastProblem();
    game.RunSeconds(1.5);

    // Quests opens on the daily page, whose rows can be claimed.
    ASSERT_TRUE(game.TapWhenReady("AchievementButton", 10)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("DailyPage/ScrollView/Content/AchievementRow/ClaimButton"); }, 3))
        << game.VisibleTexts();
    Shot(game, "quests_daily");
    engine::Object* claim = game.Find("DailyPage/ScrollView/Content/AchievementRow/ClaimButton");
    auto* row = claim->Parent()->GetComponent<Pellmora::World::AchievementDialogCell>();
    auto record = Pellmora::MasterManager::Instance().AchievementMaster()->GetDataById(row->Id());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->reward.id, static_cast<uint64_t>(UserResourceType::DailyAchievementItem));
    const int32_t items = Held(UserResourceType::DailyAchievementItem);
    ASSERT_TRUE(game.Tap("DailyPage/ScrollView/Content/AchievementRow/ClaimButton")) << game.LastProblem();
    EXPECT_EQ(Held(UserResourceType::DailyAchievementItem), items + record->reward.param);
    EXPECT_TRUE(Pellmora::AchievementUtility::IsCompleted(row->Id()));

    // The items fly to the gauge; the first chest then wobbles and opens on a tap.
    const uint64_t chestId = 1000011;
    auto chest = Pellmora::MasterManager::Instance().AchievementRewardMaster()->GetDataById(chestId);
    ASSERT_NE(chest, nullptr);
    ASSERT_LE(chest->itemCount, Held(UserResourceType::DailyAchievementItem));
    auto wobbling = [&] {
        auto* anim = game.FindComponent<engine::Animation>("DailyPage/Gauge/ChestBox0/RewardChest");
        return anim && anim->IsPlaying();
    };
    ASSERT_TRUE(game.RunUntil(wobbling, 5)) << "the first daily chest never woke";
    const int32_t coins = Held(UserResourceType::Coin), charaExp = Held(UserResourceType::CharacterExp);
    ASSERT_TRUE(game.Tap("DailyPage/Gauge/ChestBox0/RewardChest")) << game.LastProblem();
    int32_t chestCoins = 0, chestCharaExp = 0;
    for (const auto& reward : chest->rewards) {
        const int32_t amount = Pellmora::AchievementRewardUtility::GetAchievementRewardAmount(reward.id, reward.param);
        if (reward.id == 1) chestCoins += amount;
        if (reward.id == 6) chestCharaExp += amount;
    }
    ASSERT_GT(chestCoins, 0);
    EXPECT_EQ(Held(UserResourceType::Coin), coins + chestCoins);
    EXPECT_EQ(Held(UserResourceType::CharacterExp), charaExp + chestCharaExp);
    EXPECT_TRUE(Pellmora::AchievementRewardUtility::IsCompleted(chestId));

    // What the chest held shows over the quests; once open, a tap anywhere sends it to the header.
    ASSERT_TRUE(game.RunUntil([&] {
        auto* d = game.FindComponent<Pellmora::World::DialogBase>("AchievementRewardDialog");
        return d && d->IsOpened();
    }, 3));
    Shot(game, "chest_reward");
    ASSERT_TRUE(game.Tap("AchievementRewardDialog/BgScreen")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("AchievementRewardDialog"); }, 2));

    // Through the tabs, then closed.
    ASSERT_TRUE(game.TapWhenReady("WeeklyTab", 2)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("WeeklyPage") && !game.Find("DailyPage"); }, 1));
    Shot(game, "quests_weekly");
    ASSERT_TRUE(game.Tap("MainTab")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("MainPage") && !game.Find("WeeklyPage"); }, 1));
    EXPECT_NE(game.VisibleTexts().find("Win 10 boss battles"), std::string::npos) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("AchievementDialog/Panel/CloseButton")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("AchievementDialog"); }, 2));

    // The idle chest on the HUD opens the earnings of the three hours.
    std::string box;
    for (const char* b : {"ChestButton/Box0/Button", "ChestButton/Box1/Button", "ChestButton/Box2/Button"})
        if (game.Find(b)) box = b;
    ASSERT_FALSE(box.empty()) << game.VisibleTexts();
    ASSERT_TRUE(game.TapWhenReady(box, 2)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("OfflineEarningDialog/Panel/ClaimButton"); }, 3));
    EXPECT_EQ(game.TextOf("OfflineEarningDialog/Panel/OfflineTime").substr(0, 5), "03:00");
    Shot(game, "idle_rewards");
    const int32_t minutes = Offline::GetOfflineMinutes();
    ASSERT_EQ(minutes, 180);
    const int32_t level = SaveData::PlayerLevel();
    const int32_t coinsBefore = Held(UserResourceType::Coin), charaBefore = Held(UserResourceType::CharacterExp),
                  equipExpBefore = Held(UserResourceType::EquipExp);
    const int32_t offlineCoins = Offline::GetCoin(), offlineChara = Offline::GetCharacterExp(),
                  offlineEquipExp = Offline::GetEquipExp();
    const size_t drawn = SaveData::OfflineEarningEquipList().size();
    const size_t equipsBefore = SaveData::Team::PossessionEquips().GetReadOnlyList().size();
    ASSERT_TRUE(game.Tap("OfflineEarningDialog/Panel/ClaimButton")) << game.LastProblem();

    // Levels the experience reached pay their own rewards besides.
    int32_t levelCoins = 0, levelChara = 0, levelEquipExp = 0;
    for (const auto& reward : Pellmora::PlayerLvUtility::GetRewardsOfLevels(level, SaveData::PlayerLevel())) {
        if (reward.id == 1) levelCoins += reward.param;
        if (reward.id == 6) levelChara += reward.param;
        if (reward.id == 5) levelEquipExp += reward.param;
    }
    EXPECT_EQ(Held(UserResourceType::Coin), coinsBefore + offlineCoins + levelCoins);
    EXPECT_EQ(Held(UserResourceType::CharacterExp), charaBefore + offlineChara + levelChara);
    EXPECT_EQ(Held(UserResourceType::EquipExp), equipExpBefore + offlineEquipExp + levelEquipExp);
    EXPECT_EQ(SaveData::Team::PossessionEquips().GetReadOnlyList().size(), equipsBefore + drawn);
    EXPECT_FALSE(Offline::HasOfflineEarning());

    // A level reached shows its level-up once the experience has flown to the header.
    if (SaveData::PlayerLevel() > level) {
        ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("PlayerLevelUpDialog/Panel/OkButton"); }, 5))
            << game.VisibleTexts();
        ASSERT_TRUE(game.Tap("PlayerLevelUpDialog/Panel/OkButton")) << game.LastProblem();
    }
    // Every flight has landed: the header shows what the save holds.
    auto headerAgrees = [&] {
        return game.TextOf("Header/Coin/Count") == std::to_string(Held(UserResourceType::Coin)) &&
               game.TextOf("Header/RedGem/Count") == std::to_string(Held(UserResourceType::CharacterExp)) &&
               game.TextOf("Header/PlayerLevel/Badge/Level") == std::to_string(SaveData::PlayerLevel());
    };
    EXPECT_TRUE(game.RunUntil(headerAgrees, 5)) << game.TextOf("Header/Coin/Count") << " coins shown, "
                                                  << Held(UserResourceType::Coin) << " held";
    Shot(game, "world_after");

    // The saved game holds the same after a restart.
    const int32_t coinsNow = Held(UserResourceType::Coin), charaNow = Held(UserResourceType::CharacterExp),
                  itemsNow = Held(UserResourceType::DailyAchievementItem), levelNow = SaveData::PlayerLevel();
    game.Relaunch("World");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();
    EXPECT_EQ(Held(UserResourceType::Coin), coinsNow);
    EXPECT_EQ(Held(UserResourceType::CharacterExp), charaNow);
    EXPECT_EQ(Held(UserResourceType::DailyAchievementItem), itemsNow);
    EXPECT_EQ(SaveData::PlayerLevel(), levelNow);
    EXPECT_TRUE(Pellmora::AchievementUtility::IsCompleted(record->id));
    EXPECT_TRUE(Pellmora::AchievementRewardUtility::IsCompleted(chestId));
}

// The third daily chest holds player experience enough for a level and three rewards: they
// show over the quests and close with a tap on the dialog's hint; the level-up then shows over
// the quests too, where the player can close it at once.
TEST(QuestsAndIdleRewards, AChestsLevelUpShowsOverTheQuests) {
    e2e::GameDriver game(21);
    OpenDailyQuests(game, 80);
    if (HasFatalFailure()) return;
    // A point short of the next level, so the chest's hour of idle experience passes it.
    SaveData::SetUserResource(UserResourceType::PlayerExp, Pellmora::PlayerLvUtility::GetMaxExp() - 1);
    const int32_t level = SaveData::PlayerLevel();
    auto opened = [&](const char* name) { return Opened(game, name); };
    const std::string chest = "DailyPage/Gauge/ChestBox2/RewardChest";
    ASSERT_TRUE(game.RunUntil([&] {
        auto* anim = game.FindComponent<engine::Animation>(chest);
        return anim && anim->IsPlaying();
    }, 5)) << "the third daily chest never woke";
    ASSERT_TRUE(game.Tap(chest)) << game.LastProblem();
    EXPECT_GT(SaveData::PlayerLevel(), level);
    ASSERT_TRUE(game.RunUntil([&] { return opened("AchievementRewardDialog"); }, 3));
    EXPECT_GE(game.FindAll("IconTemplate").size(), 3u) << game.VisibleTexts();
    ASSERT_TRUE(game.RunUntil([&] { return game.TapAtPlaceOf("AchievementRewardDialog/BgScreen", "AchievementRewardDialog/Panel/Hint"); }, 2))
        << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("AchievementRewardDialog"); }, 2));

    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("PlayerLevelUpDialog/Panel/OkButton"); }, 5)) << game.VisibleTexts();
    EXPECT_TRUE(opened("AchievementDialog"));
    ASSERT_TRUE(game.Tap("PlayerLevelUpDialog/Panel/OkButton")) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("PlayerLevelUpDialog"); }, 3));
    EXPECT_TRUE(game.TapWhenReady("AchievementDialog/Panel/CloseButton", 2)) << game.LastProblem();
}

// "Tap to close" holds on the rewards themselves: a tap on either icon of the first two daily
// chests closes their dialog, back to the quests.
TEST(QuestsAndIdleRewards, ATapOnARewardIconClosesTheChestsDialog) {
    e2e::GameDriver game(21);
    OpenDailyQuests(game, 50);
    if (HasFatalFailure()) return;
    auto opened = [&](const char* name) { return Opened(game, name); };
    const struct {
        const char* chest;
        bool lastIcon;
    } cases[] = {{"DailyPage/Gauge/ChestBox0/RewardChest", false}, {"DailyPage/Gauge/ChestBox1/RewardChest", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chest);
        ASSERT_TRUE(game.RunUntil([&] {
            auto* anim = game.FindComponent<engine::Animation>(c.chest);
            return anim && anim->IsPlaying() && game.IsTappable(c.chest);
        }, 5)) << "the chest never woke";
        ASSERT_TRUE(game.Tap(c.chest)) << game.LastProblem();
        ASSERT_TRUE(game.RunUntil([&] { return opened("AchievementRewardDialog"); }, 3));
        auto* dialog = game.FindComponent<Pellmora::World::AchievementRewardDialog>("AchievementRewardDialog");
        ASSERT_EQ(dialog->Icons().size(), 2u);
        const Pellmora::CommonIcon* icon = (c.lastIcon ? dialog->Icons().back() : dialog->Icons().front()).Get();
        ASSERT_TRUE(icon && icon->GetObject().ActiveInHierarchy());
        engine::ui::UpdateLayout();
        game.TapAt(engine::ui::ScreenCenterOf(icon->GetObject()));
        ASSERT_TRUE(game.RunUntil([&] { return !game.Find("AchievementRewardDialog"); }, 2)) << "the tap on the icon closed nothing";
        EXPECT_TRUE(opened("AchievementDialog"));
    }
}

}  // namespace
