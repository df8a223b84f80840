#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementUtility.h"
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

}  // namespace
}  // namespace worldtest
