/*
 * Checks that the chest reward dialog shows an icon for each non-empty reward and sends the
 * rewards flying to the header only when it closes. The chest must be in the master table before
 * the dialog is initialised with its id, and the icons exist from then on, before opening. Header
 * signals are recorded twice, by kind in the fixture and by start position here, so each flight
 * can be matched to its icon.
 */
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "progression/AchievementRewardUtility.h"
#include "world/dialogs/AchievementRewardDialog.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
using AchievementRewardDialogTest = WorldDialogTest;

TEST_F(AchievementRewardDialogTest, ShowsTheChestsRewardsAndFliesThemFromTheirIconsOnClosing) {
    // Coins, an empty entry, free emeralds, paid emeralds (no flight for those) and character
    // experience.
    auto chest = std::make_shared<Pellmora::AchievementRewardData>();
    chest->id = 1000099;
    chest->category = Pellmora::AchievementCategory::Daily;
    chest->itemCount = 5;
    // Each pair is a reward type and an amount. Coins are given in hours, so {1, 2} becomes two
    // hours of earnings, while emeralds are taken as written. The {0, 0} entry gets no icon,
    // leaving four from five.
    chest->rewards = {{1, 2}, {0, 0}, {2, 40}, {3, 7}, {6, 1}};
    MasterManager::Instance().AchievementRewardMaster()->dataList.push_back(chest);
    std::vector<engine::Vec3> from;
    engine::rx::MessageBroker::Default()
        .Receive<Pellmora::Header::HeaderSignal>()
        .Subscribe([&](const Pellmora::Header::HeaderSignal& s) { from.push_back(s.ParticlePos); })
        .AddTo(*canvas);

    auto* d = Make<AchievementRewardDialog>(WorldDialogType::AchievementReward);
    d->Init(1000099);
    ASSERT_EQ(d->Icons().size(), 4u);
    EXPECT_FALSE(d->_iconTemplate.Get()->GetObject().ActiveSelf());
    const int coinsFor2Hours = Pellmora::AchievementRewardUtility::GetAchievementRewardAmount(1, 2);
    EXPECT_EQ(d->Icons()[0].Get()->_amountLabel.Get()->text, fmt::format("x{}", coinsFor2Hours));
    EXPECT_EQ(d->Icons()[1].Get()->_amountLabel.Get()->text, "x40");
    EXPECT_EQ(d->Icons()[2].Get()->_amountLabel.Get()->text, "x7");
    Open(d);
    // Opening must not start a flight; the tap below closes the dialog and does.
    EXPECT_TRUE(signals.empty());

    TapBackground(d);
    EXPECT_EQ(signals, (std::vector<Signal>{Signal::Coin, Signal::Emerald, Signal::CharacterExp}));
    ASSERT_EQ(from.size(), 3u);
    EXPECT_EQ(from[0], d->Icons()[0].Get()->GetTransform().Position());
    EXPECT_EQ(from[1], d->Icons()[1].Get()->GetTransform().Position());
    // The third flight starts from icon 3, not 2, because icon 2 holds the paid emeralds, which do
    // not fly.
    EXPECT_EQ(from[2], d->Icons()[3].Get()->GetTransform().Position());
    EXPECT_NE(from[0], from[1]);
}

TEST_F(AchievementRewardDialogTest, AnUnknownChestShowsNothingAndFliesNothing) {
    auto* d = Make<AchievementRewardDialog>(WorldDialogType::AchievementReward);
    d->Init(1234567);
    EXPECT_TRUE(d->Icons().empty());
    // An id that is not in the table is logged, and the dialog still opens and closes normally
    // without icons.
    EXPECT_TRUE(h.Logs().Contains("no chest 1234567"));
    Open(d);
    d->Close();
    EXPECT_TRUE(signals.empty());
}

}  // namespace
}  // namespace worlddialogtest
