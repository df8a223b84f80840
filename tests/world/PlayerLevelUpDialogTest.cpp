/*
 * Checks that the level-up dialog takes its levels and rewards when it is made, and holds its
 * header signals back until it closes. Both tests therefore set the player's level and the
 * previous level before making it. Making the dialog also uses up the pending level-up, so the
 * utility reports none afterwards.
 */
#include "progression/PlayerLvUtility.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using Signal = Pellmora::Header::HeaderSignal::SignalType;
using PlayerLevelUpDialogTest = WorldDialogTest;

// Active reward icons beside the (hidden) template.
int ShownIcons(PlayerLevelUpDialog* d) {
    int n = 0;
    engine::Transform* row = d->_iconTemplate.Get()->GetObject().GetTransform().Parent();
    for (engine::Object* child : row->GetObject().Children())
        if (child->ActiveSelf() && child->GetComponent<Pellmora::CommonIcon>()) ++n;
    return n;
}

TEST_F(PlayerLevelUpDialogTest, FillsAtCreationAndPublishesKeptSignalsOnceOnClose) {
    // Levels 1 and 2 reward equipment experience and coins: two icons, one Coin signal.
    SaveData::SetPlayerLevel(3);
    Pellmora::PlayerLvUtility::SetPrevLevel(1);
    auto* d = Make<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp);
    EXPECT_EQ(d->_fromLabel.Get()->text, "1");
    EXPECT_EQ(d->_toLabel.Get()->text, "3");
    EXPECT_FALSE(d->_iconTemplate.Get()->GetObject().ActiveSelf());
    EXPECT_EQ(ShownIcons(d), 2);
    EXPECT_EQ(d->_signals.size(), 1u);
    EXPECT_FALSE(Pellmora::PlayerLvUtility::HasLevelUp());

    Open(d);
    EXPECT_TRUE(signals.empty());
    // The background and the button both close the dialog. Using both in a row shows that the kept
    // signal goes out with the first close only.
    TapBackground(d);
    d->_okButton.Get()->Press();
    EXPECT_EQ(signals, std::vector<Signal>{Signal::Coin});
}

TEST_F(PlayerLevelUpDialogTest, SignalsOnlyForCoinFreeEmeraldAndPlayerExp) {
    auto master = MasterManager::Instance().PlayerLvMaster();
    ASSERT_NE(master, nullptr);
    // Coin, paid emerald, character experience, free emerald, player experience.
    const uint64_t ids[] = {1, 3, 6, 2, 4};
    // Rows 1 to 5 are the levels passed on the way from 1 to 6, so each rewritten reward is paid
    // once, in this order.
    for (int i = 0; i < 5; ++i) {
        auto row = master->GetData(i + 1);
        ASSERT_NE(row, nullptr);
        row->reward.id = ids[i];
        row->reward.param = 10;
    }
    SaveData::SetPlayerLevel(6);
    Pellmora::PlayerLvUtility::SetPrevLevel(1);
    auto* d = Make<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp);
    Open(d);
    d->Close();
    // Five rewards leave three signals, in reward order: paid emerald (3) and character experience
    // (6) add none.
    EXPECT_EQ(signals, (std::vector<Signal>{Signal::Coin, Signal::Emerald, Signal::PlayerLevel}));
}

}  // namespace
}  // namespace worlddialogtest
