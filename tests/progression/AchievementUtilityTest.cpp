// Achievement counters, targets, claims, chests and the daily and weekly resets.
#include <limits>

#include "ProgressionFixture.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/OfflineEarningUtility.h"

namespace progressiontest {
namespace {

using namespace Pellmora;
using Cat = AchievementCategory;
using Type = AchievementType;

constexpr uint64_t MainEmerald = 900001;   // main, EmeraldConsume, target 10, 50 coins
constexpr uint64_t WeeklyGacha = 900101;   // weekly, MinionGacha, target 10, 5 weekly items
constexpr uint64_t DailyLogIn = 900201;    // daily, LogIn, target 1, 3 daily items
constexpr uint64_t MainBroken = 900301;    // main, target "ten"
constexpr uint64_t MainLevel = 900401;     // main, PlayerLevel, target 3
constexpr uint64_t WeeklyChest = 1000001;  // 5 weekly items: 2 hours of coins and 10 emeralds
constexpr uint64_t DailyChest = 1000002;   // 3 daily items: 4 emeralds

// The numbers expected in the tests come from these rows, so a change to one reaches several
// tests. WeeklyGacha pays just the 5 items that WeeklyChest asks for, and DailyLogIn just the 3
// for DailyChest.
class AchievementTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // param is text in the table, which is what lets MainBroken carry a target that is no
        // number. The enums go in as their integer values.
        auto row = [](uint64_t id, Cat cat, Type type, const char* param, Json reward) {
            return Json{{"id", id}, {"category", static_cast<int>(cat)}, {"type", static_cast<int>(type)},
                        {"param", param}, {"reward", std::move(reward)}};
        };
        // Reward takes a reward id and an amount; ids 1, 2, 7 and 8 pay coins, emeralds, weekly
        // items and daily items.
        Achievements(Json::array({
            row(MainEmerald, Cat::Main, Type::EmeraldConsume, "10", Reward(1, 50)),
            row(WeeklyGacha, Cat::Weekly, Type::MinionGacha, "10", Reward(7, 5)),
            row(DailyLogIn, Cat::Daily, Type::LogIn, "1", Reward(8, 3)),
            row(MainBroken, Cat::Main, Type::BossBattle, "ten", Reward(1, 1)),
            row(MainLevel, Cat::Main, Type::PlayerLevel, "3", Reward(2, 1)),
        }));
        // In a chest, reward id 1 counts hours and not coins: (1, 2) pays 1800 coins, where an
        // achievement's (1, 50) pays 50. Categories 1 and 2 are the weekly and the daily one.
        Chests(Json::array({
            {{"id", WeeklyChest}, {"category", 1}, {"itemCount", 5}, {"rewards", {Reward(1, 2), Reward(2, 10)}}},
            {{"id", DailyChest}, {"category", 2}, {"itemCount", 3}, {"rewards", {Reward(2, 4)}}},
        }));
        // 15 coins a minute.
        OfflineRows(Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 10800}}}));
        // Has to match the zone and stage of the row above, from which the coins of a chest are
        // worked out.
        SaveData::SetBestProgress({1, 1});
    }
};

// ---- counters

TEST_F(AchievementTest, CountsGoToAllThreeMapsAndStoreTheFile) {
    const int writes = Writes();
    AchievementUtility::AddCount(Type::EmeraldConsume, 50);
    AchievementUtility::IncrementCount(Type::EmeraldConsume);
    EXPECT_EQ(Writes(), writes) << "a rule never writes the file itself";
    EXPECT_TRUE(EndFrame()) << "the counts go out with the frame";
    // Brings the counts back from storage, so the 51 below is what was written and not what was
    // still in memory.
    Restart();
    for (auto cat : {Cat::Main, Cat::Weekly, Cat::Daily}) EXPECT_EQ(AchievementUtility::GetCount(cat, Type::EmeraldConsume), 51);
    // The saved map is keyed by the type's name as text, so another spelling would leave counts
    // already saved behind.
    EXPECT_EQ(SaveData::MainAchievementCounter().at("EmeraldConsume"), 51);
    // A type never counted and an undefined category both read as 0 rather than failing.
    EXPECT_EQ(AchievementUtility::GetCount(Cat::Main, Type::MinionMerge), 0);
    EXPECT_EQ(AchievementUtility::GetCount(Cat::Undefined, Type::EmeraldConsume), 0);
}

TEST_F(AchievementTest, AnEntryStaysWithinZeroAndTheLargestCount) {
    const struct {
        // 3 - 5 would be -2 and is held at 0; the largest int32 less 1, plus 10, would overflow
        // and stops at the largest.
        int32_t held, n, after;
    } cases[] = {{3, -5, 0}, {3, 4, 7}, {0, 0, 0}, {std::numeric_limits<int32_t>::max() - 1, 10, std::numeric_limits<int32_t>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        SaveData::CounterMap map{{"LogIn", c.held}};
        EXPECT_EQ(AchievementUtility::GetCount(AchievementUtility::AddCount(map, Type::LogIn, c.n), Type::LogIn), c.after);
    }
    SaveData::CounterMap map;
    AchievementUtility::AddCount(map, static_cast<Type>(42), 2);
    // Reading map itself also shows that AddCount changes the map it is given, not only what it
    // returns.
    EXPECT_EQ(map.at(""), 2) << "a type outside the enum counts under the empty key";
    // An undefined category must not fall back to the main counter.
    AchievementUtility::AddCount(Cat::Undefined, Type::LogIn, 5);
    EXPECT_EQ(AchievementUtility::GetCount(Cat::Main, Type::LogIn), 0);
}

// ---- targets and claims

TEST_F(AchievementTest, MainTargetsGrowWithEachClaim) {
    // A claim does not use up the count: it stays at 35 while the target is 10 * (claims + 1).
    // After three claims the target is 40, so the fourth is refused and the coins stay at 150.
    AchievementUtility::AddCount(Type::EmeraldConsume, 35);
    const struct {
        int32_t target;
        bool claimable;
    } steps[] = {{10, true}, {20, true}, {30, true}, {40, false}};
    int32_t coins = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.target);
        EXPECT_EQ(AchievementUtility::GetProgressMax(MainEmerald), s.target);
        EXPECT_EQ(AchievementUtility::GetProgress(MainEmerald), 35) << "main progress is not capped";
        EXPECT_EQ(AchievementUtility::IsClaimEnabled(MainEmerald), s.claimable);
        EXPECT_EQ(AchievementUtility::Claim(MainEmerald), s.claimable);
        if (s.claimable) coins += 50;
        EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), coins);
    }
    // With a next target still ahead, a main achievement does not count as completed, however
    // often it was claimed here.
    EXPECT_FALSE(AchievementUtility::IsCompleted(MainEmerald));
    // Claims are kept under the type's name, as the counts are, and not under the achievement's
    // id.
    EXPECT_EQ(SaveData::MainAchievementClaimCounter().at("EmeraldConsume"), 3);
}

TEST_F(AchievementTest, PeriodicProgressIsCappedAndClaimedOnce) {
    AchievementUtility::AddCount(Type::MinionGacha, 12);
    EXPECT_EQ(AchievementUtility::GetProgress(WeeklyGacha), 10);
    EXPECT_TRUE(AchievementUtility::IsClaimEnabledAny(Cat::Weekly));
    // Stores the counts first, so that the next EndFrame can be true only because of the claim.
    EXPECT_TRUE(EndFrame());
    EXPECT_TRUE(AchievementUtility::Claim(WeeklyGacha));
    EXPECT_TRUE(EndFrame()) << "the claim goes out with the frame";
    EXPECT_TRUE(AchievementUtility::IsCompleted(WeeklyGacha));
    EXPECT_FALSE(AchievementUtility::Claim(WeeklyGacha)) << "a second tap pays nothing";
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::WeeklyAchievementItem), 5);
    // WeeklyGacha is the only weekly row, so once it is claimed nothing in the category is left to
    // claim.
    EXPECT_FALSE(AchievementUtility::IsClaimEnabledAny(Cat::Weekly));
    Restart();
    EXPECT_TRUE(AchievementUtility::IsCompleted(WeeklyGacha)) << "the claim reached storage";
}

TEST_F(AchievementTest, BrokenOrUnknownAchievementsAreNeverClaimable) {
    // With 100 counted, only the target can stand in the way. "ten" reads as 0, as does an id that
    // is not in the table, and a target of 0 must not pass as reached although 100 is above it.
    AchievementUtility::AddCount(Type::BossBattle, 100);
    for (uint64_t id : {MainBroken, uint64_t{900999}, uint64_t{0}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AchievementUtility::GetProgressMax(id), 0);
        EXPECT_FALSE(AchievementUtility::IsClaimEnabled(id));
        EXPECT_FALSE(AchievementUtility::Claim(id));
    }
    EXPECT_EQ(AchievementUtility::GetProgress(900999), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
}

TEST_F(AchievementTest, LevelAchievementsReadTheLevelItself) {
    // Nothing is counted in this test: the progress is the saved player level.
    SaveData::SetPlayerLevel(4);
    EXPECT_EQ(AchievementUtility::GetProgress(MainLevel), 4);
    EXPECT_TRUE(AchievementUtility::Claim(MainLevel));
    // The target grows as it does for counters: one claim makes it 3 * 2 = 6, and level 4 falls
    // short. The reward, (2, 1), is the one emerald checked below.
    EXPECT_EQ(AchievementUtility::GetProgressMax(MainLevel), 6);
    EXPECT_FALSE(AchievementUtility::IsClaimEnabled(MainLevel));
    EXPECT_EQ(EmeraldUtility::FreeEmerald(), 1);
}

TEST_F(AchievementTest, JumpTargetsFollowTheType) {
    // The loop checks just the pairs listed, so a type added to the enum needs its own entry here.
    const std::pair<Type, AchievementJumpTarget> cases[] = {
        {Type::LogIn, AchievementJumpTarget::None},           {Type::OfflineEarning, AchievementJumpTarget::OfflineEarning},
        {Type::BossBattle, AchievementJumpTarget::BossConfirm}, {Type::HeroUpgrade, AchievementJumpTarget::HeroEnhance},
        {Type::MinionUpgrade, AchievementJumpTarget::MinionEdit}, {Type::EquipUpgrade, AchievementJumpTarget::HeroEnhance},
        {Type::MinionMerge, AchievementJumpTarget::MinionMerge}, {Type::EquipMerge, AchievementJumpTarget::EquipMerge},
        {Type::MinionGacha, AchievementJumpTarget::Shop},     {Type::EquipGacha, AchievementJumpTarget::Shop},
        {Type::SpecialOffer, AchievementJumpTarget::SpecialOffer}, {Type::EmeraldConsume, AchievementJumpTarget::Shop},
        {Type::PlayerLevel, AchievementJumpTarget::None},     {Type::HeroLevel, AchievementJumpTarget::HeroEnhance},
        {Type::ZoneClear, AchievementJumpTarget::BossConfirm}, {Type::StageClear, AchievementJumpTarget::BossConfirm},
    };
    for (auto [type, target] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(AchievementUtility::GetJumpTarget(type), target);
    }
    // The overload for ids goes by the type in the achievement's row, here MinionGacha; an id
    // without a row gives None.
    EXPECT_EQ(AchievementUtility::GetJumpTarget(WeeklyGacha), AchievementJumpTarget::Shop);
    EXPECT_EQ(AchievementUtility::GetJumpTarget(uint64_t{123}), AchievementJumpTarget::None);
}

// ---- chests

TEST_F(AchievementTest, ChestAmountsUseTheIdleRates) {
    const struct {
        uint64_t id;
        // Id 1 turns hours into coins at 15 a minute: 2 * 60 * 15 = 1800, and a huge parameter
        // stops at the int32 maximum instead of overflowing. Ids 2 and 3 pay the parameter as it
        // stands; the other ids listed give 0.
        int32_t param, amount;
    } cases[] = {{1, 2, 1800}, {2, 10, 10}, {3, 7, 7}, {4, 1, 0}, {7, 5, 0}, {200001, 1, 0}, {1, 2147483647, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AchievementRewardUtility::GetAchievementRewardAmount(c.id, c.param), c.amount);
    }
}

TEST_F(AchievementTest, AChestOpensOnceWhenItsItemsAreThere) {
    // One short of the 5 the chest asks for. The refused claim must not pay part of the rewards
    // either, which the coin check shows.
    SaveData::SetUserResource(UserResourceType::WeeklyAchievementItem, 4);
    EXPECT_FALSE(AchievementRewardUtility::IsClaimEnabled(WeeklyChest));
    EXPECT_FALSE(AchievementRewardUtility::Claim(WeeklyChest)) << "short of items";
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);

    SaveData::SetUserResource(UserResourceType::WeeklyAchievementItem, 5);
    EXPECT_TRUE(AchievementRewardUtility::IsClaimEnabledAny(Cat::Weekly));
    EXPECT_TRUE(AchievementRewardUtility::Claim(WeeklyChest));
    EXPECT_FALSE(AchievementRewardUtility::Claim(WeeklyChest)) << "a second tap pays nothing";
    // Both rewards of a single opening; if the second tap had paid as well, this would be 3600 and
    // the emeralds 20.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 1800);
    EXPECT_EQ(EmeraldUtility::FreeEmerald(), 10);
    EXPECT_TRUE(AchievementRewardUtility::IsCompleted(WeeklyChest));
    EXPECT_FALSE(AchievementRewardUtility::IsClaimEnabled(999));
    // Main achievements have no item of their own to collect for chests, so the resource type is
    // 0.
    EXPECT_EQ(static_cast<int>(AchievementRewardUtility::GetAchievementItemResourceType(Cat::Main)), 0);
}

// ---- reset times and resets

TEST_F(AchievementTest, ResetTimesAroundNineOnSundaysAndWeekdays) {
    // 2026-03-01 is a Sunday.
    const struct {
        const char* name;
        // Both times lie strictly after now. At 08:59 on Sunday they are still that same morning;
        // at 09:00 sharp the weekly one has moved on to 8 March and the daily one to 2 March.
        DateTime now, weekly, daily;
    } cases[] = {
        {"Sunday 08:59", DateTime(2026, 3, 1, 8, 59, 0), DateTime(2026, 3, 1, 9, 0, 0), DateTime(2026, 3, 1, 9, 0, 0)},
        {"Sunday 09:00", DateTime(2026, 3, 1, 9, 0, 0), DateTime(2026, 3, 8, 9, 0, 0), DateTime(2026, 3, 2, 9, 0, 0)},
        {"Sunday 23:59", DateTime(2026, 3, 1, 23, 59, 0), DateTime(2026, 3, 8, 9, 0, 0), DateTime(2026, 3, 2, 9, 0, 0)},
        {"Monday 08:59", DateTime(2026, 3, 2, 8, 59, 0), DateTime(2026, 3, 8, 9, 0, 0), DateTime(2026, 3, 2, 9, 0, 0)},
        {"Wednesday 09:00", DateTime(2026, 3, 4, 9, 0, 0), DateTime(2026, 3, 8, 9, 0, 0), DateTime(2026, 3, 5, 9, 0, 0)},
        {"Saturday 23:59", DateTime(2026, 3, 7, 23, 59, 0), DateTime(2026, 3, 8, 9, 0, 0), DateTime(2026, 3, 8, 9, 0, 0)},
        {"month end", DateTime(2026, 3, 31, 10, 0, 0), DateTime(2026, 4, 5, 9, 0, 0), DateTime(2026, 4, 1, 9, 0, 0)},
    };
    // The rows run forward in time. Keep that order when adding one, as the game's time does not
    // follow a clock that is set back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Set(c.now);
        EXPECT_EQ(AchievementUtility::WeeklyUpdateTime(), c.weekly);
        EXPECT_EQ(AchievementUtility::DailyUpdateTime(), c.daily);
    }
}

TEST_F(AchievementTest, ResetsClearTheirPeriodOnceItHasPassed) {
    clock->Set(DateTime(2026, 3, 1, 8, 0, 0));  // Sunday
    // With no reset times saved yet, both count as due. The call saves the next ones, so the
    // second call finds nothing to do.
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed()) << "a new installation resets both";
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed());

    // Claims everything in both periods so that a reset has something to clear. The order counts:
    // the two achievements pay the items that the two chests then need. A failed ASSERT leaves
    // only this lambda, and the test goes on.
    auto fill = [] {
        AchievementUtility::AddCount(Type::MinionGacha, 10);
        AchievementUtility::IncrementCount(Type::LogIn);
        ASSERT_TRUE(AchievementUtility::Claim(WeeklyGacha));
        ASSERT_TRUE(AchievementUtility::Claim(DailyLogIn));
        ASSERT_TRUE(AchievementRewardUtility::Claim(WeeklyChest));
        ASSERT_TRUE(AchievementRewardUtility::Claim(DailyChest));
        // Set to 9 so that a reset to 0 can be told from whatever the chests left behind.
        SaveData::SetUserResource(UserResourceType::WeeklyAchievementItem, 9);
        SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 9);
    };
    fill();

    // 08:59 on Sunday: nothing is due yet.
    clock->Set(DateTime(2026, 3, 1, 8, 59, 0));
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed());

    // 09:00 on Sunday: the week and the day turn over.
    clock->Set(DateTime(2026, 3, 1, 9, 0, 0));
    // Stores what fill changed, so that the next EndFrame is true because of the reset alone.
    EndFrame();
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_TRUE(EndFrame()) << "the reset goes out with the frame";
    for (auto cat : {Cat::Weekly, Cat::Daily}) EXPECT_EQ(AchievementUtility::GetCount(cat, Type::MinionGacha), 0);
    EXPECT_EQ(AchievementUtility::GetCount(Cat::Main, Type::MinionGacha), 10) << "main counters are never reset";
    EXPECT_FALSE(AchievementUtility::IsCompleted(WeeklyGacha));
    EXPECT_FALSE(AchievementUtility::IsCompleted(DailyLogIn));
    EXPECT_FALSE(AchievementRewardUtility::IsCompleted(WeeklyChest));
    EXPECT_FALSE(AchievementRewardUtility::IsCompleted(DailyChest));
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::WeeklyAchievementItem), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::DailyAchievementItem), 0);
    // The reset also saves the times that follow now. If it did not, the same period would come
    // due again on the next call and clear fresh progress.
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), DateTime(2026, 3, 8, 9, 0, 0));
    EXPECT_EQ(SaveData::DailyUpdateTime(), DateTime(2026, 3, 2, 9, 0, 0));

    // Monday 09:00: only the day.
    fill();
    // This is exactly the saved daily time, which already counts as passed; the weekly one is
    // still six days off.
    clock->Set(DateTime(2026, 3, 2, 9, 0, 0));
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_TRUE(AchievementUtility::IsCompleted(WeeklyGacha));
    EXPECT_TRUE(AchievementRewardUtility::IsCompleted(WeeklyChest));
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::WeeklyAchievementItem), 9);
    EXPECT_FALSE(AchievementUtility::IsCompleted(DailyLogIn));
    EXPECT_EQ(AchievementUtility::GetCount(Cat::Daily, Type::LogIn), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::DailyAchievementItem), 0);

    // The clock set back to Saturday: the game's time stands, so no extra week or day, now or
    // when the clock comes round to Sunday 09:00 again; the next week's reset comes a week on.
    AchievementUtility::IncrementCount(Type::LogIn);
    // The claimed mark is what an extra daily reset would wipe, so it serves as the sign to look
    // for in the checks below.
    ASSERT_TRUE(AchievementUtility::Claim(DailyLogIn));
    clock->Set(DateTime(2026, 2, 28, 12, 0, 0));
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_TRUE(AchievementUtility::IsCompleted(DailyLogIn));
    EXPECT_TRUE(AchievementUtility::IsCompleted(WeeklyGacha));
    // The saved times do not move back with the clock; they stay at what Monday's reset left.
    EXPECT_EQ(SaveData::DailyUpdateTime(), DateTime(2026, 3, 3, 9, 0, 0));
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), DateTime(2026, 3, 8, 9, 0, 0));
    // From Saturday 12:00 to now are 21 hours. Added to Monday 09:00, where the game's time stood,
    // they make Tuesday 06:00, still short of the daily time at 09:00.
    clock->Set(DateTime(2026, 3, 1, 9, 0, 0));
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_TRUE(AchievementUtility::IsCompleted(WeeklyGacha));
    clock->Set(DateTime(2026, 3, 8, 9, 0, 0));
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_FALSE(AchievementUtility::IsCompleted(WeeklyGacha));
}

TEST_F(AchievementTest, AClockMovedForwardAndPutRightDoesNotHoldTheResetsOff) {
    clock->Set(DateTime(2026, 3, 2, 12, 0, 0));
    ASSERT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    clock->Set(DateTime(2027, 4, 6, 12, 0, 0));  // 400 days on
    // The jump passes both saved times, so this reset is a real one and leaves the next times in
    // April 2027.
    ASSERT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    AchievementUtility::IncrementCount(Type::LogIn);
    ASSERT_TRUE(AchievementUtility::Claim(DailyLogIn));

    clock->Set(DateTime(2026, 3, 2, 13, 0, 0));  // put right
    // Capturing starts only here, so that the count below holds just the warnings of the call that
    // meets the clock set back.
    engine::log::Capture logs;
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed()) << "no second reset of the day";
    EXPECT_TRUE(AchievementUtility::IsCompleted(DailyLogIn));
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1) << "the clock that went back is said once";
    // The game's time goes on from where it stood: the next day's reset comes a day on, not
    // 400 days on.
    clock->Set(DateTime(2026, 3, 3, 12, 0, 0));
    // 23 hours have gone by since the clock was put right. The game's time moves from 12:00 on 6
    // April 2027 to 11:00 on the 7th, past the daily time saved for 09:00 that day.
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_FALSE(AchievementUtility::IsCompleted(DailyLogIn));
}

// A save of an older game, written while the clock ran ahead: reset times beyond the next ones
// come back to them, so the resets are not held off until the far dates.
TEST_F(AchievementTest, SavedResetTimesBeyondTheNextOnesComeBack) {
    clock->Set(DateTime(2026, 3, 2, 12, 0, 0));
    // Both times have to be set: without saved times the call would take this for a new
    // installation and reset at once.
    SaveData::SetDailyUpdateTime(DateTime(2027, 4, 7, 9, 0, 0));
    SaveData::SetWeeklyUpdateTime(DateTime(2027, 4, 11, 9, 0, 0));
    engine::log::Capture logs;
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed()) << "no reset for time that did not pass";
    // One warning for each of the two times brought back.
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 2);
    // Worked out anew from the clock: after 12:00 on 2 March the next daily time is 09:00 on the
    // 3rd, and reaching it exactly is enough for the reset below.
    EXPECT_EQ(SaveData::DailyUpdateTime(), DateTime(2026, 3, 3, 9, 0, 0));
    clock->Set(DateTime(2026, 3, 3, 9, 0, 0));
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
}

}  // namespace
}  // namespace progressiontest
