// The target buttons of edit mode: their cost texts, what an enhance button shows for the hero
// and each minion slot, and that all nine follow their places when the safe area changes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "world/towerdefense/ui/TargetButtonGroup.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

struct CostCase {
    int64_t price, held;
    bool isLvMax;
    const char* text;
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.price << " of " << c.held << (c.isLvMax ? " at max" : ""); }
};

class CostTextTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(CostTextTest, ShortDigitsRedWhenShortAndDashesAtTheMaximum) {
    const CostCase& c = GetParam();
    EXPECT_EQ(UI::TargetButtonGroup::GetCostString(c.price, c.held, c.isLvMax), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CostTextTest,
                         ::testing::Values(CostCase{1200, 500, false, "<color=#FF0000>1K</color>"},
                                           CostCase{1200, 1200, false, "1K"}, CostCase{999, 5000, false, "999"},
                                           CostCase{25000000, 0, false, "<color=#FF0000>25M</color>"},
                                           CostCase{1200, 500, true, "---"}));

class TargetButtonGroupTest : public EditModeFixture {};

TEST_F(TargetButtonGroupTest, EnhanceButtonsShowLevelPricesAndWhetherTheyCanBeBought) {
    SetCoins(20, 5);
    Own(Minion("top", 200002, 10), 0);  // at its maximum
    Own(Minion("short", 200002, 1), 1);  // 20 coins, but 10 material
    Own(Minion("spare", 200003, 1));     // owned, not placed: the empty places offer it
    Build();
    ShowEnhance();

    UI::TargetButton* top = EnhanceButton(0);
    EXPECT_EQ(TextOf(top->levelText), "10");
    EXPECT_EQ(TextOf(top->coinText), "---");
    EXPECT_EQ(TextOf(top->materialText), "---");
    EXPECT_FALSE(top->levelUpButton->Interactable());
    EXPECT_FALSE(top->noticeMinion->ActiveSelf());

    UI::TargetButton* shortOf = EnhanceButton(1);
    EXPECT_EQ(TextOf(shortOf->coinText), "20");
    EXPECT_EQ(TextOf(shortOf->materialText), "<color=#FF0000>10</color>");
    EXPECT_FALSE(shortOf->levelUpButton->Interactable());

    UI::TargetButton* empty = EnhanceButton(2);
    EXPECT_FALSE(empty->levelUpContainer->ActiveSelf());
    EXPECT_TRUE(empty->crossHairButton->GetObject().ActiveSelf());

    SetCoins(200, 200);
    edit.enhance->UpdateButtons();
    EXPECT_TRUE(shortOf->levelUpButton->Interactable());
    EXPECT_TRUE(shortOf->noticeMinion->ActiveSelf());
    UI::TargetButton* hero = EnhanceButton(7);
    EXPECT_EQ(TextOf(hero->levelText), "1");
    EXPECT_EQ(TextOf(hero->coinText), "30");
    EXPECT_TRUE(hero->levelUpButton->Interactable());

    // Every owned minion placed: an empty place has nothing to offer.
    SaveData::Team::SetPlaceMinion(2, SaveData::Team::PossessionMinionList()[2]);
    edit.enhance->UpdateButtons();
    EXPECT_FALSE(EnhanceButton(5)->crossHairButton->GetObject().ActiveSelf());
}

TEST_F(TargetButtonGroupTest, EveryButtonFollowsItsPlaceWhenTheSafeAreaChanges) {
    Build();
    ShowEnhance();
    auto onScreen = [&](int32_t place) {
        return EnhanceButton(place)->GetComponent<engine::RectTransform>()->WorldRect().Center();
    };
    auto overPlace = [&](int32_t place) {
        engine::Vec3 p = field.view->defenderPlaces[static_cast<size_t>(place)]->GetTransform().Position();
        p.y += UI::TargetButtonGroup::RaiseOverPlace;
        engine::Vec3 s = field.camera->WorldToScreenPoint(p);
        return engine::Vec2{s.x, s.y};
    };
    for (int32_t place = 0; place < UI::TargetButtonGroup::PlaceCount; ++place) {
        EXPECT_NEAR(onScreen(place).x, overPlace(place).x, 1) << place;
        EXPECT_NEAR(onScreen(place).y, overPlace(place).y, 1) << place;
    }

    // The battlefield camera is framed to the safe area; when a notch takes the top, the
    // buttons move with the places.
    field.camera->GetTransform().SetPosition(field.camera->GetTransform().Position() + engine::Vec3{0, 0, 1.5f});
    const engine::Vec2 before = onScreen(3);
    engine::Screen::SetSafeArea({0, 0, 540, 900});
    harness->Step(2);
    engine::Screen::SetSafeArea({0, 0, 540, 960});
    for (int32_t place = 0; place < UI::TargetButtonGroup::PlaceCount; ++place) {
        EXPECT_NEAR(onScreen(place).x, overPlace(place).x, 1) << place;
        EXPECT_NEAR(onScreen(place).y, overPlace(place).y, 1) << place;
    }
    EXPECT_GT(std::fabs(onScreen(3).y - before.y), 5);
}

}  // namespace
}  // namespace edittest
