// The rules' clock never runs backwards. For each way the device clock is moved (back, back and
// put right, forward and put back, far back, far back and put right), each rule that reads the
// clock pays only for the time that really passed, takes nothing away, resets at most once per
// period, and locks nothing out.
#include <memory>
#include <vector>

#include "ProgressionFixture.h"
#include "data/SaveDataClock.h"
#include "progression/AchievementUtility.h"
#include "progression/LocalNotificationManager.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/StaminaUtility.h"
#include "shop/domain/ShopModel.h"

namespace progressiontest {
namespace {

using namespace Pellmora;
namespace Offline = OfflineEarningUtility;

struct ClockMoves {
    const char* name;
    // The device clock moved before the rule's action (a clock running ahead is taken as time
    // that passed: nothing can tell it from a day spent away).
    TimeSpan aheadAtAction;
    // The device clock's readings after the action, from the device's time at the action; the
    // game looks at its rules at each one.
    std::vector<TimeSpan> readings;
    // The time that really passed after the action.
    TimeSpan passed;
};

void PrintTo(const ClockMoves& m, std::ostream* os) { *os << m.name; }

const ClockMoves kMoves[] = {
    {"Back", {}, {TimeSpan(-10, 0, 0), TimeSpan(-9, 0, 0)}, TimeSpan(1, 0, 0)},
    {"BackThenRight", {}, {TimeSpan(-10, 0, 0), TimeSpan(1, 0, 0)}, TimeSpan(1, 0, 0)},
    {"ForwardThenBack", TimeSpan(10, 0, 0), {TimeSpan(-9, -50, 0), TimeSpan(-8, -50, 0)}, TimeSpan(1, 0, 0)},
    {"FarBack", {}, {TimeSpan(-30, 0, 0, 0), TimeSpan(-30, 2, 0, 0)}, TimeSpan(2, 0, 0)},
    {"FarBackThenRight", {}, {TimeSpan(-30, 0, 0, 0), TimeSpan(2, 0, 0)}, TimeSpan(2, 0, 0)},
};

class RulesClockTest : public ProgressionTest, public ::testing::WithParamInterface<ClockMoves> {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        OfflineRows(Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 10800}}}));  // 15 coins a minute
        PlayerLevels(Json::array({{{"lv", 1}, {"exp", 1000000}}}));
        Achievements(Json::array({{{"id", DailyLogIn}, {"category", 2}, {"type", 0}, {"param", "1"}, {"reward", Reward(2, 5)}}}));
        SaveData::SetBestProgress({1, 1});
        // The period's resets are behind us when the moves begin.
        AchievementUtility::ResetUpdateTimeIfNeed();
        const ClockMoves& m = GetParam();
        clock->Advance(m.aheadAtAction);
        actionAt = Now();
    }

    // The moves after the action, the rules looked at after each, as the screens do each frame.
    void MoveTheClock(const std::function<void()>& look) {
        for (const TimeSpan& reading : GetParam().readings) {
            clock->Set(actionAt + reading);
            look();
        }
    }
    // The device clock on by a span from where the moves left it. A device clock still behind
    // the game's time moves the game's time on by as much; one that passes it holds, so after
    // a long wait the game's time is the device's again.
    void Wait(TimeSpan span) { clock->Advance(span); }

    static constexpr uint64_t DailyLogIn = 900001;
    DateTime actionAt;
};

TEST_P(RulesClockTest, IdleEarningsPayForTheTimeThatPassedAndOnlyOnce) {
    SaveData::SetOfflineEarningStartDate(SaveData::Clock::Now());
    MoveTheClock([] { Offline::GetOfflineMinutes(); });
    const int64_t passed = GetParam().passed.Ticks() / TimeSpan::TicksPerMinute;
    EXPECT_EQ(Offline::GetOfflineMinutes(), passed);
    ASSERT_TRUE(Offline::Claim());
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 15 * passed);
    EXPECT_FALSE(Offline::HasOfflineEarning()) << "paid once";
    Wait(TimeSpan(0, 30, 0));
    EXPECT_EQ(Offline::GetOfflineMinutes(), 30) << "and the next period accrues at once";
}

TEST_P(RulesClockTest, DailyAndWeeklyResetsComeOncePerPeriodAndNeverLockOut) {
    AchievementUtility::IncrementCount(AchievementType::LogIn);
    ASSERT_TRUE(AchievementUtility::Claim(DailyLogIn));
    int resets = 0;
    MoveTheClock([&] { resets += AchievementUtility::ResetUpdateTimeIfNeed() ? 1 : 0; });
    // Two hours at most passed, from noon or ten at night: no 09:00 came round.
    EXPECT_EQ(resets, 0) << "a reset for time that did not pass";
    EXPECT_TRUE(AchievementUtility::IsCompleted(DailyLogIn)) << "the day's claim was taken back";
    Wait(TimeSpan(2, 0, 0, 0));
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed()) << "the next day's reset is held off";
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed()) << "a second reset in one day";
    EXPECT_FALSE(AchievementUtility::IsCompleted(DailyLogIn));
    const DateTime weekly = SaveData::WeeklyUpdateTime();
    Wait(TimeSpan(7, 0, 0, 0));
    EXPECT_TRUE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_FALSE(AchievementUtility::ResetUpdateTimeIfNeed());
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), weekly + TimeSpan(7, 0, 0, 0)) << "one week on, not two";
}

TEST_P(RulesClockTest, StaminaAboveTheBarIsNotTakenAway) {
    StaminaUtility::SetStamina(45);
    MoveTheClock([] { StaminaUtility::Stamina(); });
    EXPECT_EQ(StaminaUtility::Stamina(), 45);
    ASSERT_TRUE(StaminaUtility::Consume());
    EXPECT_EQ(StaminaUtility::Stamina(), 43);
    Wait(TimeSpan(1, 0, 0));
    EXPECT_EQ(StaminaUtility::Stamina(), 43) << "still above the bar";
}

TEST_P(RulesClockTest, SpentStaminaComesBackOnlyWithTheTimeThatPassed) {
    StaminaUtility::SetStamina(10);
    MoveTheClock([] { StaminaUtility::Stamina(); });
    const int64_t points = GetParam().passed.Ticks() / TimeSpan(0, 10, 0).Ticks();
    EXPECT_EQ(StaminaUtility::Stamina(), 10 + points);
    Wait(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(StaminaUtility::Stamina(), 30) << "and it fills up in its time";
}

TEST_P(RulesClockTest, TheShopsOfferWaitsItsThreeHoursOnceAndNoLonger) {
    Shop::Domain::ShopModel shop(std::unique_ptr<Shop::Domain::IGachaService>{});
    shop.SetNextSpecialOffer(SaveData::Clock::Now());
    bool readyEarly = false;
    MoveTheClock([&] { readyEarly = readyEarly || shop.SpecialOfferTimeReady(SaveData::Clock::Now()); });
    EXPECT_FALSE(readyEarly) << "ready before its three hours passed";
    EXPECT_EQ(shop.TimeToSpecialOffer(SaveData::Clock::Now()), TimeSpan(3, 0, 0) - GetParam().passed);
    Wait(TimeSpan(3, 0, 0) - GetParam().passed);
    EXPECT_TRUE(shop.SpecialOfferTimeReady(SaveData::Clock::Now())) << "held off past its three hours";
}

INSTANTIATE_TEST_SUITE_P(Moves, RulesClockTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<ClockMoves>& info) { return std::string(info.param.name); });

// A claim of two hours of idle rewards, just made, then the device clock set back ten hours.
class ClaimThenClockBack : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        OfflineRows(Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 10800}}}));
        PlayerLevels(Json::array({{{"lv", 1}, {"exp", 1000000}}}));
        SaveData::SetBestProgress({1, 1});
        SaveData::SetOfflineEarningStartDate(SaveData::Clock::Now() - TimeSpan(2, 0, 0));
        ASSERT_TRUE(OfflineEarningUtility::Claim());
    }
    void SetTheClockBack() { clock->Advance(TimeSpan(-10, 0, 0)); }
};

// The game's time survives a restart: a clock set back while the game was closed does not
// bring back what was paid before it closed.
TEST_F(ClaimThenClockBack, TheLatestTimeSeenIsKeptInTheSave) {
    ASSERT_TRUE(EndFrame());
    Restart();
    SetTheClockBack();
    EXPECT_EQ(SaveData::Clock::Now(), Now() + TimeSpan(10, 0, 0));
    EXPECT_FALSE(OfflineEarningUtility::HasOfflineEarning());
    clock->Advance(TimeSpan(11, 0, 0));  // put right, an hour later
    EXPECT_EQ(OfflineEarningUtility::GetOfflineMinutes(), 60);
}

// The device fires the idle-rewards notification by its own clock: with that clock set back ten
// hours after a claim, it still fires twelve hours of play after the claim, not twenty-two.
TEST_F(ClaimThenClockBack, TheFullNotificationFiresByTheDevicesOwnClock) {
    SetTheClockBack();
    LocalNotificationManager::ScheduleOfflineEarningFullNotification();
    const auto schedulers = FixedDateSchedulers();
    ASSERT_EQ(schedulers.size(), 1u);
    EXPECT_EQ(schedulers[0]->_fireDate, Now() + TimeSpan(12, 0, 0));
}

}  // namespace
}  // namespace progressiontest
