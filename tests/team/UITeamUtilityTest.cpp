// The team screens' shared rules: cost texts, badges, the notice-mark tests, team power and
// the first tap on a set of cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UnitStatus.h"
#include "data/UserResourceType.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/EventSystem.h"
#include "team/OverlayTextSignal.h"
#include "team/TeamTestFixture.h"
#include "team/UITeamUtility.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::Unit;

namespace {

// Checks the rules the team screens share by setting up save data and cells by hand, calling one
// helper and reading back the cell, the text or the answer. Resources, levels and filled places
// live in the static save data, so a test changes an answer by changing the save between two
// calls. The cost text test takes all it needs as arguments and runs without this fixture.
class TeamUtilityTest : public teamtest::TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        // Set after the base SetUp so that nothing done there can replace the amounts. 1000 of
        // each covers the cheap costs below and falls short of the dear one.
        SaveData::SetUserResource(UserResourceType::Coin, 1000);
        SaveData::SetUserResource(UserResourceType::CharacterExp, 1000);
        SaveData::SetUserResource(UserResourceType::EquipExp, 1000);
    }
};

// The maximum outranks the price: with nothing in hand the text is still dashes, not red. Having
// exactly the price is enough, and 1500 is cut down to 1K rather than rounded up.
TEST(TeamUtilityCostString, Forms) {
    struct Case {
        int64_t price, have;
        bool max;
        const char* text;
    } cases[] = {
        {1500, 900, false, "<color=#FF0000>1K</color>"},
        {500, 1200, false, "500"},
        {500, 500, false, "500"},
        {500, 0, true, "---"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UITeamUtility::GetCostString(c.price, c.have, c.max), c.text) << c.price << " " << c.have;
}

TEST_F(TeamUtilityTest, OverlayMessagesGoOnTheBroker) {
    std::vector<std::string> texts;
    auto watch = engine::rx::MessageBroker::Default().Receive<OverlayTextSignal>().Subscribe(
        [&](const OverlayTextSignal& s) {
            EXPECT_EQ(s.Type, OverlayTextSignal::OverlayType::UITeam);
            texts.push_back(s.Text);
        });
    // True picks the maximum-level message and false the one about resources. No frame is stepped
    // before the texts are compared, so both must arrive during the calls.
    UITeamUtility::ShowOverlayMessage(true);
    UITeamUtility::ShowOverlayMessage(false);
    // The default broker outlives this test, and the handler writes to a local vector by
    // reference, so the subscription has to end here.
    watch.Dispose();
    EXPECT_EQ(texts, (std::vector<std::string>{"Already reached max level", "You don't have enough resources"}));
}

TEST_F(TeamUtilityTest, BadgeFollowsAffordabilityAndTheRankMaximum) {
    UIMinionIconBehaviour* cell = UnitIconCells::BuildMinionCell(canvas);
    UILevelUpIconBehaviour* badge = cell->LevelUpIcon.Get();
    ASSERT_NE(badge, nullptr);
    CostData cheap;
    // The second number of an entry is the amount: 10 is within the 1000 held, 5000 is not.
    cheap.costs = {{1, 10}, {0, 0}, {0, 0}};
    CostData dear;
    dear.costs = {{1, 5000}, {0, 0}, {0, 0}};
    CostData coinsOnly;  // a broken row: the material entry the screens show is missing
    coinsOnly.costs = {{1, 10}};
    RankData rank;
    rank.maxLv = 10;
    // LvEntity takes the level before the rank, while Unit() takes the rank first. These two are
    // levels 9 and 10 of rank 1, one on each side of the maximum of 10.
    SaveData::LvEntity below("a", 200002, 9, 1), atMax("b", 200002, 10, 1);
    // A missing cost hides the badge, but a missing rank or unit only drops the maximum check: the
    // unit at level 10 shows its badge when no rank is given.
    struct Case {
        const CostData* cost;
        const RankData* rank;
        const SaveData::LvEntity* unit;
        bool shown;
    } cases[] = {
        {&cheap, &rank, &below, true},   {&cheap, &rank, &atMax, false}, {&dear, &rank, &below, false},
        {nullptr, &rank, &below, false}, {&cheap, nullptr, &atMax, true}, {&cheap, &rank, nullptr, true},
        {&coinsOnly, &rank, &below, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // One badge serves all the rows, so a call must switch it off as well as on; the second
        // row would fail if the first row's state stayed.
        UITeamUtility::UpdateBadge(badge, cases[i].cost, cases[i].rank, cases[i].unit);
        EXPECT_EQ(badge->ActiveSelf(), cases[i].shown) << "case " << i;
    }
    UITeamUtility::UpdateBadge(nullptr, &cheap, &rank, &below);  // no badge: nothing to do
}

TEST_F(TeamUtilityTest, CellRefreshShowsEachEntityAndEmptiesTheRest) {
    UIMinionIconBehaviour* filled = UnitIconCells::BuildMinionCell(canvas, "A");
    UIMinionIconBehaviour* empty = UnitIconCells::BuildMinionCell(canvas, "B");
    UIMinionIconBehaviour* maxed = UnitIconCells::BuildMinionCell(canvas, "C");
    filled->SetEntity(Unit("a", 200002, 1, 3));
    maxed->SetEntity(Unit("c", 200003, 1, 10));
    // The null entry is skipped but keeps its position, which is why the last cell gets index 3
    // and not 2.
    std::vector<UIMinionIconBehaviour*> cells{filled, empty, nullptr, maxed};
    UITeamUtility::UpdateMinionIcon(&cells, nullptr);
    EXPECT_EQ(filled->Index, 0);
    EXPECT_EQ(empty->Index, 1);
    EXPECT_EQ(maxed->Index, 3);
    EXPECT_EQ(filled->TextMeshLv->GetText(), "Lv.3");
    EXPECT_EQ(empty->TextMeshLv->GetText(), "");
    EXPECT_TRUE(filled->LevelUpIcon->ActiveSelf());
    EXPECT_FALSE(empty->LevelUpIcon->ActiveSelf());
    EXPECT_FALSE(maxed->LevelUpIcon->ActiveSelf());

    // Coin alone is emptied while the other two resources stay at 1000: lacking one of them is
    // enough to hide the badge of a unit at level 3.
    SaveData::SetUserResource(UserResourceType::Coin, 0);
    UITeamUtility::UpdateMinionsLvUpAvailableBadge(&cells, nullptr);
    EXPECT_FALSE(filled->LevelUpIcon->ActiveSelf());
}

TEST_F(TeamUtilityTest, EquipCellRefreshFillsTheIconAndBadge) {
    UIEquipIconBehaviour* cell = UnitIconCells::BuildEquipCell(canvas);
    cell->SetEntity(Unit("s", 300001, 1, 2));
    std::vector<UIEquipIconBehaviour*> cells{cell};
    UITeamUtility::UpdateEquipIcon(nullptr, &cells);
    EXPECT_TRUE(cell->Icon->GetObject().ActiveSelf());
    EXPECT_TRUE(cell->LevelUpIcon->ActiveSelf());
    // The cell has just shown a badge, so the refresh has to hide it actively once the entity is
    // gone.
    cell->SetEntity(nullptr);
    UITeamUtility::UpdateEquipIcon(nullptr, &cells);
    EXPECT_FALSE(cell->LevelUpIcon->ActiveSelf());
}

// The flag narrows the search: true looks only at units placed in the team or equipped, false
// takes in those merely owned. Nothing is owned at first, so both answers start as false.
TEST_F(TeamUtilityTest, NoticeMarkTests) {
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(true));
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableEquips(false));

    auto placed = Unit("p", 200002, 1, 10);  // at its rank's maximum
    SaveData::Team::AddPossessionMinion(placed);
    SaveData::Team::SetPlaceMinion(0, placed);
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(true));
    // Level 4 leaves room to grow, but the minion is only owned. The wide search therefore finds
    // it while the narrow one still sees just the placed minion at its maximum.
    auto owned = Unit("o", 200003, 1, 4);
    SaveData::Team::AddPossessionMinion(owned);
    EXPECT_TRUE(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(false));
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(true));

    auto sword = Unit("s", 300001, 1, 1);
    SaveData::Team::AddPossessionEquip(sword);
    SaveData::Team::SetEquipSlot(0, sword);
    EXPECT_TRUE(UITeamUtility::HaveAtLeastOneLvUpAvailableEquips(true));
    // The units stay below their maximum, so only the missing coins can turn both answers to
    // false.
    SaveData::SetUserResource(UserResourceType::Coin, 0);
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableEquips(true));
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(false));
}

TEST_F(TeamUtilityTest, EquipAbleItemNeedsAnEmptySlotOfItsKind) {
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneEquipAbleItemOwn());
    SaveData::Team::AddPossessionEquip(Unit("ring", 320001, 1));
    EXPECT_TRUE(UITeamUtility::HaveAtLeastOneEquipAbleItemOwn());
    // The other five slots are still empty, so the answer turns false only if the owned ring is
    // matched against the slot of its own kind.
    SaveData::Team::SetEquipSlot(static_cast<int32_t>(EquipSlot::Ring), Unit("ring2", 320001, 1));
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneEquipAbleItemOwn()) << "the ring slot is taken";

    // The ids stand in slot order, so kinds[i] goes into slot i.
    const uint64_t kinds[] = {300001, 310001, 320001, 330001, 340001, 350001};
    for (int32_t i = 0; i < 6; ++i) SaveData::Team::SetEquipSlot(i, Unit(fmt::format("e{}", i), kinds[i], 1));
    EXPECT_FALSE(UITeamUtility::HaveAtLeastOneEquipAbleItemOwn());
    EXPECT_TRUE(UITeamUtility::TempEmptySlotList().empty());
}

TEST_F(TeamUtilityTest, TeamPowerAddsPlacedMinionsAndSkipsUnknownOnes) {
    auto hero = HeroStatus::Create();
    ASSERT_NE(hero, nullptr);
    // Taken before any minion is placed, this is the base for the sums below.
    const uint64_t heroOnly = UITeamUtility::GetTotalTeamPower(hero.get());
    EXPECT_EQ(heroOnly, hero->GetCalcTotalPower());
    EXPECT_EQ(UITeamUtility::GetTotalTeamPower(nullptr), 0u);

    auto knight = Unit("k", 200001, 2, 3);
    // Place 2 is filled while 0 and 1 stay empty, so the sum must not stop at the first gap.
    SaveData::Team::SetPlaceMinion(2, knight);
    // The expected share is worked out from the same entity instead of being written as a number,
    // so it follows the data tables.
    const uint64_t knightPower = MinionStatus::CreateByEntity(knight)->GetCalcTotalPower();
    // With a power of 0 the next check would pass even if placed minions were ignored.
    ASSERT_GT(knightPower, 0u);
    EXPECT_EQ(UITeamUtility::GetTotalTeamPower(hero.get()), heroOnly + knightPower);

    // A placed minion whose record is not in the tables counts nothing instead of failing.
    SaveData::Team::SetPlaceMinion(5, Unit("ghost", 200099, 1, 1));
    EXPECT_EQ(UITeamUtility::GetTotalTeamPower(hero.get()), heroOnly + knightPower);
    EXPECT_EQ(UITeamUtility::GetTotalUnionPower(hero.get()), heroOnly + knightPower);
}

TEST_F(TeamUtilityTest, ClickStreamsGiveTheFirstTappedCellOnly) {
    bool completed = false;
    int values = 0;
    // An empty set can never be tapped, so the stream completes during the subscription; otherwise
    // whoever awaits it would wait forever.
    UITeamUtility::OnClickMinionIconAsObservable({}).Subscribe(
        engine::rx::Observer<UIMinionIconBehaviour*>{[&](UIMinionIconBehaviour* const&) { ++values; }, nullptr,
                                                     [&] { completed = true; }});
    EXPECT_TRUE(completed) << "no cells: the stream ends at once";
    EXPECT_EQ(values, 0);

    UIMinionIconBehaviour* a = UnitIconCells::BuildMinionCell(canvas, "A");
    UIMinionIconBehaviour* b = UnitIconCells::BuildMinionCell(canvas, "B");
    // The cells are moved 200 apart so that a tap on the centre of one does not land on the other.
    a->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-100, 0};
    b->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {100, 0};
    std::vector<UIMinionIconBehaviour*> got;
    // The first half of the test left this true, so it is reset before the second stream is
    // watched.
    completed = false;
    UITeamUtility::OnClickMinionIconAsObservable({a, b}).Subscribe(engine::rx::Observer<UIMinionIconBehaviour*>{
        [&](UIMinionIconBehaviour* const& c) { got.push_back(c); }, nullptr, [&] { completed = true; }});
    // One frame passes before the taps so that the cells are laid out at their new positions.
    harness.Step();
    // The second cell is tapped first, which shows that the order of taps decides and not the
    // order of the list. The later tap on the other cell must add nothing.
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(b->GetObject()));
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(a->GetObject()));
    EXPECT_EQ(got, std::vector<UIMinionIconBehaviour*>{b});
    EXPECT_TRUE(completed);
}

TEST_F(TeamUtilityTest, PossessionCellComesFromThePoolShowingTheEntity) {
    auto* root = uitest::MakeRect("List", canvas, 270, 480, 400, 400);
    auto unit = Unit("m", 200002, 1, 7);
    UIMinionIconBehaviour* cell =
        UITeamUtility::CreatePossessionMinionIcon(minionFactory, unit, &root->GetTransform());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetObject().Parent(), root);
    EXPECT_EQ(cell->EntityData, unit);
    EXPECT_EQ(cell->TextMeshLv->GetText(), "Lv.7");
    // Without a factory the result is null instead of a crash, so callers have to allow for that.
    EXPECT_EQ(UITeamUtility::CreatePossessionMinionIcon(nullptr, unit, &root->GetTransform()), nullptr);
}

}  // namespace
