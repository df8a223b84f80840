#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "data/SaveDataClock.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementUtility.h"
#include "world/WorldScene.h"
#include "WorldSceneFixture.h"

namespace worldtest {
namespace {

using engine::TimeSpan;

class WorldSceneTest : public WorldSceneFixture {
protected:
    bool OfferShown() { return ui->_rvButton.Get()->GetObject().ActiveSelf(); }
};

TEST_F(WorldSceneTest, OfferButtonWaitsOutItsCooldownAndComesBack) {
    Pellmora::SaveData::SetRvWatchDate(engine::clock::UtcNow() - TimeSpan(2, 59, 0));
    Build();
    EXPECT_FALSE(OfferShown());
    // Second frames: the wall clock moves on by each whole frame (the game's own step is capped).
    harness->RunSeconds(50, 1.f);
    EXPECT_FALSE(OfferShown());
    harness->RunSeconds(11, 1.f);
    EXPECT_TRUE(OfferShown());

    // A watch recorded while a bonus dialog was open hides it again once that dialog closes.
    W::DialogBase* dialog = ui->ShowRvConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    Pellmora::SaveData::SetRvWatchDate(engine::clock::UtcNow());
    harness->Step();
    EXPECT_TRUE(OfferShown());
    dialog->Close();
    harness->Step();
    EXPECT_FALSE(OfferShown());
    // Minute frames for the hours, then seconds around the end of the cooldown.
    harness->RunSeconds(3 * 3600 - 60, 60.f);
    harness->RunSeconds(50, 1.f);
    EXPECT_FALSE(OfferShown());
    harness->RunSeconds(12, 1.f);
    EXPECT_TRUE(OfferShown());
}

TEST_F(WorldSceneTest, OfferButtonShowsWithTheDefaultWatchDate) {
    Build();
    EXPECT_TRUE(OfferShown());
    // Hidden, it opens nothing.
    ui->SetRvButtonEnabled(false);
    EXPECT_EQ(ui->ShowRvConfirmDialog(), nullptr);
    EXPECT_TRUE(created.empty());
}

TEST_F(WorldSceneTest, DueDailyResetRunsOnceAndCountsOneLogIn) {
    using namespace Pellmora;
    const engine::DateTime weekly = AchievementUtility::WeeklyUpdateTime();
    SaveData::SetWeeklyUpdateTime(weekly);
    SaveData::SetDailyUpdateTime(engine::clock::UtcNow() - TimeSpan(1, 0, 0));
    const int32_t before = AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::LogIn);
    Build();
    harness->Step(30);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::LogIn), before + 1);
    EXPECT_EQ(SaveData::DailyUpdateTime(), AchievementUtility::DailyUpdateTime());
    EXPECT_EQ(SaveData::WeeklyUpdateTime(), weekly);

    // The next day's reset comes by itself, and counts one more.
    harness->Utc().Set(SaveData::DailyUpdateTime() + TimeSpan(0, 0, 1));
    harness->Step(3);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::LogIn), before + 2);
}

// The offer's three hours are the game's: a device clock moved back (and perhaps put right)
// neither shortens them nor holds them off.
struct ClockMoves {
    const char* name;
    std::vector<TimeSpan> readings;  // the device clock after the watch, from its time then
    TimeSpan passed;                 // what really passed
};
void PrintTo(const ClockMoves& m, std::ostream* os) { *os << m.name; }

class OfferCooldownTest : public WorldSceneTest, public ::testing::WithParamInterface<ClockMoves> {};

TEST_P(OfferCooldownTest, LastsThreeHoursOfTheGamesTime) {
    const engine::DateTime watched = Pellmora::SaveData::Clock::Now();
    Pellmora::SaveData::SetRvWatchDate(watched);
    Build();
    ASSERT_FALSE(OfferShown());
    for (const TimeSpan& reading : GetParam().readings) {
        harness->Utc().Set(watched + reading);
        objects.root->UpdateRvButton();
        EXPECT_FALSE(OfferShown()) << "shown before its three hours";
    }
    // Minute frames up to a minute before the three hours, then to a minute after.
    harness->RunSeconds((TimeSpan(3, 0, 0) - GetParam().passed).TotalSeconds() - 60, 60.f);
    EXPECT_FALSE(OfferShown()) << "shown before its three hours";
    harness->RunSeconds(120, 60.f);
    EXPECT_TRUE(OfferShown()) << "held off past its three hours";
}

INSTANTIATE_TEST_SUITE_P(Moves, OfferCooldownTest,
                         ::testing::Values(ClockMoves{"Back", {TimeSpan(-10, 0, 0), TimeSpan(-9, 0, 0)}, TimeSpan(1, 0, 0)},
                                           ClockMoves{"BackThenRight", {TimeSpan(-10, 0, 0), TimeSpan(1, 0, 0)}, TimeSpan(1, 0, 0)},
                                           ClockMoves{"FarBack", {TimeSpan(-30, 0, 0, 0), TimeSpan(-30, 2, 0, 0)}, TimeSpan(2, 0, 0)},
                                           ClockMoves{"FarBackThenRight", {TimeSpan(-30, 0, 0, 0), TimeSpan(2, 0, 0)}, TimeSpan(2, 0, 0)}),
                         [](const ::testing::TestParamInfo<ClockMoves>& info) { return std::string(info.param.name); });

// Watched while the device clock ran ten hours ahead, then put right: the offer comes back
// three hours after the watch, not thirteen.
TEST_F(OfferCooldownTest, AWatchUnderAClockAheadDoesNotHoldTheOfferOff) {
    harness->Utc().Set(harness->Utc().Now() + TimeSpan(10, 0, 0));
    Pellmora::SaveData::SetRvWatchDate(Pellmora::SaveData::Clock::Now());
    Build();
    ASSERT_FALSE(OfferShown());
    harness->Utc().Set(harness->Utc().Now() - TimeSpan(9, 50, 0));
    objects.root->UpdateRvButton();
    EXPECT_FALSE(OfferShown());
    harness->RunSeconds(3 * 3600 - 120, 60.f);
    EXPECT_FALSE(OfferShown());
    harness->RunSeconds(180, 60.f);
    EXPECT_TRUE(OfferShown());
}

}  // namespace
}  // namespace worldtest
