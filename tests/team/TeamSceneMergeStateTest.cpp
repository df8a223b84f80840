// The merge screens: choosing a base and its materials in the list, what the list marks, the
// merge through the Merge button and its result screen, and back to the merge screen.
#include <gtest/gtest.h>

#include <string>

#include "team/TeamSceneFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using teamtest::Op;

namespace {

// Drives the equipment merge screen by real taps and reads the outcome from the icons, the
// selection and the save. Taps in the list choose a base first and then its materials, the Merge
// button leads to the result screen, and a tap there leads back to the merge screen. Tests fill
// the save before OpenMerge and look cells up by own id.
class MergeScreensTest : public teamtest::TeamSceneTest {
protected:
    UIMergeEquipBehaviour& Merge() { return *facade->EquipMerge.Get(); }
    UIEquipIconBehaviour* Listed(const std::string& ownId) {
        // Searched afresh on each call, because a merge rebuilds the list and a kept cell pointer
        // could then show another unit or none. Cells without a unit are skipped, and nullptr
        // means the item is not listed.
        for (UIEquipIconBehaviour* c : Merge().EquipItemList->CellPointers())
            if (c->EntityData && c->EntityData->ownId == ownId) return c;
        return nullptr;
    }
    static bool Checked(UIUnitIconCell* c) { return c->CheckImage->GetObject().ActiveSelf(); }
    static bool Locked(UIUnitIconCell* c) { return c->LockImage->GetObject().ActiveSelf(); }
    void OpenMerge() {
        // Set before Open, which asks only for the default first mode: the jump target is what
        // brings the scene up on the merge screen.
        AchievementUtility::SetJumpTarget(AchievementJumpTarget::EquipMerge);
        Open();
        Settle();
        ASSERT_TRUE(Merge().GetObject().ActiveSelf());
    }
};

TEST_F(MergeScreensTest, ChoosingABaseAndTwoAlikeEnablesMerge) {
    Own("r1", 320001, 2, 5);
    Own("r2", 320001, 2);
    Own("r3", 320001, 2);
    Own("pair1", 330001, 1);
    Own("pair2", 330001, 1);
    Own("odd", 320001, 3);
    OpenMerge();
    EXPECT_FALSE(Merge().ButtonMerge->IsInteractable());
    // A merge takes a base and two materials, so a group of two can never fill it, while r1, r2
    // and r3 share id and rank and make exactly three.
    EXPECT_TRUE(Locked(Listed("pair1"))) << "two alike cannot merge";
    EXPECT_FALSE(Locked(Listed("r2")));
    EXPECT_TRUE(Merge().TextMeshDescription1->GetObject().ActiveSelf());

    Tap(Listed("r1"));
    EXPECT_EQ(Merge().GetSelectedBaseEntity()->ownId, "r1");
    EXPECT_TRUE(Checked(Listed("r1")));
    EXPECT_TRUE(Merge().TextMeshDescription2->GetObject().ActiveSelf());
    EXPECT_TRUE(Locked(Listed("odd"))) << "another rank is no partner";
    // The cell is locked for this base, so the tap must leave the first material place empty.
    Tap(Listed("odd"));
    EXPECT_EQ(Merge().GetSelectedMaterialEntity(0), nullptr);

    Tap(Listed("r2"));
    Tap(Listed("r3"));
    EXPECT_TRUE(Merge().IsAllAttached());
    EXPECT_TRUE(Merge().ButtonMerge->IsInteractable());

    // Place 0 holds r2, the first material tapped. Only that place empties: r3 stays in place 1,
    // which is why the base check and the later check on index 1 mean something.
    Tap(Merge().SacrificedIcons[0]);  // a chosen material goes back alone
    EXPECT_EQ(Merge().GetSelectedMaterialEntity(0), nullptr);
    EXPECT_NE(Merge().GetSelectedBaseEntity(), nullptr);
    EXPECT_FALSE(Merge().ButtonMerge->IsInteractable());

    // Removing the base also drops r3, still in place 1, and the screen returns to its first
    // description.
    Tap(Merge().BaseIcon.Get());  // the base takes everything back
    EXPECT_EQ(Merge().GetSelectedBaseEntity(), nullptr);
    EXPECT_EQ(Merge().GetSelectedMaterialEntity(1), nullptr);
    EXPECT_TRUE(Merge().TextMeshDescription1->GetObject().ActiveSelf());
}

// Picking units is part of the screen, not the end of it: a team step that is next ends once,
// when the screen is left.
TEST_F(MergeScreensTest, ATeamStepEndsOnceWhenTheScreenIsLeft) {
    Own("r1", 320001, 2);
    Own("r2", 320001, 2);
    Own("r3", 320001, 2);
    SaveData::Tutorial::SetNext(TutorialId::TeamTapToSelectEquip);
    OpenMerge();
    // The fourth tap lands on r3 again, a cell already chosen, so the step must survive taps on
    // chosen cells as well as on new ones.
    for (const char* id : {"r1", "r2", "r3", "r3"}) Tap(Listed(id));
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TeamTapToSelectEquip);
    // Leaving advances exactly one step; ending it once per pick would have moved the tutorial
    // further than this.
    Tap(Merge().ButtonBack.Get());
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TeamTapToEquip);
}

TEST_F(MergeScreensTest, MergeShowsTheResultAndATapReturnsToTheRebuiltList) {
    Own("r1", 320001, 2, 5);
    Own("r2", 320001, 2);
    Own("r3", 320001, 2);
    OpenMerge();
    Tap(Listed("r1"));
    Tap(Listed("r2"));
    Tap(Listed("r3"));
    Tap(Merge().ButtonMerge.Get());
    UIMergeEquipResultBehaviour& result = *facade->EquipMergeResult.Get();
    ASSERT_TRUE(result.GetObject().ActiveSelf());
    EXPECT_TRUE(facade->Root3d->MergeEquipResultRoot->ActiveSelf());
    EXPECT_FALSE(facade->Header->GetObject().ActiveSelf());
    // The hint starts hidden and is checked again after the clip, so the later check proves the
    // clip revealed it.
    EXPECT_FALSE(result.TapToReturnText->GetObject().ActiveSelf());
    // Three rank 2 rings become one of rank 3. Stars count from index 0, so rank 3 lights index 2
    // and leaves index 3 dark.
    ASSERT_EQ(SaveData::Team::PossessionEquipList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionEquipList()[0]->rank, 3);
    EXPECT_TRUE(result.Stars[2]->GetObject().ActiveSelf());
    EXPECT_FALSE(result.Stars[3]->GetObject().ActiveSelf());

    Settle(3);
    EXPECT_TRUE(result.TapToReturnText->GetObject().ActiveSelf()) << "the clip reveals the hint";
    Tap(result.TapToReturnText.Get());
    Settle();
    EXPECT_TRUE(Merge().GetObject().ActiveSelf());
    EXPECT_TRUE(facade->Header->GetObject().ActiveSelf());
    // The result keeps the own id of the base, so r1 is found again at rank 3 while the material
    // r2 is gone.
    ASSERT_NE(Listed("r1"), nullptr);
    EXPECT_EQ(Listed("r1")->EntityData->rank, 3);
    EXPECT_EQ(Listed("r2"), nullptr);
    EXPECT_EQ(Merge().GetSelectedBaseEntity(), nullptr);
}

}  // namespace
