#include <string>
#include <vector>

#include "engine/time/Clocks.h"
#include "progression/OfflineEarningUtility.h"
#include "progression/PlayerLvUtility.h"
#include "world/dialogs/OfflineEarningDialog.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
namespace Offline = Pellmora::OfflineEarningUtility;

class OfflineEarningDialogTest : public WorldDialogTest {
protected:
    // The dialog open with the offline time running since `ago`.
    OfflineEarningDialog* OpenAfter(engine::TimeSpan ago) {
        // The date has to be in place before the dialog is made, so that its first frames already
        // see the elapsed time.
        SaveData::SetOfflineEarningStartDate(engine::clock::UtcNow() - ago);
        auto* d = Make<OfflineEarningDialog>(WorldDialogType::OfflineEarning);
        d->GetObject().SetActive(true);
        h.Step(2);
        return d;
    }
    // Skips hidden children and those already marked for destruction, since cells replaced by a
    // rebuild can still hang under the parent for a while.
    static std::vector<engine::Object*> Cells(OfflineEarningDialog* d) {
        std::vector<engine::Object*> out;
        for (engine::Object* c : d->_cellParent.Get()->GetObject().Children())
            if (c->ActiveSelf() && !c->IsDestroyRequested()) out.push_back(c);
        return out;
    }
    // A cell whose amount label is hidden is reported as "Lv"; that is how the pieces of equipment
    // show, while resources give their amount text.
    static std::vector<std::string> Amounts(OfflineEarningDialog* d) {
        std::vector<std::string> out;
        for (engine::Object* c : Cells(d)) {
            auto* icon = c->GetComponent<OfflineEarningCell>()->Icon();
            out.push_back(icon->_amountLabel.Get()->GetObject().ActiveSelf() ? icon->_amountLabel.Get()->text : "Lv");
        }
        return out;
    }
    static std::string Time(OfflineEarningDialog* d) { return d->_offlineTimeLabel.Get()->text; }
};

TEST_F(OfflineEarningDialogTest, ShowsRatesAndWhatAccruedAtWholeMinutes) {
    // The fixture's rates: 720 of everything per 12 hours, one a minute.
    auto* d = OpenAfter(engine::TimeSpan(3, 0, 0));
    EXPECT_EQ(d->_coinsPerMinuteLabel.Get()->text, "1/m");
    EXPECT_EQ(d->_playerExpPerMinuteLabel.Get()->text, "1/m");
    EXPECT_EQ(d->_charaExpPerMinuteLabel.Get()->text, "1/m");
    EXPECT_EQ(d->_equipExpPerMinuteLabel.Get()->text, "1/m");
    EXPECT_EQ(Time(d), "03:00:00");
    // Coins, player, character and equipment experience; a quarter of the day's 2 pieces of
    // equipment is none yet.
    EXPECT_EQ(Amounts(d), (std::vector<std::string>{"x180", "x180", "x180", "x180"}));
    d->Close();
    h.Step();

    // Two seconds short of the hour only 59 whole minutes count, as the part minute is dropped.
    // Running 2.5 seconds crosses the boundary and gives 60.
    d = OpenAfter(engine::TimeSpan(0, 59, 58));
    EXPECT_EQ(Time(d), "00:59:58");
    EXPECT_EQ(Amounts(d), (std::vector<std::string>{"x59", "x59", "x59", "x59"}));
    std::vector<engine::Object*> before = Cells(d);
    h.RunSeconds(2.5);
    EXPECT_EQ(Time(d), "01:00:00");
    EXPECT_EQ(Amounts(d), (std::vector<std::string>{"x60", "x60", "x60", "x60"}));
    // Rebuilt once on the new minute, then left alone within it.
    std::vector<engine::Object*> after = Cells(d);
    EXPECT_NE(after, before);
    h.RunSeconds(20);
    EXPECT_EQ(Cells(d), after);
    d->Close();
    h.Step();

    // At the cap the time stands still and the cells stop changing; the day's equipment shows.
    d = OpenAfter(engine::TimeSpan(20, 0, 0));
    EXPECT_EQ(Time(d), "12:00:00");
    // Twenty hours are cut to twelve, so 720 minutes at one a minute give 720 of each resource,
    // and the full span yields both pieces of equipment.
    EXPECT_EQ(Amounts(d), (std::vector<std::string>{"x720", "x720", "x720", "x720", "Lv", "Lv"}));
    before = Cells(d);
    // Ninety seconds are sure to cross a whole minute, so a dialog that still followed the clock
    // would have rebuilt its cells.
    h.RunSeconds(90);
    EXPECT_EQ(Time(d), "12:00:00");
    EXPECT_EQ(Cells(d), before);
}

TEST_F(OfflineEarningDialogTest, ClaimCollectsFliesFromTheOpenersPositionAndCloses) {
    // Starting from zero, the balances after the claim are exactly what was collected.
    for (auto t : {UserResourceType::Coin, UserResourceType::CharacterExp, UserResourceType::EquipExp})
        SaveData::SetUserResource(t, 0);
    // At the top level the player experience pays no level rewards besides.
    SaveData::SetPlayerLevel(Pellmora::PlayerLvUtility::MaxLevel());
    auto* d = OpenAfter(engine::TimeSpan(3, 0, 0));
    const engine::Vec3 chest{480, 620, 0};
    d->SetParticlePos(chest);
    std::vector<engine::Vec3> from;
    engine::rx::MessageBroker::Default()
        .Receive<Pellmora::Header::HeaderSignal>()
        .Subscribe([&](const Pellmora::Header::HeaderSignal& s) { from.push_back(s.ParticlePos); })
        .AddTo(*canvas);
    int closes = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closes; }).AddTo(*canvas);
    h.Step(30);

    // Pressed twice before any frame passes: a second collection would leave 360 of each, more
    // signals and a second close.
    d->_claimButton.Get()->Press();
    d->_claimButton.Get()->Press();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 180);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 180);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::EquipExp), 180);
    // Equipment experience is paid without a signal of its own. Player experience is signalled
    // even at the top level.
    EXPECT_EQ(signals, (std::vector<Signal>{Signal::Coin, Signal::PlayerLevel, Signal::CharacterExp}));
    EXPECT_EQ(from, (std::vector<engine::Vec3>{chest, chest, chest}));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Offline::HasOfflineEarning());
    h.Step();

    // Nothing pending: the claim only closes.
    signals.clear();
    // Thirty seconds make no whole minute, so there are no cells. The balance of 180 from the
    // first claim must stay as it is.
    d = OpenAfter(engine::TimeSpan(0, 0, 30));
    EXPECT_TRUE(Cells(d).empty());
    d->_claimButton.Get()->Press();
    EXPECT_TRUE(d->IsClosing());
    EXPECT_TRUE(signals.empty());
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 180);
}

}  // namespace
}  // namespace worlddialogtest

namespace worlddialogtest {
namespace {

// However many cells the earnings fill, Claim sits just under the last row and the panel ends
// just under Claim: no empty band above the button or below it.
TEST_F(OfflineEarningDialogTest, ClaimFollowsTheLastRowOfCellsAndThePanelFitsUnderIt) {
    for (const int hours : {1, 12}) {
        SCOPED_TRACE(hours);
        auto* d = OpenAfter(engine::TimeSpan(hours, 0, 0));
        h.Step(30);
        const auto cells = Cells(d);
        ASSERT_GE(cells.size(), 4u);
        float lowest = 1e9f;
        for (engine::Object* c : cells) lowest = std::min(lowest, c->GetComponent<engine::RectTransform>()->WorldRect().y);
        const engine::Rect claim = d->_claimButton.Get()->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect panel = d->_cellParent.Get()->GetTransform().Parent()->GetObject().GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(lowest - claim.YMax(), 20) << "Claim covers the cells";
        EXPECT_LT(lowest - claim.YMax(), 60) << "a gap above Claim";
        EXPECT_GT(claim.y - panel.y, 15);
        EXPECT_LT(claim.y - panel.y, 45) << "a gap under Claim";
        EXPECT_LE(panel.YMax(), 960);
        d->Close(false);
        h.Step(2);
    }
}

}  // namespace
}  // namespace worlddialogtest
