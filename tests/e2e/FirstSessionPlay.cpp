/*
 * Drives a new player's first session through a GameDriver and checks the screen as it goes. Each
 * part picks up at the tutorial step and scene where the one before it stopped, so the parts must
 * run in the order in which they are defined here. Within a part the pattern repeats: wait for a
 * tutorial step, let the game run a little, look at it, then tap what leads to the next step. A
 * fatal assertion only returns from the function it stands in, so calls to helpers that can fail
 * this way are wrapped in ASSERT_NO_FATAL_FAILURE to stop the caller too.
 */
#include "FirstSessionPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "BattleTouch.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace e2e {

using Pellmora::TutorialId;
using Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;
namespace SaveData = Pellmora::SaveData;
namespace Tutorial = Pellmora::SaveData::Tutorial;

namespace {
// Where taps land that need no particular control, and where the sword's pull is pressed and
// released.
const engine::Vec2 Centre{270, 480};
}

// Looks the presenter up afresh on each call and may give null, so code that also runs outside the
// battle has to test the result first.
TowerDefensePresenter* FirstSessionPlay::Presenter() const {
    return game_.FindComponent<TowerDefensePresenter>("TowerDefensePresenter");
}

namespace {

// Each box must reach more than 2 units past the near edge of the other, on both axes. Against a
// box ending at x 100, one starting at 98 only touches (98 + 2 < 100 is false), while one starting
// at 97 overlaps.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    constexpr float slack = 2;  // rectangles that only touch do not cover each other
    return a.x + slack < b.XMax() && b.x + slack < a.XMax() && a.y + slack < b.YMax() && b.y + slack < a.YMax();
}

std::string Describe(const engine::Rect& r) { return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", r.x, r.y, r.width, r.height); }

// The walk starts at the object itself, so an object also counts as under its own name. Names must
// match in full, and the search ends at the root, whose parent is null.
bool Under(const engine::Object& o, std::string_view ancestor) {
    for (const engine::Object* p = &o; p; p = p->Parent())
        if (p->Name() == ancestor) return true;
    return false;
}

// Callers use item.graphic without a further test once this has returned true. A graphic faded to
// an alpha of 0.01 or less counts as not there.
bool Shown(const engine::UIDrawItem& item) { return item.graphic && item.color.a > 0.01f; }

// Where a label's words are drawn: its box holds them, aligned, one line of its size each.
engine::Rect InkOf(const engine::UIDrawItem& item) {
    // Only items of kind Text may be passed in, because the result of the cast is used straight
    // away.
    const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
    const float size = text->fontSize;
    // An estimate, not a measurement: 0.56 of the font size for each character. Ten characters at
    // size 20 come to 112 wide; in a box 80 wide that makes 2 lines, so the ink is 80 wide and 48
    // high, if the box is that high.
    const float width = 0.56f * size * static_cast<float>(text->PlainText().size());
    // The inner max keeps a box without width from dividing by zero; the outer one gives an empty
    // label one line.
    const float lines = std::max(1.f, std::ceil(width / std::max(1.f, item.rect.width)));
    const float w = std::min(width, item.rect.width), h = std::min(item.rect.height, lines * size * 1.2f);
    // Only the horizontal part of the anchor is used. The block of lines is centred vertically in
    // the box whatever the anchor says.
    const std::string_view align = [&] {
        switch (text->alignment) {
            case engine::TextAnchor::UpperLeft:
            case engine::TextAnchor::MiddleLeft:
            case engine::TextAnchor::LowerLeft: return "left";
            case engine::TextAnchor::UpperRight:
            case engine::TextAnchor::MiddleRight:
            case engine::TextAnchor::LowerRight: return "right";
            default: return "centre";
        }
    }();
    // With a box from x 100 to 300 and ink 112 wide, left starts at 100, right at 188 and centre
    // at 144.
    const float x = align == "left" ? item.rect.x : align == "right" ? item.rect.XMax() - w : item.rect.Center().x - w / 2;
    return {x, item.rect.Center().y - h / 2, w, h};
}

}  // namespace

// Reads the draw list as it stands at the call, so the result holds for the current frame only and
// has to be fetched again after the game has stepped.
std::vector<engine::Rect> FirstSessionPlay::GuideRects() const {
    std::vector<engine::Rect> rects;
    for (const engine::UIDrawItem& item : engine::ui::CollectDrawList()) {
        if (item.kind != engine::UIDrawItem::Kind::Image || !Shown(item)) continue;
        const engine::Object& o = item.graphic->GetObject();
        // The overlay's balloon is matched by the start of its name, so differently suffixed
        // balloons all count; the shop's must be named exactly Balloon.
        const bool overlay = Under(o, "UITutorial") && (o.Name() == "Character" || o.Name().starts_with("Balloon"));
        const bool shop = Under(o, "ShopTutorialGuide") && o.Name() == "Balloon";
        if (overlay || shop) rects.push_back(item.rect);
    }
    return rects;
}

// Uses only non-fatal checks, so one call can report several covered things. With no guide on
// screen nothing is checked, the finger included.
void FirstSessionPlay::ExpectStepLeavesInSight(const std::string& step) const {
    const std::vector<engine::Rect> guide = GuideRects();
    if (guide.empty()) return;
    const std::vector<engine::UIDrawItem> items = engine::ui::CollectDrawList();
    std::vector<engine::Rect> holes;
    std::vector<engine::Rect> fingers;
    for (const engine::UIDrawItem& item : items) {
        if (!Shown(item)) continue;
        const engine::Object& o = item.graphic->GetObject();
        // The holes in the dimming layers stand for the controls the step points at. They are all
        // gathered before anything is compared, so the order of the draw list does not matter.
        if (o.Name() == "BlackScreen" || (o.Name() == "Dim" && Under(o, "ShopTutorialGuide")))
            holes.insert(holes.end(), item.holes.begin(), item.holes.end());
        if (o.Name() == "Tip" && (Under(o, "TapFinger") || Under(o, "ShopTutorialGuide"))) fingers.push_back(item.rect);
    }
    for (const engine::Rect& g : guide) {
        for (const engine::Rect& h : holes)
            EXPECT_FALSE(Overlaps(g, h)) << step << ": the guide " << Describe(g) << " covers what it points at " << Describe(h);
        // The battle's units and edit mode's cards are what the battle's steps teach about.
        for (const engine::UIDrawItem& item : items)
            if (Shown(item) && item.graphic->GetObject().Name() == "LevelUpButton") {
                EXPECT_FALSE(Overlaps(g, item.rect)) << step << ": the guide " << Describe(g) << " covers a card " << Describe(item.rect);
            }
        if (TowerDefensePresenter* p = Presenter(); p && game_.ActiveSceneName() == "World")
            for (Pellmora::World::TowerDefense::Presentation::DefenderAgent* d : p->towerDefenseView->DefenderAgents()) {
                engine::Vec2 at;
                // A unit is tested by a single point 0.8 above its position, not by its whole
                // outline. Units for which no screen point is found are passed over.
                if (game_.WorldToScreen(d->GetTransform().Position() + engine::Vec3{0, 0.8f, 0}, at)) {
                    EXPECT_FALSE(g.Contains(at)) << step << ": the guide " << Describe(g) << " covers the defender " << d->Id();
                }
            }
    }
    // In the pull, the stump and the sword in it.
    if (game_.ActiveSceneName() == "PullSword")
        for (const char* piece : {"SwordRock", "SwordParent", "RightGrip"})
            if (engine::Object* o = game_.Find(piece)) {
                engine::Vec2 at;
                if (!game_.WorldToScreen(o->GetTransform().Position(), at)) continue;
                for (const engine::Rect& g : guide) EXPECT_FALSE(g.Contains(at)) << step << ": the guide " << Describe(g) << " covers " << piece;
            }
    // The finger taps beside the words of what it points at.
    for (const engine::Rect& f : fingers)
        for (const engine::UIDrawItem& item : items) {
            // A label belongs to the pointed control when the centre of its estimated ink lies in
            // a hole; the finger may cover other labels. The ink is compared rather than the
            // label's box, which can be much wider than its words.
            if (item.kind != engine::UIDrawItem::Kind::Text || !Shown(item)) continue;
            const engine::Rect ink = InkOf(item);
            bool inHole = false;
            for (const engine::Rect& h : holes) inHole = inHole || h.Contains(ink.Center());
            if (inHole) {
                EXPECT_FALSE(Overlaps(f, ink)) << step << ": the finger " << Describe(f) << " covers the words \""
                                               << dynamic_cast<const engine::Text*>(item.graphic)->PlainText() << "\"";
            }
        }
}

// The check comes first but does not stop the test, so a step that fails it still gets its
// picture.
void FirstSessionPlay::Look(const std::string& step) {
    ExpectStepLeavesInSight(step);
    Shot(step);
}

void FirstSessionPlay::WaitForStep(TutorialId id, double seconds, bool fight) {
    std::string covered;
    auto lookAtFight = [&] {
        TowerDefensePresenter* p = Presenter();
        // Once something has been found covered, later frames are not searched, so the message
        // describes the first frame in which it happened.
        if (!p || !covered.empty()) return;
        const std::vector<engine::Rect> guide = GuideRects();
        std::vector<std::pair<std::string, engine::Vec3>> seen;
        // Raiders that are dead or switched off are left out, since the guide may lie over them.
        for (auto* a : p->towerDefenseView->AttackerAgents())
            if (!a->IsDead() && a->GetObject().ActiveInHierarchy()) seen.emplace_back("a raider", a->Position() + engine::Vec3{0, 0.8f, 0});
        for (auto* d : p->towerDefenseView->DefenderAgents())
            seen.emplace_back(fmt::format("the defender {}", d->Id()), d->GetTransform().Position() + engine::Vec3{0, 0.8f, 0});
        if (p->towerDefenseView->lastWaypoint) seen.emplace_back("the goal", p->towerDefenseView->lastWaypoint->Position());
        for (const auto& [what, world] : seen) {
            engine::Vec2 at;
            if (!game_.WorldToScreen(world, at)) continue;
            for (const engine::Rect& g : guide)
                if (g.Contains(at)) covered = fmt::format("{} at ({:.0f}, {:.0f}) under the guide {}", what, at.x, at.y, Describe(g));
        }
    };
    const bool reached = game_.RunUntil(
        [&] {
            // The defeat is noted before the condition below is worked out, so it counts in the
            // same frame. It stays noted across later waits until AllowDefeat(false) clears it.
            if (TowerDefensePresenter* p = Presenter(); p && p->CurrentStateName() == "defeatState") sawDefeat_ = true;
            if (fight) lookAtFight();
            // A defeat that is not allowed ends the wait at once instead of letting the time run
            // out.
            return Tutorial::IsNext(id) || (sawDefeat_ && !allowDefeat_);
        },
        seconds);
    // Checked ahead of the fatal assertions, so a covered unit is reported even when the wait
    // itself failed.
    EXPECT_EQ(covered, "") << "waiting for " << Pellmora::TutorialIdExtension::ToName(id);
    // Has to come before the test of reached: the wait also returns true when it was ended by a
    // defeat, so reached alone would let a lost battle pass.
    ASSERT_FALSE(sawDefeat_ && !allowDefeat_) << "the battle was lost on the way to " << Pellmora::TutorialIdExtension::ToName(id)
                                              << "; on screen: " << game_.VisibleTexts();
    ASSERT_TRUE(reached) << "waited for " << Pellmora::TutorialIdExtension::ToName(id) << ", the tutorial is at "
                         << Pellmora::TutorialIdExtension::ToName(Tutorial::NextTutorialId()) << "; on screen: " << game_.VisibleTexts();
}

void FirstSessionPlay::TapWhenReady(const std::string& control, double seconds) {
    ASSERT_TRUE(game_.TapWhenReady(control, seconds)) << game_.LastProblem();
}

// Without the variable the call does nothing and the count stays where it is. With it, the first
// picture for the prefix seed1_60fps_ is seed1_60fps_01_splash.png, and the number keeps the files
// in the order of play.
void FirstSessionPlay::Shot(const std::string& name) {
    const char* dir = std::getenv("PELLMORA_E2E_SHOTS");
    if (!dir) return;
    const std::string path = fmt::format("{}/{}{:02}_{}.png", dir, shotPrefix_, ++shotCount_, name);
    EXPECT_TRUE(game_.Screenshot(path)) << game_.LastProblem();
}

void FirstSessionPlay::OpenEditModeFor(TutorialId step, const std::string& look) {
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EditModeButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(step, 3));
    game_.RunSeconds(2);
    Look(look);
}

// The place is used directly as an index into PlaceMinionList, so it must be a valid index there.
void FirstSessionPlay::PutMinionOnPlace(int place, const PanelStep& panel) {
    ASSERT_TRUE(TapDefenderPlace(game_, place)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(panel.step, 3));
    // The exact number of cells is waited for because the choice is made by index: the first
    // minion is cell 0 of 1, the summoned one cell 1 of 2.
    ASSERT_TRUE(game_.RunUntil([&] { return MinionPanelCells(game_).size() == panel.cells; }, 3)) << game_.VisibleTexts();
    game_.RunSeconds(1.5);
    Look(panel.look);
    ASSERT_TRUE(TapMinionPanelCell(game_, panel.cell)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(panel.placed, 3));
    // The tutorial moving on is not taken as proof; the saved team must hold a minion at that
    // place too.
    ASSERT_NE(SaveData::Team::PlaceMinionList()[static_cast<size_t>(place)], nullptr);
}

void FirstSessionPlay::PullTheFirstSword() {
    game_.Boot();
    game_.RunSeconds(1);
    Shot("splash");
    // The splash and the opening movie lead into the first pull.
    ASSERT_TRUE(game_.RunUntil([&] { return game_.ActiveSceneName() == "OpeningMovie"; }, 60)) << game_.LastProblem();
    game_.RunSeconds(2);
    Shot("opening");
    ASSERT_TRUE(game_.WaitForScene("PullSword", 60)) << game_.LastProblem();
    int n = 0;
    for (TutorialId step : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        ASSERT_NO_FATAL_FAILURE(WaitForStep(step, 10));
        game_.RunSeconds(1.5);
        Look(fmt::format("sword_pull_{}", ++n));

        // This tap is what moves the tutorial on: the next turn waits for the following step, and
        // after the fourth the wait below the loop does.
        game_.TapAt(Centre);
    }
    // The tutorial already stands at the world's first step here, although the sword is still to
    // be pulled in this scene.
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldEscapingPeople, 10));
    ASSERT_TRUE(game_.RunUntil([&] { return game_.IsTappable("TapArea"); }, 10)) << game_.VisibleTexts();
    Shot("pull_start");
    ASSERT_TRUE(game_.Tap("TapArea")) << game_.LastProblem();
    // Pulled out by holding on.
    game_.PressAt(Centre);
    game_.RunSeconds(0.6);  // he takes hold
    // On screen both hands stay on the hilt, through the pull and his cheering after it.
    float farthest = 0;
    // Measures the hands in every frame it is called for and keeps the largest distance over all
    // the runs below.
    auto handsOnHilt = [&] {
        for (const char* side : {"Left", "Right"}) {
            engine::Object* hand = game_.Find(std::string(side) + "Hand");
            engine::Object* grip = game_.Find(std::string(side) + "Grip");
            engine::Vec2 h, g;
            if (hand && grip && game_.WorldToScreen(hand->GetTransform().Position(), h) && game_.WorldToScreen(grip->GetTransform().Position(), g))
                farthest = std::max(farthest, (h - g).Length());
        }
        // Never being satisfied makes RunUntil go on for its full time, so the lambda serves as a
        // measurement for each frame.
        return false;
    };
    game_.RunUntil(handsOnHilt, 0.4);
    Shot("pulling");
    // The comma form measures first and then lets the button alone decide when the hold has lasted
    // long enough.
    const bool pulled = game_.RunUntil([&] { handsOnHilt(); return game_.IsTappable("NextButton"); }, 20);
    // Released before the assertion, so that a failed pull does not return with the pointer still
    // down.
    game_.ReleaseAt(Centre);
    ASSERT_TRUE(pulled) << game_.VisibleTexts();
    game_.RunUntil(handsOnHilt, 3);
    EXPECT_LT(farthest, 2.f) << "a hand came off the hilt by " << farthest << " px";
    Shot("pull_result");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("NextButton"));
    ASSERT_TRUE(game_.WaitForScene("World", 10)) << game_.LastProblem();
}

void FirstSessionPlay::PlaceTheFirstMinionAndFight() {
    // The opening: the villagers flee, the hero runs in, the first raider comes and stops.
    ASSERT_TRUE(game_.RunUntil([&] { return Presenter() && Presenter()->IsReady(); }, 30));
    game_.RunSeconds(3);
    Look("escaping_people");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldComingFirstEnemy, 30));
    game_.RunSeconds(1.5);
    Look("coming_first_enemy");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldAboutTowerDefense, 30));
    game_.RunSeconds(2);
    Look("about_tower_defense");
    // A click quicker than a frame is a touch all the same.
    game_.QuickTapAt({270, 600});
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton1, 3));
    game_.RunSeconds(1);
    Look("tap_to_edit_button_1");
    ASSERT_NO_FATAL_FAILURE(OpenEditModeFor(TutorialId::TdWorldRelocateMode, "relocate_mode"));
    ASSERT_NE(game_.Find("EnhanceMode"), nullptr);
    // Edit mode's ribbon asks for what the guide asks.
    EXPECT_EQ(game_.TextOf("EnhanceMode/Hint"), "Tap an empty spot for a minion");
    ASSERT_TRUE(Presenter()->towerDefenseView->IsPause());

    // The starting minion goes on place 4, the only place the tutorial lets through.
    engine::Vec2 elsewhere;
    ASSERT_TRUE(DefenderPlaceOnScreen(game_, 2, elsewhere));
    game_.TapAt(elsewhere);
    // A few frames give the panel the chance to open, so that finding it empty means something.
    game_.Step(3);
    EXPECT_TRUE(MinionPanelCells(game_).empty()) << "a place the tutorial keeps shut opened the panel";
    ASSERT_NO_FATAL_FAILURE(PutMinionOnPlace(4, {TutorialId::TdMinionSelectFirst, 1, 0, TutorialId::TdWorldTapToOkButton, "minion_select_first"}));
    // The hero and the minion just placed; the hero counts as a defender.
    EXPECT_EQ(Presenter()->towerDefenseView->DefenderAgents().size(), 2u);
    game_.RunSeconds(1);
    Look("tap_to_ok_button");

    // OK: the raider walks on and falls to the hero and the minion.
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldLetsDefeatFirstEnemy, 3));
    EXPECT_EQ(game_.Find("EnhanceMode"), nullptr);
    EXPECT_FALSE(game_.IsTappable("EditModeButton"));
    game_.RunSeconds(1.5);
    Look("lets_defeat_first_enemy");
    // The fight is watched frame by frame here, which the shorter waits above do not ask for.
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton2, 60, true));
}

void FirstSessionPlay::LevelUpTheMinion() {
    game_.RunSeconds(1);
    Look("tap_to_edit_button_2");
    ASSERT_NO_FATAL_FAILURE(OpenEditModeFor(TutorialId::TdWorldTapToUpgradeButton, "tap_to_upgrade_button"));
    EXPECT_EQ(game_.TextOf("EnhanceMode/Hint"), "Tap the card to level up");
    // Read before the tap, as the check below only asks that the level-up cost something, not how
    // much.
    const int32_t coins = SaveData::GetUserResource(Pellmora::UserResourceType::Coin);
    ASSERT_NO_FATAL_FAILURE(TapWhenReady(LevelUpButtonPath(4)));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToUpgradeOkButton, 3));
    // Place 4 is where PlaceTheFirstMinionAndFight put the starting minion, so this part relies on
    // that one having run.
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[4]->lv, 2);
    EXPECT_LT(SaveData::GetUserResource(Pellmora::UserResourceType::Coin), coins);
    game_.RunSeconds(1);
    Look("tap_to_upgrade_ok_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldLetsDefeat3Enemies, 3));
}

void FirstSessionPlay::FightTheThreeRaiders(double seconds) {
    // The presenter is used without a null test, so the battle must already be up when this part
    // is called. It can be called again after a lost try, as it waits for a full wave of three
    // first.
    ASSERT_TRUE(game_.RunUntil([&] { return Presenter()->towerDefenseView->AttackerAgents().size() == 3; }, 30));
    game_.RunSeconds(2);
    Look("lets_defeat_3_enemies");
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToStoreButton, seconds, true));
    EXPECT_EQ(SaveData::QuestStage(), 1);  // the tutorial's waves keep the position
}

void FirstSessionPlay::SummonAndPlaceTheSecondMinion() {
    game_.RunSeconds(1);
    Look("tap_to_store_button");
    // The shop's free summon, then back to the world.
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("ShopButton"));
    ASSERT_TRUE(game_.WaitForScene("Shop", 10)) << game_.LastProblem();
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdShopTapToMinionGachaSolo, 5));
    game_.RunSeconds(1.5);
    Look("shop_tap_to_minion_gacha_solo");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("Minion1Button"));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdShopTapToBackButton, 10));
    // The starting minion and the one just summoned.
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 2u);
    // The summoned card shows until the screen is tapped.
    ASSERT_TRUE(game_.RunUntil([&] { return game_.Find("TapToContinue") != nullptr; }, 10)) << game_.VisibleTexts();
    game_.RunSeconds(1);
    game_.TapAt(Centre);
    game_.RunSeconds(1.5);
    Look("shop_tap_to_back_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("BackButton", 20));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::TdWorldTapToEditButton3, 10));
    // The tutorial's step alone does not tell that the shop has gone, so its scene is waited out
    // before the world is looked at.
    ASSERT_TRUE(game_.RunUntil([&] { return !game_.IsSceneLoaded("Shop"); }, 10));
    game_.RunSeconds(1);
    Look("tap_to_edit_button_3");

    // The summoned minion goes on place 1.
    ASSERT_NO_FATAL_FAILURE(OpenEditModeFor(TutorialId::TdWorldTapToLayoutAgainButton, "tap_to_layout_again_button"));
    // The panel now offers two minions, and cell 1 is the summoned one.
    ASSERT_NO_FATAL_FAILURE(
        PutMinionOnPlace(1, {TutorialId::TdMinionSelectGotByGacha, 2, 1, TutorialId::TdWorldTapToEndLayoutAgainButton, "minion_select_got_by_gacha"}));
    game_.RunSeconds(1);
    Look("tap_to_end_layout_again_button");
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("EnhanceMode/OkButton"));
    // None as the next step means that the tutorial has nothing left to ask.
    ASSERT_NO_FATAL_FAILURE(WaitForStep(TutorialId::None, 3));
    game_.RunSeconds(1);
    Look("tutorial_over");
}

}  // namespace e2e
