// Relocation by pointer: a tap on the hero's place shows its reach and nothing else, a placed
// minion's place its popup and reach, an empty place the panel; a tap on a control (the
// remove button over a place) is the control's alone.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <fmt/format.h>

#include "EditModeFixture.h"

namespace edittest {
namespace {

// Each test puts its minions in the save before Build, because the defenders are made from the
// saved team, and calls ShowRelocation before it taps, because that fills the buttons from the
// hero and the placed minions.
class EditModeRelocationUITest : public EditModeFixture {};

TEST_F(EditModeRelocationUITest, TheHerosPlaceShowsItsCloseReachAndNoPopup) {
    Own(Minion("a", 200002, 1), 0);
    Build();
    Listen(edit.relocation);
    ShowRelocation();
    // The archer's popup and long circle are opened first so that the hero's tap has something to
    // switch off; otherwise the false checks below could pass without proving anything.
    TapPlace(0);
    ASSERT_TRUE(edit.minionStatusUI->GetObject().ActiveSelf());
    EXPECT_TRUE(edit.attackRangeCircle->circles[2]->ActiveSelf()) << "the archer reaches long";

    TapPlace(7);
    EXPECT_EQ(taps.back(), UI::PlaceTap(7, -1));
    EXPECT_FALSE(edit.minionStatusUI->GetObject().ActiveSelf());
    ASSERT_TRUE(edit.attackRangeCircle->circles[0]->ActiveSelf());
    EXPECT_FALSE(edit.attackRangeCircle->circles[2]->ActiveSelf());
    // The circle must have moved to the hero's place 7, not stayed at the archer's place 0.
    EXPECT_FLOAT_EQ(edit.attackRangeCircle->circles[0]->GetTransform().Position().z,
                    field.view->defenderPlaces[7]->GetTransform().Position().z);
    EXPECT_FALSE(edit.minionList->root->ActiveSelf());
}

TEST_F(EditModeRelocationUITest, PlacedMinionsHaveARemoveButtonAndEmptyPlacesACrossHair) {
    Own(Minion("a", 200002, 1), 3);
    Build();
    std::vector<int32_t> removed;
    edit.relocation->RemoveMinionAsObservable().Subscribe([&](int32_t slot) { removed.push_back(slot); }).AddTo(edit.relocation->GetObject());
    ShowRelocation();
    // A shown button is checked through the hierarchy, so an inactive parent fails the test too;
    // for a hidden one its own flag is enough.
    EXPECT_TRUE(RelocationButton(3)->removeButton->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(RelocationButton(3)->crossHairButton->GetObject().ActiveSelf());
    EXPECT_TRUE(RelocationButton(2)->crossHairButton->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(RelocationButton(3)->levelUpContainer->ActiveSelf()) << "no level-ups in relocation";
    Tap(RelocationButton(3)->removeButton->GetObject());
    EXPECT_EQ(removed, std::vector<int32_t>{3});

    // The tap is checked only as a request carrying the slot. The test empties the slot in the
    // save itself, then hands over the new list so that the button is redrawn from it.
    SaveData::Team::SetEmptyPlaceMinion(3);
    edit.relocation->UpdateMinionButton(SaveData::Team::PlaceMinionList());
    EXPECT_FALSE(RelocationButton(3)->removeButton->GetObject().ActiveSelf());
    EXPECT_TRUE(RelocationButton(3)->crossHairButton->GetObject().ActiveSelf());
}

TEST_F(EditModeRelocationUITest, ATapOnAControlOverAPlaceDoesNotAlsoTapThePlace) {
    for (int32_t slot = 0; slot < 8; ++slot) Own(Minion(fmt::format("m{}", slot), 200001, 1), slot);
    Build();
    Listen(edit.relocation);
    std::vector<int32_t> removed;
    edit.relocation->RemoveMinionAsObservable().Subscribe([&](int32_t slot) { removed.push_back(slot); }).AddTo(edit.relocation->GetObject());
    ShowRelocation();

    // A point of some remove button whose ray would also reach a place.
    std::optional<engine::Vec2> both;
    int32_t slotOfButton = -1;
    for (int32_t slot = 0; slot < 8 && !both; ++slot) {
        engine::Object& remove = edit.relocation->targetButtonGroup->MinionTargetButtons()[static_cast<size_t>(slot)]->removeButton->GetObject();
        const engine::Rect r = remove.GetComponent<engine::RectTransform>()->WorldRect();
        for (float fx = 0.2f; fx < 0.9f && !both; fx += 0.1f)
            for (float fy = 0.2f; fy < 0.9f && !both; fy += 0.1f) {
                // Samples start at 0.2 of each side and go up by 0.1, staying off the edges: with
                // x 100 and width 50 the first lies at 110.
                const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
                // Both halves matter: the button must be what a press hits here, not another
                // control over it, and the camera ray must still reach a place behind it.
                if (engine::ui::PressTargetAt(p) == &remove && PlaceUnder(p) >= 0) {
                    both = p;
                    slotOfButton = slot;
                }
            }
    }
    // Without such a point the empty tap list below would prove nothing, and there would be no
    // value to dereference.
    ASSERT_TRUE(both) << "no remove button stands over a place";
    TapAt(*both);
    EXPECT_EQ(removed, std::vector<int32_t>{slotOfButton});
    // Listen records a place tap before it looks at whether the mode is shown, so an empty list
    // means none was sent at all.
    EXPECT_TRUE(taps.empty()) << "the place under the button heard the tap too";
    EXPECT_FALSE(edit.minionStatusUI->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace edittest
