// Idle earnings: rates, accrual and its cap, the equipment draw, claims and the notification.
#include <set>

#include "ProgressionFixture.h"
#include "progression/LocalNotificationManager.h"
#include "progression/OfflineEarningUtility.h"

namespace progressiontest {
namespace {

using namespace Pellmora;
namespace Offline = OfflineEarningUtility;

// Checks how idle time turns into rewards: minutes since a saved start date are multiplied by
// rates from the row matching the player's best progress, and equipment is drawn along the way.
// SetUp loads one rate row, a small equipment table and two player levels, and each test then
// moves the saved start date to create an elapsed time. A claim pays the period into the same
// SaveData that the tests read back, restarts the period and schedules a notification. What a
// claim changed survives Restart only after EndFrame, so tests about storage must call them in
// that order.
class OfflineEarningTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // 15 coins, 2 character exp, 2 equipment exp and 4 player exp a minute; 4 pieces a period.
        OfflineRows(Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 10800}, {"characterExp", 1620}, {"equipExp", 1800},
                                  {"playerExp", 2520}, {"equip", 4}, {"equipRates", {70, 25, 5}}}}));
        // Each entry is an id, the lowest rank at which the piece can be drawn, and its slot. The
        // hat therefore needs a draw of rank 3, while the necklace and ring fit every rank.
        Equips({{300002, 1, EquipSlot::Sword}, {310001, 1, EquipSlot::Necklace}, {320001, 1, EquipSlot::Ring},
                {330003, 3, EquipSlot::Hat}});
        // The thresholds lie far above the 2880 player exp that a full period pays, so no claim
        // here comes near a level-up.
        PlayerLevels(Json::array({{{"lv", 1}, {"exp", 1000000}}, {{"lv", 2}, {"exp", 1000000}}}));
        // Must name the zone and stage of the row above, or every rate falls to zero.
        SaveData::SetBestProgress({1, 1});
    }
    // Moves the start date instead of the clock, so a negative span puts the start in the future.
    void StartedAgo(TimeSpan span) { SaveData::SetOfflineEarningStartDate(Now() - span); }
};

// Amounts are per period of 720 minutes, and exact halves go to the even neighbour: 1800 / 720 =
// 2.5 gives 2, while 2520 / 720 = 3.5 gives 4. One unit past a half, 361, already rounds up to 1.
TEST_F(OfflineEarningTest, PerMinuteRatesRoundToTheNearestEvenInteger) {
    const std::pair<int32_t, int32_t> cases[] = {
        {1620, 2}, {1800, 2}, {2520, 4}, {360, 0}, {361, 1}, {1080, 2}, {7200, 10}, {0, 0}, {-1800, -2},
    };
    for (auto [amount, perMinute] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(Offline::PerMinute(amount), perMinute);
    }
    EXPECT_EQ(Offline::GetCoinPerMinute(), 15);
    EXPECT_EQ(Offline::GetCharaExpPerMinute(), 2);
    EXPECT_EQ(Offline::GetEquipExpPerMinute(), 2);
    EXPECT_EQ(Offline::GetPlayerExpPerMinute(), 4);
    // Worth three hours of coins at the current rate: 15 * 180 = 2700.
    EXPECT_EQ(Offline::GetRvCoin(), 15 * 180);
}

TEST_F(OfflineEarningTest, AccruesWholeMinutesUpToTwelveHours) {
    struct Case {
        const char* name;
        TimeSpan elapsed;
        int32_t minutes;
    };
    const Case cases[] = {
        {"59 seconds", TimeSpan(0, 0, 59), 0},
        {"one minute", TimeSpan(0, 1, 0), 1},
        {"three hours and a bit", TimeSpan(3, 0, 59), 180},
        {"twelve hours", TimeSpan(12, 0, 0), 720},
        {"twenty hours", TimeSpan(20, 0, 0), 720},
        {"a year", TimeSpan(365, 0, 0, 0), 720},
        {"clock set back two hours", TimeSpan(-2, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A start two hours ahead gives a negative elapsed time, which must clamp to zero and not
        // yield negative rewards.
        StartedAgo(c.elapsed);
        EXPECT_EQ(Offline::GetOfflineMinutes(), c.minutes);
        EXPECT_GE(Offline::GetOfflineTime(), TimeSpan::Zero());
        EXPECT_LE(Offline::GetOfflineTime(), Offline::OfflineTimeMax);
        EXPECT_EQ(Offline::HasOfflineEarning(), c.minutes >= 1);
        EXPECT_FLOAT_EQ(Offline::GetEarningRate(), c.minutes / 720.0f);
        // Only whole minutes pay: 3:00:59 counts as 180 minutes, so 15 * 180 = 2700 coins and a
        // rate of 180 / 720 = 0.25.
        EXPECT_EQ(Offline::GetCoin(), 15 * c.minutes);
        EXPECT_EQ(Offline::GetPlayerExp(), 4 * c.minutes);
    }
}

TEST_F(OfflineEarningTest, AClaimWithinTheFirstMinuteGrantsNothing) {
    StartedAgo(TimeSpan(0, 0, 59));
    const auto start = SaveData::OfflineEarningStartDate();
    EXPECT_FALSE(Offline::Claim());
    // The refused claim must leave the start alone, so the 59 seconds already gathered still count
    // towards the first minute.
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), start);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
    EXPECT_TRUE(FixedDateSchedulers().empty());
}

TEST_F(OfflineEarningTest, ClaimGrantsTheCappedPeriodAndStartsANewOne) {
    StartedAgo(TimeSpan(20, 0, 0));
    ASSERT_TRUE(Offline::Claim());
    // Rates are rounded before they are multiplied, so a full period can differ from its row:
    // character exp pays 2 * 720 = 1440 against 1620 listed, player exp 4 * 720 = 2880 against
    // 2520.
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 15 * 720);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 2 * 720);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::EquipExp), 2 * 720);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::PlayerExp), 4 * 720);
    EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 4u);
    // The drawn pieces have moved to the player's possessions; left in this list, they could be
    // paid again by the next claim.
    EXPECT_TRUE(SaveData::OfflineEarningEquipList().empty());
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), Now());
    EXPECT_FALSE(Offline::HasOfflineEarning());
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Weekly, AchievementType::OfflineEarning), 1);

    const auto schedulers = FixedDateSchedulers();
    ASSERT_EQ(schedulers.size(), 1u);
    EXPECT_EQ(schedulers[0]->_title, engine::Application::Settings().productName);
    EXPECT_EQ(schedulers[0]->_message, "Your idle rewards are full! Don't forget to claim it!");
    // The new period starts now, so it is full exactly one cap later.
    EXPECT_EQ(schedulers[0]->_fireDate, Now() + TimeSpan(12, 0, 0));

    EXPECT_TRUE(EndFrame());
    Restart();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 15 * 720) << "the claim reached storage";
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), Now());
}

TEST_F(OfflineEarningTest, ANewPlayerStartsWithThreeHours) {
    Offline::FirstLaunch();
    EXPECT_EQ(Offline::GetOfflineMinutes(), 180);
    // Three of the twelve hours are already credited, which leaves nine.
    EXPECT_EQ(Offline::OfflineEarningFullDate(), Now() + TimeSpan(9, 0, 0));
}

// Four pieces a period means one every three hours: one is due after 3 hours, two after 6. A later
// call adds only the missing pieces and keeps the earlier ones in place, so looking at the rewards
// repeatedly cannot reroll them.
TEST_F(OfflineEarningTest, EquipmentIsDrawnLazilyAndKeptUntilClaimed) {
    StartedAgo(TimeSpan(3, 0, 0));
    Offline::LotEquips();
    const auto first = SaveData::OfflineEarningEquipList();
    ASSERT_EQ(first.size(), 1u);
    Offline::LotEquips();
    EXPECT_EQ(SaveData::OfflineEarningEquipList(), first) << "nothing more is due yet";

    StartedAgo(TimeSpan(6, 0, 0));
    Offline::LotEquips();
    const auto second = SaveData::OfflineEarningEquipList();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]);
}

TEST_F(OfflineEarningTest, RankFollowsTheRunningSumOfWeights) {
    const std::vector<int32_t> weights{70, 25, 5};
    // The running sums are 70, 95 and 100, and the first sum greater than the draw decides the
    // rank: 70 is not below 70, so it moves on to rank 2. A draw of 100 passes every sum and falls
    // back to rank 1.
    const std::pair<int64_t, int32_t> cases[] = {{0, 1}, {69, 1}, {70, 2}, {94, 2}, {95, 3}, {99, 3}, {100, 1}};
    for (auto [r, rank] : cases) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Offline::RankOfDraw(weights, r), rank);
    }
    EXPECT_EQ(Offline::RankOfDraw({0, 0, 0}, 0), 1);
}

TEST_F(OfflineEarningTest, DrawsOnlyNonSwordsOfTheDrawnRankOrLower) {
    std::set<uint64_t> seen;
    // Rank 3 has a weight of 5 in 100, about 15 of these draws, so a short loop could easily miss
    // the hat that the final set expects.
    for (int i = 0; i < 300; ++i) {
        auto piece = Offline::LotEquip();
        ASSERT_TRUE(piece.has_value());
        const auto [id, rank] = *piece;
        ASSERT_GE(rank, 1);
        ASSERT_LE(rank, 3);
        ASSERT_NE(id, 300002u) << "swords are never drawn";
        if (id == 330003u) {
            ASSERT_EQ(rank, 3);
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen, (std::set<uint64_t>{310001, 320001, 330003}));
}

TEST_F(OfflineEarningTest, ImpossibleDrawsGiveNothingWithALogLine) {
    struct Case {
        const char* name;
        Json rates;
        std::vector<std::tuple<uint64_t, uint8_t, EquipSlot>> equips;
        const char* logged;
    };
    const Case cases[] = {
        {"zero weights", Json::array({0, 0, 0}), {{310001, 1, EquipSlot::Necklace}}, "add up to nothing"},
        {"no weights", Json::array(), {{310001, 1, EquipSlot::Necklace}}, "add up to nothing"},
        {"only swords", Json::array({1}), {{300001, 1, EquipSlot::Sword}}, "no equipment other than swords"},
        {"nothing low enough", Json::array({1}), {{310005, 5, EquipSlot::Necklace}}, "no equipment other than swords"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineRows(Json::array({{{"zone", 1}, {"stage", 1}, {"coin", 720}, {"equip", 4}, {"equipRates", c.rates}}}));
        Equips(c.equips);
        SaveData::ClearOfflineEarningEquipList();
        StartedAgo(TimeSpan(12, 0, 0));
        // Opened anew for each case, so a warning from an earlier case cannot satisfy this one.
        engine::log::Capture log;
        EXPECT_FALSE(Offline::LotEquip().has_value());
        EXPECT_TRUE(log.Contains(c.logged, engine::log::Level::Warning));
        EXPECT_TRUE(Offline::Claim()) << "the resources are still paid";
        EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 0u);
        EXPECT_EQ(SaveData::OfflineEarningStartDate(), Now());
    }
}

TEST_F(OfflineEarningTest, AMissingRateRowGivesZeroRatesWithALogLine) {
    SaveData::SetBestProgress({7, 7});
    StartedAgo(TimeSpan(5, 0, 0));
    engine::log::Capture log;
    EXPECT_EQ(Offline::GetCoinPerMinute(), 0);
    EXPECT_EQ(Offline::GetCoin(), 0);
    EXPECT_FALSE(Offline::LotEquip().has_value());
    EXPECT_TRUE(log.Contains("no rate row for zone 7 wave 7", engine::log::Level::Warning));
    // Five hours have passed, so the claim succeeds and closes the period even though it pays no
    // coins.
    EXPECT_TRUE(Offline::Claim());
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
}

// The claim writes nothing itself: the closed period, what it paid and its count reach storage
// together, in the one write at the end of its frame, so a kill finds all of it or none.
TEST_F(OfflineEarningTest, AClaimReachesStorageWholeInOneWrite) {
    StartedAgo(TimeSpan(20, 0, 0));
    const auto oldStart = SaveData::OfflineEarningStartDate();
    // Puts the old start date into storage first, so that the restart below has a known state to
    // return to.
    ASSERT_TRUE(SaveData::Save());
    const int writesBefore = Writes();
    ASSERT_TRUE(Offline::Claim());
    EXPECT_EQ(Writes(), writesBefore) << "nothing reached storage halfway";
    Restart();
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), oldStart) << "killed before the frame ended: nothing claimed";
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);

    // The restart brought back the unclaimed period, so the same twenty hours can be claimed once
    // more.
    ASSERT_TRUE(Offline::Claim());
    ASSERT_TRUE(EndFrame());
    EXPECT_EQ(Writes(), writesBefore + 1);
    Restart();
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), Now());
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 15 * 720);
    EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 4u);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::OfflineEarning), 1);
    EXPECT_FALSE(Offline::Claim()) << "the closed period cannot be claimed again";
}

TEST_F(OfflineEarningTest, EachScheduleReplacesTheFullNotification) {
    StartedAgo(TimeSpan(1, 0, 0));
    LocalNotificationManager::ScheduleOfflineEarningFullNotification();
    StartedAgo(TimeSpan(2, 0, 0));
    LocalNotificationManager::ScheduleOfflineEarningFullNotification();
    const auto schedulers = FixedDateSchedulers();
    ASSERT_EQ(schedulers.size(), 1u);
    // The second start leaves 12 - 2 = 10 hours; the first notification, due in 11, must be gone.
    EXPECT_EQ(schedulers[0]->_fireDate, Now() + TimeSpan(10, 0, 0));
}

}  // namespace
}  // namespace progressiontest
