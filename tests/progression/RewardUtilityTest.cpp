// Emeralds, player experience and levels, stamina, unit grants and the quest position.
#include <limits>

#include "ProgressionFixture.h"
#include "progression/QuestUtility.h"
#include "progression/RewardUtility.h"
#include "progression/StaminaUtility.h"

namespace progressiontest {
namespace {

using namespace Pellmora;

// ---- emeralds

struct ConsumeCase {
    const char* name;
    // Both balances before the call, and the amount asked for.
    int32_t paid, free, n;
    // What Consume should return, which also decides whether the counters move.
    bool spent;
    int32_t paidAfter, freeAfter;
};

TEST_F(ProgressionTest, EmeraldConsumeSpendsPaidFirstAndCountsWhatWasSpent) {
    // In the first case 300 takes all 100 paid and then 200 of the 500 free, leaving 300. In
    // "short" the total is 250, so the call is refused as a whole and neither balance is touched.
    // Zero and negative amounts count as not spent.
    const ConsumeCase cases[] = {
        {"paid short, free covers", 100, 500, 300, true, 0, 300},
        {"paid covers", 400, 100, 300, true, 100, 100},
        {"exact total", 100, 200, 300, true, 0, 0},
        {"short", 100, 150, 300, false, 100, 150},
        {"zero", 100, 150, 0, false, 100, 150},
        {"negative", 100, 150, -50, false, 100, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, so both balances and all three counter sets start afresh each
        // time.
        SaveData::SetUserResource(UserResourceType::PaidEmerald, c.paid);
        SaveData::SetUserResource(UserResourceType::FreeEmerald, c.free);
        SaveData::SetMainAchievementCounter({});
        SaveData::SetWeeklyAchievementCounter({});
        SaveData::SetDailyAchievementCounter({});
        // Uses up any write the preparation asked for, so the EndFrame at the end answers for
        // Consume alone.
        EndFrame();

        EXPECT_EQ(EmeraldUtility::Consume(c.n), c.spent);
        EXPECT_EQ(EmeraldUtility::PaidEmerald(), c.paidAfter);
        EXPECT_EQ(EmeraldUtility::FreeEmerald(), c.freeAfter);
        // A refused spend must leave the counters at 0 in all three categories.
        const int32_t counted = c.spent ? c.n : 0;
        for (auto cat : {AchievementCategory::Main, AchievementCategory::Weekly, AchievementCategory::Daily})
            EXPECT_EQ(AchievementUtility::GetCount(cat, AchievementType::EmeraldConsume), counted);
        EXPECT_EQ(EndFrame(), c.spent) << "a spend asks for the frame's write through the counters";
    }
}

TEST_F(ProgressionTest, EmeraldTotalSaturatesInsteadOfWrapping) {
    // Paid plus free is 10 more than an int32_t holds, so a plain sum would overflow.
    SaveData::SetUserResource(UserResourceType::PaidEmerald, std::numeric_limits<int32_t>::max());
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 10);
    EXPECT_EQ(EmeraldUtility::Emerald(), std::numeric_limits<int32_t>::max());
    // The paid balance covers this amount exactly, so the free 10 stay untouched.
    EXPECT_TRUE(EmeraldUtility::Consume(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(EmeraldUtility::PaidEmerald(), 0);
    EXPECT_EQ(EmeraldUtility::FreeEmerald(), 10);
}

// ---- player experience

// Five levels: 100 coins each for leaving 1 and 2, a minion each for leaving 3 and 4.
Json FiveLevels() {
    // A row's exp is the need for leaving its level, so going from 1 to 5 takes 10 + 20 + 30 + 40
    // = 100. The top row has a reward too, but no case expects it paid, as level 5 is not left.
    return Json::array({
        {{"lv", 1}, {"exp", 10}, {"reward", Reward(1, 100)}},
        {{"lv", 2}, {"exp", 20}, {"reward", Reward(1, 100)}},
        {{"lv", 3}, {"exp", 30}, {"reward", Reward(200001, 1)}},
        {{"lv", 4}, {"exp", 40}, {"reward", Reward(200001, 1)}},
        {{"lv", 5}, {"exp", 50}, {"reward", Reward(2, 7)}},
    });
}

struct ExpCase {
    const char* name;
    int32_t level, exp, gain;
    int32_t levelAfter, expAfter;
    // The levels reached, in order, one "player_lvup" event for each.
    std::vector<int32_t> lvUps;
    int32_t coinsGained;
    size_t minionsGained;
};

TEST_F(ProgressionTest, AddExpRisesThroughLevelsAndGrantsEachLeftLevelOnce) {
    PlayerLevels(FiveLevels());
    // In "two levels", 35 less 10 and 20 leaves 5 at level 3, and two rewards of 100 coins. In "to
    // the top", 75 less 30 and 40 leaves 5 at level 5. At the top, experience stops at the row's
    // need of 50. In the last case the saved 5 plus the gain no longer fits an int32_t, yet each
    // level is still paid once. A level without a row stays as saved, with its experience set to
    // 0.
    const ExpCase cases[] = {
        {"within a level", 1, 0, 5, 1, 5, {}, 0, 0},
        {"exactly the need", 1, 0, 10, 2, 0, {2}, 100, 0},
        {"two levels", 1, 0, 35, 3, 5, {2, 3}, 200, 0},
        {"to the top", 3, 0, 75, 5, 5, {4, 5}, 0, 2},
        {"at the top the bar stays full", 5, 10, 1000, 5, 50, {}, 0, 0},
        {"saved level past the table", 9, 3, 10, 9, 0, {}, 0, 0},
        {"zero", 2, 4, 0, 2, 4, {}, 0, 0},
        {"negative never lowers experience", 2, 4, -100, 2, 4, {}, 0, 0},
        {"largest grant", 1, 5, std::numeric_limits<int32_t>::max(), 5, 50, {2, 3, 4, 5}, 200, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Level, experience and coins are set anew for each case, since they all run on one save.
        SaveData::SetPlayerLevel(c.level);
        SaveData::SetUserResource(UserResourceType::PlayerExp, c.exp);
        SaveData::SetUserResource(UserResourceType::Coin, 0);
        ClearCalls();
        // Minions pile up from case to case, so the count before the call is taken off afterwards.
        const size_t minions = SaveData::Team::PossessionMinionList().size();
        EndFrame();

        PlayerLvUtility::AddExp(c.gain);

        EXPECT_EQ(SaveData::PlayerLevel(), c.levelAfter);
        EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PlayerExp), c.expAfter);
        EXPECT_EQ(PlayerLvUps(), c.lvUps);
        EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), c.coinsGained);
        EXPECT_EQ(SaveData::Team::PossessionMinionList().size() - minions, c.minionsGained);
        // Even a gain at the top or past the table asks for the write; zero and negative amounts
        // do not.
        EXPECT_EQ(EndFrame(), c.gain > 0) << "a gain asks for the frame's write";
    }
}

TEST_F(ProgressionTest, AddExpStoresLevelAndRemainderInStorage) {
    PlayerLevels(FiveLevels());
    // A fresh save begins at level 1 with no experience: 35 less 10 and 20 leaves 5 at level 3.
    PlayerLvUtility::AddExp(35);
    EXPECT_TRUE(EndFrame());
    // Without this the checks below would read the cached save and prove nothing about storage.
    Restart();
    EXPECT_EQ(SaveData::PlayerLevel(), 3);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PlayerExp), 5);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 200);
}

TEST_F(ProgressionTest, ExperienceFromALevelRewardAddsToTheRemainder) {
    PlayerLevels(Json::array({
        {{"lv", 1}, {"exp", 10}, {"reward", Reward(4, 7)}},
        {{"lv", 2}, {"exp", 20}, {"reward", Reward(1, 1)}},
        {{"lv", 3}, {"exp", 30}, {"reward", Reward(1, 1)}},
    }));
    // Leaving level 1 costs 10 and leaves 2, and its reward, id 4, is itself experience. If the
    // remainder were stored over the reward, or the reward over the remainder, one of them would
    // be lost. The sum of 9 is below level 2's need of 20, so the rise ends there.
    PlayerLvUtility::AddExp(12);
    EXPECT_EQ(SaveData::PlayerLevel(), 2);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PlayerExp), 9) << "2 left over plus the reward's 7";
}

TEST_F(ProgressionTest, LevelUpRewardsMergeResourcesAndKeepUnitsApart) {
    PlayerLevels(FiveLevels());
    // The rewards are worked out from the previous and the current level alone; no experience is
    // added here. Going from 1 to 5 leaves levels 1 to 4.
    PlayerLvUtility::SetPrevLevel(1);
    SaveData::SetPlayerLevel(5);
    const auto rewards = PlayerLvUtility::GetLevelUpRewards();
    // The two coin rewards merge into one of 200, while the two minions stay separate entries, as
    // each is a unit of its own.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].id, 1u);
    EXPECT_EQ(rewards[0].param, 200);
    EXPECT_EQ(rewards[1].id, 200001u);
    EXPECT_EQ(rewards[2].id, 200001u);
    // Merging has to add up in a copy; adding into the row would raise the reward for every later
    // reader.
    EXPECT_EQ(MasterManager::Instance().PlayerLvMaster()->GetData(1)->reward.param, 100) << "the table is unchanged";
    EXPECT_TRUE(PlayerLvUtility::HasLevelUp());
}

TEST_F(ProgressionTest, LevelRewardsAreNotPaidAgainBeforeTheDialogShowsThem) {
    PlayerLevels(FiveLevels());
    PlayerLvUtility::ResetPrevLevel();
    PlayerLvUtility::AddExp(10);
    ASSERT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 100);
    // The previous level is still 1 while the player is at 2, so paying by that gap would hand out
    // the 100 coins a second time. Payment goes by the levels this call leaves, and here it leaves
    // none.
    PlayerLvUtility::AddExp(1);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 100);
    EXPECT_EQ(PlayerLvUtility::PrevLevel(), 1) << "the level-up dialog still shows every level gained";
}

TEST_F(ProgressionTest, ExpRateAndNeedFollowTheCurrentRow) {
    PlayerLevels(FiveLevels());
    SaveData::SetPlayerLevel(2);
    SaveData::SetUserResource(UserResourceType::PlayerExp, 5);
    EXPECT_EQ(PlayerLvUtility::GetMaxExp(), 20);
    // 5 of the 20 needed at level 2.
    EXPECT_FLOAT_EQ(PlayerLvUtility::GetExpRate(), 0.25f);
    // Level 8 has no row, so the need reads 0. The rate must then be 0 too, not a division by
    // zero, and the level counts as the highest.
    SaveData::SetPlayerLevel(8);
    EXPECT_EQ(PlayerLvUtility::GetMaxExp(), 0);
    EXPECT_EQ(PlayerLvUtility::GetExpRate(), 0.0f);
    EXPECT_TRUE(PlayerLvUtility::IsLevelMax());
}

// ---- grants

TEST_F(ProgressionTest, GrantsDispatchOnTheIdsKind) {
    // For a unit the param is its rank, not a number of copies: 3 gives one minion of rank 3.
    auto minion = RewardUtility::Add(200005, 3);
    ASSERT_NE(minion, nullptr);
    EXPECT_EQ(minion->lv, 1);
    EXPECT_EQ(minion->rank, 3);
    EXPECT_EQ(minion->ownId.size(), 36u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    // A grant reports the unit's first level through the same event as a level-up.
    EXPECT_EQ(KpiTexts("minion_lvup"), (std::vector<std::string>{"lv=1;id=200005"}));

    auto equip = RewardUtility::Add(310002, 2);
    ASSERT_NE(equip, nullptr);
    EXPECT_NE(equip->ownId, minion->ownId);
    EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 1u);
    EXPECT_EQ(KpiTexts("equip_lvup"), (std::vector<std::string>{"lv=1;id=310002"}));

    // None of these ids makes a unit: the result is null, and the list sizes checked at the end
    // stay at 1.
    for (uint64_t id : {0ull, 100001ull, 500001ull, 700001ull, 999ull}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RewardUtility::Add(id, 5), nullptr);
    }
    // The direct calls check the kind as well, so an equipment id cannot get into the minion list,
    // nor a minion id into the equipment list.
    EXPECT_EQ(RewardUtility::AddMinion(310002, 1), nullptr);
    EXPECT_EQ(RewardUtility::AddEquip(200001, 1), nullptr);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 1u);
}

TEST_F(ProgressionTest, ResourceGrantsLogAndIgnoreNothingAmounts) {
    // Has to exist before the grants, whose log lines are looked for below.
    engine::log::Capture log;
    RewardUtility::Add(UserResourceType::Coin, 40);
    RewardUtility::Add(RewardData{1, 2});
    // Zero and negative amounts are skipped, not subtracted, so coins come to 40 + 2 + 3 = 45. Id
    // 6 goes to character experience.
    RewardUtility::Add(std::vector<RewardData>{{1, 3}, {1, 0}, {1, -10}, {6, 5}});
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 45);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 5);
    EXPECT_TRUE(log.Contains("RewardUtility Add type:Coin amount:40"));
    EXPECT_TRUE(log.Contains("RewardUtility Add reward id: Coin, param: 2"));
    // A unit's grant names its id, where the reward's own text leaves it blank.
    RewardUtility::Add(RewardData{200001, 2});
    EXPECT_TRUE(log.Contains("RewardUtility Add reward id: 200001, param: 2"));

    // One below the limit, so adding 50 must stop at the maximum instead of wrapping to a negative
    // balance.
    SaveData::SetUserResource(UserResourceType::Coin, std::numeric_limits<int32_t>::max() - 1);
    RewardUtility::Add(UserResourceType::Coin, 50);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), std::numeric_limits<int32_t>::max());
}

// ---- stamina

TEST_F(ProgressionTest, StaminaReadsFromTheFullDate) {
    struct Case {
        const char* name;
        // Distance of the saved full date from now; negative when it has passed.
        TimeSpan untilFull;
        // Points held above the bar of 30, stored apart from the date.
        int32_t plus;
        int32_t stamina;
        TimeSpan nextRecovery;
    };
    // Each started 10 minutes up to the full date is one point missing from 30. At 25 minutes 3
    // are missing, which gives 27, and the next comes in 5 minutes. At 10 minutes and 1 second 2
    // are missing, which gives 28, with the next due in 1 second. A date a year ahead stops at 0
    // and does not go negative.
    const Case cases[] = {
        {"full date passed", TimeSpan(0, -5, 0), 0, 30, TimeSpan::Zero()},
        {"full date now, with extra", TimeSpan::Zero(), 4, 34, TimeSpan::Zero()},
        {"a few seconds ahead", TimeSpan(0, 0, 30), 0, 29, TimeSpan(0, 0, 30)},
        {"25 minutes ahead", TimeSpan(0, 25, 0), 0, 27, TimeSpan(0, 5, 0)},
        {"exactly 10 minutes ahead", TimeSpan(0, 10, 0), 0, 29, TimeSpan(0, 10, 0)},
        {"just over 10 minutes ahead", TimeSpan(0, 10, 1), 0, 28, TimeSpan(0, 0, 1)},
        {"clock set back a year", TimeSpan(365, 0, 0, 0), 0, 0, TimeSpan(0, 10, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::SetStaminaFullDate(Now() + c.untilFull);
        SaveData::SetStaminaPlus(c.plus);
        EXPECT_EQ(StaminaUtility::Stamina(), c.stamina);
        EXPECT_EQ(StaminaUtility::NextRecoveryTime(), c.nextRecovery);
        // Stamina above 30 counts as full too.
        EXPECT_EQ(StaminaUtility::IsFull(), c.stamina >= 30);
    }
}

TEST_F(ProgressionTest, StaminaWritesMoveTheFullDate) {
    SaveData::SetStaminaFullDate(Now());
    SaveData::SetStaminaPlus(4);
    // One point below the bar puts the full date 10 minutes on, and the extra 4 must go, or they
    // would come back once the bar filled.
    StaminaUtility::SetStamina(29);
    EXPECT_EQ(SaveData::StaminaFullDate(), Now() + TimeSpan(0, 10, 0));
    EXPECT_EQ(SaveData::StaminaPlus(), 0);

    // Above the bar the date is now and the surplus of 3 is kept as extra.
    StaminaUtility::SetStamina(33);
    EXPECT_EQ(SaveData::StaminaFullDate(), Now());
    EXPECT_EQ(SaveData::StaminaPlus(), 3);

    // Taken as 0: 30 missing points at 10 minutes each make 5 hours.
    StaminaUtility::SetStamina(-5);
    EXPECT_EQ(StaminaUtility::Stamina(), 0);
    EXPECT_EQ(SaveData::StaminaFullDate(), Now() + TimeSpan(5, 0, 0));

    // What was written reads back at once, from above and from below 30.
    for (int32_t v : {29, 0, 1, 15, 30, 45, 12}) {
        SCOPED_TRACE(v);
        // Each value is written over what the one before left, so the extra 15 from 45 must not
        // show up in the 12 that follows.
        StaminaUtility::SetStamina(v);
        EXPECT_EQ(StaminaUtility::Stamina(), v);
    }
}

TEST_F(ProgressionTest, StaminaComesBackOverTimeAndActionsSpendIt) {
    SaveData::SetStaminaFullDate(Now());
    StaminaUtility::SetStamina(20);
    EXPECT_EQ(StaminaUtility::Stamina(), 20);
    // Ten missing points put the full date 100 minutes ahead. With 65 minutes left 7 are still
    // missing, which gives 23, and the next is 5 minutes away.
    clock->Advance(TimeSpan(0, 35, 0));
    EXPECT_EQ(StaminaUtility::Stamina(), 23);
    EXPECT_EQ(StaminaUtility::NextRecoveryTime(), TimeSpan(0, 5, 0));
    // An action costs 2 points.
    EXPECT_TRUE(StaminaUtility::Consume());
    EXPECT_EQ(StaminaUtility::Stamina(), 21);
    // The remaining 85 minutes are well past, and recovery stops at 30.
    clock->Advance(TimeSpan(2, 0, 0));
    EXPECT_EQ(StaminaUtility::Stamina(), 30);

    // One point is less than an action costs, so Consume refuses and leaves it in place.
    StaminaUtility::SetStamina(1);
    EXPECT_FALSE(StaminaUtility::IsActionEnabled());
    EXPECT_FALSE(StaminaUtility::Consume());
    EXPECT_EQ(StaminaUtility::Stamina(), 1);

    // Set back by a day: the game's time stands, and the stamina with it.
    clock->Advance(TimeSpan(-1, 0, 0, 0));
    EXPECT_EQ(StaminaUtility::Stamina(), 1);
    EXPECT_FALSE(StaminaUtility::Consume());
}

// A save of an older game, which read the device clock as it was, written while the clock ran
// 400 days ahead: its full date lies far beyond a whole bar from now.
TEST_F(ProgressionTest, AFullDateFarBeyondAWholeBarComesBackToOne) {
    SaveData::SetStaminaFullDate(Now() + TimeSpan(400, 0, 0, 0) + TimeSpan(4, 40, 0));
    engine::log::Capture logs;
    // Empty, not full: the 400 days did not pass.
    EXPECT_EQ(StaminaUtility::Stamina(), 0);
    // The read itself moved the saved date to a whole bar from now, 30 points at 10 minutes each.
    EXPECT_EQ(SaveData::StaminaFullDate(), Now() + TimeSpan(5, 0, 0));
    // Later reads find the mended date and log nothing, so the count is still 1 at the end.
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1);
    // And it comes back at its pace from now on, instead of after the far date.
    clock->Advance(TimeSpan(0, 25, 0));
    // With 4 hours 35 minutes left, 28 points are missing, so 2 have come back.
    EXPECT_EQ(StaminaUtility::Stamina(), 2);
    EXPECT_EQ(StaminaUtility::NextRecoveryTime(), TimeSpan(0, 5, 0));
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1);
}

// ---- quest position

TEST_F(ProgressionTest, GoNextQuestMovesThroughStagesAndZones) {
    // Two stages in zone 1 and one in zone 2, which makes 2-1 the last position in the table.
    Quests(Json::array({{{"zone", 1}, {"stage", 1}}, {{"zone", 1}, {"stage", 2}}, {{"zone", 2}, {"stage", 1}}}));
    struct Step {
        int32_t zone, stage, stageOver;
        bool allCleared;
        const char* text;
        AchievementType counted;
    };
    // Past the last row zone and stage stand still and stageOver counts on, and the text adds the
    // two: stage 1 with 2 over reads "2-3". Leaving 1-2 changes the zone, so it counts as a zone
    // clear and not as a stage clear.
    const Step steps[] = {
        {1, 2, 0, false, "1-2", AchievementType::StageClear},
        {2, 1, 0, false, "2-1", AchievementType::ZoneClear},
        {2, 1, 1, true, "2-2", AchievementType::StageClear},
        {2, 1, 2, true, "2-3", AchievementType::StageClear},
    };
    int stageClears = 0, zoneClears = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        // Clears any write still asked for, so the EndFrame after the step answers for GoNextQuest
        // alone.
        EndFrame();
        QuestUtility::GoNextQuest();
        EXPECT_EQ(SaveData::QuestZone(), s.zone);
        EXPECT_EQ(SaveData::QuestStage(), s.stage);
        EXPECT_EQ(SaveData::QuestStageOver(), s.stageOver);
        EXPECT_EQ(SaveData::QuestAllCleared(), s.allCleared);
        EXPECT_EQ(QuestUtility::GetPositionText(), s.text);
        EXPECT_EQ(KpiTexts("progress_start").back(), s.text);
        EXPECT_TRUE(EndFrame());
        (s.counted == AchievementType::StageClear ? stageClears : zoneClears)++;
        // The counters are running totals over the steps, so the kind that was not counted is
        // checked to have stayed put as well.
        EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::StageClear), stageClears);
        EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Daily, AchievementType::ZoneClear), zoneClears);
    }
    // Completion names the position just left, so this list runs one step behind the
    // "progress_start" texts.
    EXPECT_EQ(KpiTexts("progress_complete"), (std::vector<std::string>{"1-1", "1-2", "2-1", "2-2"}));
    ASSERT_EQ(SocialCalls().size(), 2u) << "one zone completed";
    // Zone 1 ends with 1-2, the text the social event carries; the steps past the table's end add
    // no further social call.
    EXPECT_EQ(SocialCalls()[1], "progress_complete(progress=\"1-2\")");
    EXPECT_FALSE(RemoteConfigManager::IsManualQuest());
    // With only the quest table loaded, the draw gives an empty list.
    EXPECT_TRUE(QuestUtility::LotQuestRewards(QuestUtility::LotQuestEvent()).empty());
}

}  // namespace
}  // namespace progressiontest
