/*
 * Opens the boss confirm dialog and compares what it shows with the quest, battle and team data
 * the tests read for themselves. Expected texts are built from that data, not written out, so they
 * follow a change of the tables. Team and quest state goes into the save before the dialog is made
 * and opened. Visible cells and icons are then found by walking the siblings of a template, and
 * the last test measures rectangles instead of contents.
 */
#include <string>

#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/SaveDataTeam.h"
#include "progression/AchievementUtility.h"
#include "progression/QuestUtility.h"
#include "shell/CommonIcon.h"
#include "support/TextInk.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;
using BossConfirmDialogTest = WorldDialogTest;

int BossBattles() {
    return Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Main, Pellmora::AchievementType::BossBattle);
}

// The template is itself a child of this row, so it would be counted too if it were active with an
// icon on it.
int ShownRewardIcons(BossConfirmDialog* d) {
    int n = 0;
    engine::Transform* row = d->_rewardIconTemplate.Get()->GetObject().GetTransform().Parent();
    for (engine::Object* child : row->GetObject().Children())
        if (child->ActiveSelf() && child->GetComponent<Pellmora::CommonIcon>()) ++n;
    return n;
}

TEST_F(BossConfirmDialogTest, PowerOfNoUnitIsZeroAndOfABossIsItsStatusPower) {
    EXPECT_EQ(BossConfirmDialog::CalcBossTotalPower(0, 1, 10), 0u);
    // The level comes third here and the 1 last, while CalcBossTotalPower takes the same two
    // figures the other way round.
    auto status = BossConfirmDialog::BossStatus::Create(Pellmora::SaveData::LvEntity("", 500001, 10, 1));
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
    // The level shown is the level of the boss the battle would bring.
    auto battle = MasterManager::Instance().BossBattleMaster()->GetBossBattleData(quest->zone, quest->stage);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->boss, nullptr);
    EXPECT_EQ(d->_bossLvLabel.Get()->text, "Lv." + std::to_string(battle->boss->lv));
    EXPECT_EQ(d->_rewardCoinLabel.Get()->text, std::to_string(quest->coin));
    int withId = 0;
    // The comparison adds 0 or 1, so a reward with id 0 is expected to have no icon: ids 5, 0 and
    // 7 would make two.
    for (const auto& r : quest->rewards) withId += r.id != 0;
    EXPECT_EQ(ShownRewardIcons(d), withId);
    EXPECT_FALSE(d->_teamMemberTemplate.Get()->GetObject().ActiveSelf());
    // The hero heads the team row.
    int cells = 0;
    std::string heroLv;
    for (engine::Object* child : d->_teamMemberTemplate.Get()->GetObject().GetTransform().Parent()->GetObject().Children()) {
        auto* cell = child->GetComponent<BossConfirmTeamMemberCell>();
        if (!cell || !child->ActiveSelf()) continue;
        // Each copy's own label: the template's stays untouched.
        ASSERT_NE(cell->_lvLabel.Get(), d->_teamMemberTemplate.Get()->_lvLabel.Get());
        ASSERT_TRUE(cell->_lvLabel.Get()->GetObject().IsChildOf(*child));
        // Only the first visible cell sets heroLv, so the hero has to come first among the
        // children, not merely be present.
        if (cells++ == 0) heroLv = cell->_lvLabel.Get()->text;
    }
    EXPECT_GE(cells, 1);
    EXPECT_EQ(heroLv, "Lv." + std::to_string(Pellmora::SaveData::Team::HeroLv()));

    const int before = BossBattles();
    int closed = 0;
    d->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    d->_battleButton.Get()->Press();
    // No frame is stepped between the presses, so the second arrives before a closing that needs a
    // frame could stop it.
    d->_battleButton.Get()->Press();
    EXPECT_EQ(BossBattles(), before + 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(BossConfirmDialogTest, EverythingClearedShowsRewardLabelsButNoRewardIcons) {
    // Saved before the dialog is made. The quest data must still exist then, as its experience is
    // shown while the icons are left out.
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

namespace worlddialogtest {
namespace {

// A full team, the hero and eight placed minions, stays inside the panel: every member's
// portrait and level label, none over another.
TEST_F(BossConfirmDialogTest, AFullTeamOfNineStaysInsideThePanel) {
    Pellmora::SaveData::Team::SetHeroLv(130);
    for (int i = 0; i < 8; ++i) {
        // Levels 230 to 237 give each minion a three-digit level of its own. For i = 7 the id is
        // 200002, the level 237 and the last figure 3.
        auto m = std::make_shared<Pellmora::SaveData::LvEntity>(fmt::format("m{}", i), 200001 + i % 3, 230 + i, 1 + i % 5);
        Pellmora::SaveData::Team::AddPossessionMinion(m);
        Pellmora::SaveData::Team::SetPlaceMinion(i, m);
    }
    auto* d = Make<BossConfirmDialog>(WorldDialogType::BossConfirm);
    Open(d);
    const engine::Rect panel = d->GetObject().FindChild("Panel")->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect screen{0, 0, 540, 960};
    // Stops if the panel itself leaves the screen, since the checks below measure against the
    // panel alone.
    ASSERT_TRUE(test::Inside(panel, screen));
    std::vector<engine::Rect> labels;
    int cells = 0;
    for (engine::Object* child : d->_teamMemberTemplate.Get()->GetObject().GetTransform().Parent()->GetObject().Children()) {
        auto* cell = child->GetComponent<BossConfirmTeamMemberCell>();
        if (!cell || !child->ActiveSelf()) continue;
        ++cells;
        SCOPED_TRACE(cell->_lvLabel.Get()->text);
        EXPECT_TRUE(test::Inside(child->GetComponent<engine::RectTransform>()->WorldRect(), panel));
        const engine::Rect ink = test::TextInk(*cell->_lvLabel.Get());
        EXPECT_TRUE(test::Inside(ink, panel));
        // A label is added only after this check, so it never meets itself and each pair is
        // compared once, 36 pairs for nine cells.
        for (const engine::Rect& other : labels) EXPECT_FALSE(test::Overlap(ink, other));
        labels.push_back(ink);
    }
    // An exact count, because the loop above would also pass with cells missing.
    EXPECT_EQ(cells, 9);
    // The team sits between the rewards and its power, clear of both.
    const engine::Rect power = test::TextInk(*d->_teamTotalPowerLabel.Get());
    for (const engine::Rect& l : labels) EXPECT_FALSE(test::Overlap(l, power));
}

}  // namespace
}  // namespace worlddialogtest
