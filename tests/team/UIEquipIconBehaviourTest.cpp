// Taps on an equipment cell come from its button, or from its icon when it has none.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "team/TeamTestFixture.h"

using namespace Pellmora::Team;

namespace {

// Checks where an equipment cell takes its taps from and how it tints its pictures. Cells are
// built straight on the fixture's canvas, and the taps go through the engine's pointer handling at
// screen positions, so the objects must be placed and a frame run before tapping.
class EquipCellTest : public teamtest::TeamTest {};

TEST_F(EquipCellTest, TapsComeFromTheButtonOrElseTheIcon) {
    UIEquipIconBehaviour* withButton = UnitIconCells::BuildEquipCell(canvas, "WithButton");
    // The two cells sit 200 units apart, so a tap on one centre is not meant for the other.
    withButton->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-100, 0};
    UIEquipIconBehaviour* iconOnly = UnitIconCells::BuildEquipCell(canvas, "IconOnly");
    iconOnly->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {100, 0};
    // The button is cleared before OnClickAsObservable is called, so the stream has to come from
    // the icon.
    iconOnly->buttonClickHit = nullptr;
    iconOnly->Icon->Init(300001);

    int buttonTaps = 0, iconTaps = 0;
    withButton->OnClickAsObservable().Subscribe([&] { ++buttonTaps; });
    iconOnly->OnClickAsObservable().Subscribe([&] { ++iconTaps; });
    harness.Step();
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(withButton->Icon->GetObject()));
    uitest::Tap(harness.Engine(), engine::ui::ScreenCenterOf(iconOnly->Icon->GetObject()));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(iconTaps, 1);
}

TEST_F(EquipCellTest, DarkenAndWhiteTintThePictures) {
    UIEquipIconBehaviour* cell = UnitIconCells::BuildEquipCell(canvas);
    // Without this guard an empty list would let both colour loops pass with nothing compared.
    ASSERT_FALSE(cell->ColorHandleImages.empty());
    cell->ColorToDarken();
    for (auto& image : cell->ColorHandleImages) EXPECT_EQ(image->GetColor(), CellDarkColor);
    cell->ColorToWhite();
    for (auto& image : cell->ColorHandleImages) EXPECT_EQ(image->GetColor(), CellWhiteColor);
    cell->ColorHandleImages.clear();  // unset: nothing to do
    cell->ColorToDarken();
}

}  // namespace
