/*
 * Checks the boss confirmation dialog against the quest data it should show and the battle count
 * it should raise. Each dialog test takes the current quest from QuestUtility, opens the dialog
 * and compares label texts and visible copies of its templates with that quest. Saved state has to
 * be set before the dialog is made. The battle count is read before and after the presses, so only
 * its change matters.
 */
#include <string>

#include "data/MasterManager.h"
#include "data/SaveDataTeam.h"
#include "progression/AchievementUtility.h"
#include "progression/QuestUtility.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using BossConfirmDialogTest = WorldDialogTest;

int BossBattles() {
    return Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Main, Pellmora::AchievementType::BossBattle);
}

// Counts the active icons in the row that holds the template. The template is a child of that row
// too, so it stays out of the count only while it is inactive.
int ShownRewardIcons(BossConfirmDialog* d) {
    int n = 0;
    engine::Transform* row = d->_rewardIconTemplate.Get()->GetObject().GetTransform().Parent();
    for (engine::Object* child : row->GetObject().Children())
        if (child->ActiveSelf() && child->GetComponent<Pellmora::CommonIcon>()) ++n;
    return n;
}

TEST_F(BossConfirmDialogTest, PowerOfNoUnitIsZeroAndOfABossIsItsStatusPower) {
    EXPECT_EQ(BossConfirmDialog::CalcBossTotalPower(0, 1, 10), 0u);
    auto status = BossConfirmDialog::BossStatus::Create(Pellmora::SaveData::LvEntity("", 500001, 10, 1));
    // The last two figures go in opposite order in the two calls: 10, 1 for the entity and 1, 10
    // for the power.
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(BossConfirmDialog::CalcBossTotalPower(500001, 1, 10), status->GetCalcTotalPower());
    EXPECT_GT(status->GetCalcTotalPower(), 0u);
}

TEST_F(BossConfirmDialogTest, ShowsTheSavedStageRewardsAndCountsOneBattleOnADoubleTap) {
    auto quest = Pellmora::QuestUtility::GetMasterData();
    ASSERT_NE(quest, nullptr);
    auto* d = Make<BossConfirmDialog>(WorldDialogType::BossConfirm);
    Open(d);
    EXPECT_EQ(d->_zoneStageLabel.Get()->text, std::to_string(quest->zone) + "-" + std::to_string(quest->stage));
    EXPECT_EQ(d->_bossLvLabel.Get()->text, "Lv." + std::to_string(quest->bossLv));
    EXPECT_EQ(d->_rewardCoinLabel.Get()->text, std::to_string(quest->coin));
    int withId = 0;
    // A reward with id 0 gets no icon, so only the others are expected in the row.
    for (const auto& r : quest->rewards) withId += r.id != 0;
    EXPECT_EQ(ShownRewardIcons(d), withId);
    EXPECT_FALSE(d->_teamMemberTemplate.Get()->GetObject().ActiveSelf());
    // The hero heads the team row.
    int cells = 0;
    std::string heroLv;
    for (engine::Object* child : d->_teamMemberTemplate.Get()->GetObject().GetTransform().Parent()->GetObject().Children()) {
        auto* cell = child->GetComponent<BossConfirmTeamMemberCell>();
        // Skips the hidden template, which shares the row with its copies.
        if (!cell || !child->ActiveSelf()) continue;
        // Each copy's own label: the template's stays untouched.
        ASSERT_NE(cell->_lvLabel.Get(), d->_teamMemberTemplate.Get()->_lvLabel.Get());
        ASSERT_TRUE(cell->_lvLabel.Get()->GetObject().IsChildOf(*child));
        if (cells++ == 0) heroLv = cell->_lvLabel.Get()->text;
    }
    EXPECT_GE(cells, 1);
    EXPECT_EQ(heroLv, "Lv." + std::to_string(Pellmora::SaveData::Team::HeroLv()));

    const int before = BossBattles();
    int closed = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    d->_battleButton.Get()->Press();
    // The second press follows with no step between, so the dialog must refuse it at once and not
    // a frame later.
    d->_battleButton.Get()->Press();
    EXPECT_EQ(BossBattles(), before + 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(BossConfirmDialogTest, EverythingClearedShowsRewardLabelsButNoRewardIcons) {
    // The quest data still exists with everything cleared, so the labels have figures to show
    // while the icons stay away.
    SaveData::SetQuestAllCleared(true);
    auto quest = Pellmora::QuestUtility::GetMasterData();
    ASSERT_NE(quest, nullptr);
    auto* d = Make<BossConfirmDialog>(WorldDialogType::BossConfirm);
    Open(d);
    EXPECT_EQ(d->_rewardPlayerExpLabel.Get()->text, std::to_string(quest->playerExp));
    EXPECT_EQ(ShownRewardIcons(d), 0);
}

}  // namespace
}  // namespace worlddialogtest
