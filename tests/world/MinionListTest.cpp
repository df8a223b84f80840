// The minion panel by pointer: opened from an empty place, it lists the owned minions with the
// placed ones first and marked; a placed one is reported and the panel stays open, an unplaced
// one closes it and is reported, Back closes it with no choice, a failure closes it too. It
// points the first battle's tutorial at the minion to choose.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/SaveDataTutorial.h"
#include "data/TutorialId.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "team/UIMinionIconBehaviour.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

using Pellmora::TutorialId;

// Reads the panel's cells afresh on each call, because closing the panel gives them back to their
// factory and a pointer kept across a close would be stale.
class MinionListTest : public EditModeFixture {
protected:
    // Gives null for an index past the end, so a list shorter than expected fails an assertion
    // instead of reading out of bounds.
    Pellmora::Team::UIMinionIconBehaviour* Cell(size_t i) {
        const auto& cells = edit.minionList->minionEditView->PossessionMinionsList->MinionList();
        return i < cells.size() ? cells[i].Get() : nullptr;
    }
    size_t CellCount() { return edit.minionList->minionEditView->PossessionMinionsList->MinionList().size(); }
    // The ASSERT leaves only this helper; the calling test goes on and fails at its next
    // expectation.
    void TapCell(size_t i) {
        ASSERT_NE(Cell(i), nullptr);
        Tap(Cell(i)->buttonClickHit->GetObject());
    }
    bool Open() { return edit.minionList->root->ActiveSelf(); }
};

TEST_F(MinionListTest, APlacedPickStaysOpenAnUnplacedOneClosesFirstBackChoosesNothing) {
    // This minion stands in place 0 and the next one is owned but unplaced, so the list has one
    // cell of each kind, the placed one first.
    Own(Minion("placed", 200001, 3), 0);
    Own(Minion("free", 200002, 1));
    Build();
    Listen(edit.relocation);
    ShowRelocation();

    // Place 1 is empty, so the tap opens the list. The panel remembers that place: each choice
    // below is reported with 1, not with the place where the chosen minion already stands.
    TapPlace(1);
    ASSERT_TRUE(Open());
    ASSERT_EQ(CellCount(), 2u);
    EXPECT_EQ(Cell(0)->EntityData->ownId, "placed");
    EXPECT_TRUE(Cell(0)->CheckImage->GetObject().ActiveSelf());
    EXPECT_FALSE(Cell(1)->CheckImage->GetObject().ActiveSelf());

    // The second tap proves that the first report left the cell and the panel working.
    TapCell(0);
    TapCell(0);
    EXPECT_TRUE(Open()) << "a placed minion keeps the panel open";
    EXPECT_EQ(events, (std::vector<std::string>{"add placed", "add placed"}));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].first, 1);

    TapCell(1);
    EXPECT_FALSE(Open());
    // The order matters: the panel reports that it closed before it reports the choice, so whoever
    // handles the choice finds the panel already gone.
    EXPECT_EQ(events, (std::vector<std::string>{"add placed", "add placed", "closed", "add free"}));
    EXPECT_EQ(added.back().first, 1);
    EXPECT_EQ(CellCount(), 0u) << "the cells went back to their factory";
    EXPECT_TRUE(edit.rayTargetClickHandler->Enabled());

    events.clear();
    TapPlace(2);
    ASSERT_TRUE(Open());
    Tap(edit.minionList->minionEditView->ButtonBack->GetObject());
    EXPECT_FALSE(Open());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    TapPlace(0);
    EXPECT_TRUE(edit.minionStatusUI->GetObject().ActiveSelf()) << "the places can be tapped again";
}

TEST_F(MinionListTest, AFailureClosesThePanelSoThePlacesCanBeTappedAgain) {
    Own(Minion("free", 200002, 1));
    Build();
    Listen(edit.relocation);
    ShowRelocation();
    // Opening needs this button, so the missing reference makes it fail partway. The panel must
    // then undo its own opening: hide, report that it closed, give the places their taps back and
    // leave a log line.
    edit.minionList->minionEditView->ButtonBack = nullptr;
    TapPlace(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_TRUE(edit.rayTargetClickHandler->Enabled());
    EXPECT_TRUE(harness->Logs().Contains("MinionList"));
}

struct TutorialCase {
    TutorialId next;
    int owned;
    int hole;  // the cell the step points at; -1: no step begins
    friend void PrintTo(const TutorialCase& c, std::ostream* os) {
        *os << "step " << static_cast<int>(c.next) << " with " << c.owned << " owned";
    }
};

// Takes the cell helpers from MinionListTest and adds only the parameter, so the plain tests above
// are not run again for each case.
class MinionListTutorialTest : public MinionListTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(MinionListTutorialTest, TheStepBeginsOnTheBattlesOverlayOverItsMinion) {
    const TutorialCase& c = GetParam();
    Own(Minion("placed", 200001, 1), 0);  // sorts first
    if (c.owned > 1) Own(Minion("drawn", 200002, 1));
    Build();
    Pellmora::UITutorialBehaviour* overlay = Pellmora::BuildTutorialOverlay();
    std::vector<Pellmora::TutorialBinderPtr> binders;
    // The order is relied on at the end of the test: index 0 is the first selection step and index
    // 1 the gacha one. Each binder starts with one blank anchor, which the step has to fill with
    // the image of its cell.
    for (TutorialId id : {TutorialId::TdMinionSelectFirst, TutorialId::TdMinionSelectGotByGacha}) {
        auto b = std::make_shared<Pellmora::TutorialBinder>();
        b->Id = id;
        b->UnMaskAnchors = std::vector<Pellmora::TutorialAnchorPtr>{std::make_shared<Pellmora::TutorialAnchor>()};
        binders.push_back(b);
    }
    edit.BindTutorial(overlay, nullptr, field.camera, [binders] { return binders; });
    Listen(edit.enhance);
    ShowEnhance();
    // The next step is set before the tap, so that the panel finds it when it opens.
    SaveData::Tutorial::SetNext(c.next);

    TapPlace(1);
    harness->Step(2);
    ASSERT_TRUE(Open());
    // Leaves before the binder lookup below, which would take any step other than the first
    // selection for the gacha one.
    if (c.hole < 0) {
        EXPECT_FALSE(overlay->GetObject().ActiveSelf());
        return;
    }
    EXPECT_TRUE(overlay->GetObject().ActiveSelf());
    const auto& binder = binders[c.next == TutorialId::TdMinionSelectFirst ? 0 : 1];
    EXPECT_EQ((*binder->UnMaskAnchors)[0]->UnMaskImage.Get(), Cell(static_cast<size_t>(c.hole))->CharacterIcon->FrameImage());
}

// With both minions owned the gacha step points at cell 1, the unplaced one behind the placed one.
// With only the placed minion there is nothing to point at, so the step does not begin even though
// it is next. With no step due, owning two changes nothing.
INSTANTIATE_TEST_SUITE_P(Steps, MinionListTutorialTest,
                         ::testing::Values(TutorialCase{TutorialId::TdMinionSelectFirst, 1, 0},
                                           TutorialCase{TutorialId::TdMinionSelectGotByGacha, 2, 1},
                                           TutorialCase{TutorialId::TdMinionSelectGotByGacha, 1, -1},
                                           TutorialCase{TutorialId::None, 2, -1}));

}  // namespace
}  // namespace edittest
