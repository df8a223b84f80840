// The minion list and the minion dialog: the placed minions first and marked, levelling a
// minion where the save keeps it twice, the tutorial step of the first level, and placing a
// minion on a defender place or taking it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/FakeServices.h"
#include "team/TeamSceneFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using teamtest::Op;

namespace {

// Drives the minion list and its dialog through taps on the real scene, then reads the outcome
// from the save, the cells and the scene's current operation. The tests fill the save before
// opening the scene in list mode, and settle after each step that opens a screen or changes a
// placement. Cells are found by own id, which is also what ties an owned record to its placed one.
// The last test calls the join loop directly, with a record it builds itself.
class MinionScreensTest : public teamtest::TeamSceneTest {
protected:
    sdk::FakeServices fakes = sdk::FakeServices::Install();

    std::vector<UIMinionIconBehaviour*> Cells() { return facade->MinionEdit->PossessionMinionsList->CellPointers(); }
    // Searches the current cells on each call, so look a cell up again after the list may have
    // changed. Returns null when no cell shows the own id; cells without an entity are skipped.
    UIMinionIconBehaviour* Cell(const std::string& ownId) {
        for (UIMinionIconBehaviour* c : Cells())
            if (c->EntityData && c->EntityData->ownId == ownId) return c;
        return nullptr;
    }
    static bool Marked(UIMinionIconBehaviour* c) { return c->CheckImage->GetObject().ActiveSelf(); }
    // Compares the first handled image alone, and for the exact dark colour, so a cell halfway
    // through a tint would not count.
    static bool Dark(UIMinionIconBehaviour* c) { return c->ColorHandleImages[0]->GetColor() == CellDarkColor; }
    UIMinionDetailDialogBehaviour& Dialog() { return *facade->MinionDialog.Get(); }
    // With no such cell, the assertion inside Tap fails and leaves only Tap; the calling test runs
    // on without the dialog.
    void OpenDialogOf(const std::string& ownId) {
        Tap(Cell(ownId));
        Settle();
    }
};

TEST_F(MinionScreensTest, ThePlacedMinionsComeFirstAndMarked) {
    Own("a", 200002, 5);
    Own("b", 200003, 1);
    // The placed minion has rank 1 against rank 5 for "a" and was added last, so neither a higher
    // rank nor earlier ownership can explain its first position.
    SaveData::Team::SetPlaceMinion(6, Own("placed", 200013, 1));
    Open(TeamUIFirstMode::MinionList);
    Settle();
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->EntityData->ownId, "placed");
    EXPECT_TRUE(Marked(cells[0]));
    EXPECT_TRUE(Dark(cells[0]));
    // The order of "a" and "b" between themselves is left open.
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_FALSE(Marked(cells[i]));
        EXPECT_FALSE(Dark(cells[i]));
    }
}

// A loaded save keeps a placed minion twice (owned and placed, two records of one own id): a
// level gained from the dialog reaches both.
TEST_F(MinionScreensTest, LevellingAPlacedMinionSavesItInBothLists) {
    Give(UserResourceType::Coin, 5000);
    Give(UserResourceType::CharacterExp, 5000);
    auto minion = Own("m", 200002, 1);
    // The copy matters: placing the same pointer would let one change show in both lists, and the
    // test would pass without the second record being saved.
    SaveData::Team::SetPlaceMinion(0, std::make_shared<teamtest::LvEntity>(*minion));
    Open(TeamUIFirstMode::MinionList);
    Settle();
    OpenDialogOf("m");
    // Both taps go to the same open dialog, so level 1 becomes 3 and the second tap must build on
    // the first.
    Tap(Dialog().LevelUpButton.Get());
    Tap(Dialog().LevelUpButton.Get());
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->lv, 3);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->lv, 3);
    EXPECT_EQ(Dialog().TextMeshLv->GetText(), "3");
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionUpgrade), 2);
    // The comma closes the event name, so a longer name with the same beginning is not counted.
    const auto events = std::count_if(fakes.kpi->calls.begin(), fakes.kpi->calls.end(),
                                      [](const std::string& c) { return c.find("CustomEvent(minion_lvup,") == 0; });
    EXPECT_EQ(events, 2);
}

TEST_F(MinionScreensTest, TheFirstLevelEndsItsTutorialStepAndBeginsTheNext) {
    Give(UserResourceType::Coin, 5000);
    Give(UserResourceType::CharacterExp, 5000);
    Own("m", 200002, 1);
    Open(TeamUIFirstMode::MinionList);
    Settle();
    OpenDialogOf("m");
    // Set once the dialog is open, so the level-up tap is the first one made with this step
    // pending.
    SaveData::Tutorial::SetNext(TutorialId::TeamTapToLevelUpMinion);
    Tap(Dialog().LevelUpButton.Get());
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TeamTapToJoinMinion);
    EXPECT_TRUE(facade->Tutorial->GetObject().ActiveSelf()) << "the join step shows";
    // A second level must leave the join step where it is, not advance the tutorial again.
    Tap(Dialog().LevelUpButton.Get());
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TeamTapToJoinMinion);
}

// An unplaced minion joins at the first empty place at once; the list shows it placed.
TEST_F(MinionScreensTest, JoinPlacesAMinionOnTheFirstEmptyPlace) {
    // Fills places 0 to 2, which makes index 3 the first empty one. The three share an id and
    // differ in own id.
    for (int i = 0; i < 3; ++i) SaveData::Team::SetPlaceMinion(i, Own(fmt::format("p{}", i), 200003, 1));
    Own("new", 200002, 2);
    Open(TeamUIFirstMode::MinionList);
    Settle();
    OpenDialogOf("new");
    EXPECT_FALSE(Dialog().ButtonDetach->GetObject().ActiveSelf()) << "nothing to take off";
    Tap(Dialog().ButtonAttach.Get());
    Settle();
    ASSERT_NE(SaveData::Team::PlaceMinionList()[3], nullptr);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[3]->ownId, "new");
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), Op::EditMinionsUI);
    ASSERT_NE(Cell("new"), nullptr);
    EXPECT_TRUE(Marked(Cell("new")));

    // Continues from the join above: the minion now stands on place 3, and detaching must empty
    // that place and clear the mark.
    OpenDialogOf("new");
    Tap(Dialog().ButtonDetach.Get());
    Settle();
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[3], nullptr);
    EXPECT_FALSE(Marked(Cell("new")));
}

// A placed minion moves to the place tapped and leaves the one it stood on.
TEST_F(MinionScreensTest, JoinMovesAPlacedMinionToThePlaceTapped) {
    auto moving = Own("moving", 200002, 1);
    SaveData::Team::SetPlaceMinion(5, moving);
    Open(TeamUIFirstMode::MinionList);
    Settle();
    OpenDialogOf("moving");
    Tap(Dialog().ButtonAttach.Get());
    Settle();
    UIMinionSelectJoinPosBehaviour& join = *facade->MinionSelectJoinPos.Get();
    ASSERT_TRUE(join.GetObject().ActiveSelf()) << "a placed minion waits for a place";
    EXPECT_TRUE(join.ShakeAppeal[0]->IsShaking());
    // The tapped index is the place index: tapping entry 2 must fill place 2 and empty place 5, so
    // the minion never stands on both.
    Tap(join.MinionsOfUnion[2]);
    Settle();
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[5], nullptr);
    ASSERT_NE(SaveData::Team::PlaceMinionList()[2], nullptr);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[2]->ownId, "moving");
    EXPECT_FALSE(join.ShakeAppeal[0]->IsShaking());
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), Op::EditMinionsUI);
}

TEST_F(MinionScreensTest, AMinionWithoutAnOwnIdIsNeverPlaced) {
    Open(TeamUIFirstMode::MinionList);
    Settle();
    Park(Op::EditMinionsUI);
    // Unit only builds the record, whereas Own would also add it to the owned list.
    auto stray = teamtest::Unit("", 200002, 1);
    const TeamSceneFlowInfo in(Op::JoinMinionWithChoiceIndexUI, Op::MinionDetailUIFromPossessionList, 0, stray);
    // Runs the loop without the dialog, since the stray is in no list and has no cell to tap.
    auto task = scene->MinionJoinSelectUIMainLoopAsyncTask(in, {});
    harness.Step(3);
    for (const auto& place : SaveData::Team::PlaceMinionList()) EXPECT_EQ(place, nullptr);
    // The loop has to finish by itself within the three frames, with no place tapped; the result
    // is read only after that is certain.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().NextOperation(), Op::EditMinionsUI);
    EXPECT_EQ(task.GetResult().ContextInt(), -1);
}

}  // namespace
