// The stage: formations, the order units take their places in, and the HUD it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "BossFixture.h"
#include "boss/presentation/BattleView.h"
#include "boss/presentation/BossHUD.h"
#include "boss/presentation/HeadUIPresenter.h"
#include "engine/core/Template.h"
#include "boss/presentation/LocatorSet.h"
#include "boss/presentation/PositionSelector.h"
#include "engine/ui/Selectable.h"

namespace bosstest {
namespace {

using Pellmora::Boss::Domain::BattleAgentEntity;
using Pellmora::Boss::Presentation::BattleView;
using Pellmora::Boss::Presentation::BossHUD;
using Pellmora::Boss::Presentation::CharacterView;
using Pellmora::Boss::Presentation::LocatorSet;
using Pellmora::Boss::Presentation::PositionSelector;
using engine::Vec3;

// Builds a formation by hand: an object carrying the LocatorSet, with one child object per point,
// listed in the order given. count is filled from the same vector as the locators, so the two
// agree. The caller gets a bare pointer and frees nothing; the fixture destroys every object when
// the test ends.
LocatorSet* Set(const std::string& name, const std::vector<Vec3>& points, LocatorSet::LocatorSetKind kind = LocatorSet::LocatorSetKind::None) {
    engine::Object* o = engine::Object::Create(name);
    auto* set = o->AddComponent<LocatorSet>();
    set->count = static_cast<int>(points.size());
    set->setKind = kind;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Object* l = engine::Object::Create(fmt::format("L{}", i), o);
        l->GetTransform().SetPosition(points[i]);
        set->locators.emplace_back(l);
    }
    // Left switched off, so that an active formation later on proves the selector turned it on.
    o->SetActive(false);
    return set;
}

class BattleViewTest : public BossFixture {};

// The two-place case would come out reversed if the whole list were sorted, because -5 is less
// than 5. With the first place held back, only one place is left and there is nothing to sort.
TEST_F(BattleViewTest, AFormationKeepsItsLeaderFirstThenGoesByDepth) {
    EXPECT_EQ(Set("Two", {{0, 0, 5}, {1, 0, -5}})->CreateOrderedPosition(), (std::vector<Vec3>{{0, 0, 5}, {1, 0, -5}}))
        << "two places stay as listed";
    // The first place stays in front although -3 and -1 are both smaller than its 0. The rest,
    // with z of -1, -3, -1, become -3, -1, -1, and x = 1 still comes before x = 3, so the sort has
    // to be a stable one.
    EXPECT_EQ(Set("Four", {{0, 0, 0}, {1, 0, -1}, {2, 0, -3}, {3, 0, -1}})->CreateOrderedPosition(),
              (std::vector<Vec3>{{0, 0, 0}, {2, 0, -3}, {1, 0, -1}, {3, 0, -1}}))
        << "after the first, by z ascending; equal z keep their order";
}

// A formation is looked up in the list of its side, by exact number of places and then by kind.
// The two boss formations are the same size and differ in z (9 and 7), so the z of the first place
// tells which one was chosen.
TEST_F(BattleViewTest, TheFormationIsPickedBySideAndSize) {
    auto* selector = engine::Object::Create("Selector")->AddComponent<PositionSelector>();
    LocatorSet* heroTwo = Set("HeroTwo", {{0, 0, -9}, {1, 0, -11}});
    LocatorSet* bossFive = Set("BossFive", {{0, 0, 9}, {1, 0, 9}, {2, 0, 9}, {3, 0, 9}, {4, 0, 9}});
    LocatorSet* bossFiveShort = Set("BossFiveShort", {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}, {3, 0, 7}, {4, 0, 7}},
                                    LocatorSet::LocatorSetKind::BossShortShortRange);
    selector->heroLocatorSets.emplace_back(heroTwo);
    selector->bossLocatorSets.emplace_back(bossFive);
    selector->bossLocatorSets.emplace_back(bossFiveShort);

    EXPECT_EQ(selector->SelectPositions(2, UnitKind::Player, LocatorSet::LocatorSetKind::None).size(), 2u);
    EXPECT_TRUE(heroTwo->GetObject().ActiveSelf());
    // The only hero formation has two places. Asking for three gives an empty list and not a
    // formation with too few places.
    EXPECT_TRUE(selector->SelectPositions(3, UnitKind::Player, LocatorSet::LocatorSetKind::None).empty());
    EXPECT_EQ(selector->SelectPositions(5, UnitKind::Enemy, LocatorSet::LocatorSetKind::None)[0].z, 9) << "the first five-set whatever its kind";
    EXPECT_EQ(selector->SelectPositions(5, UnitKind::Enemy, LocatorSet::LocatorSetKind::BossShortShortRange)[0].z, 7);
    // Two places would fit the hero formation, so the empty answer comes from the unit kind, for
    // which the selector has no list, and not from the size.
    EXPECT_TRUE(selector->SelectPositions(2, static_cast<UnitKind>(7), LocatorSet::LocatorSetKind::None).empty());
}

// Joins the two orders: places come as leader first and then by z, units as leader first and then
// by reach. The nth unit in the one order takes the nth place in the other, on both sides.
TEST_F(BattleViewTest, TheLeadersStandFirstAndTheOthersByReachShortestFirst) {
    engine::Object* root = engine::Object::Create("Stage");
    auto* selector = root->AddComponent<PositionSelector>();
    // Places in the order the formation gives them: the first, then by z ascending.
    selector->heroLocatorSets.emplace_back(Set("Heroes", {{0, 0, -8}, {-2, 0, -12}, {0, 0, -11}, {2, 0, -10}}));
    // The bosses' places are already in their final order: 12 is held as the first, then 9 and 10
    // ascend.
    selector->bossLocatorSets.emplace_back(Set("Bosses", {{0, 0, 12}, {-2, 0, 9}, {2, 0, 10}}));
    auto* view = root->AddComponent<BattleView>();
    view->positionSelector = engine::Handle<PositionSelector>(selector);
    const Pellmora::Status s(10, 0, 100, 0);
    // 200002 shoots (long), 200003 reaches middling far, 200001 strikes up close; 500005 is a
    // middle-reach monster, 500001 a close one.
    const std::vector<BattleAgentEntity> players = {{100001, s, 1}, {200002, s, 1}, {200003, s, 1}, {200001, s, 2}};
    // Both sides are listed against their reach, so list order cannot pass by chance. Here 500005
    // is listed second but, reaching farther than 500001, has to end in the third place at z = 10.
    const std::vector<BattleAgentEntity> enemies = {{500021, s, 0}, {500005, s, 0}, {500001, s, 0}};
    // An assertion that stops the test, because the checks below dereference the hero and index
    // the enemy list.
    ASSERT_TRUE(view->SetBattleData(players, enemies));

    // Looks a unit up by id, since the order of the agent lists is not what is tested here. A unit
    // that is not found gives (99, 99, 99), a place in neither formation, so the comparison fails
    // and nothing dereferences an empty handle.
    auto at = [](const std::vector<engine::Handle<BattleAgent>>& side, uint64_t id) {
        for (const auto& h : side)
            if (h && h->Id() == id) return h->GetTransform().Position();
        return Vec3{99, 99, 99};
    };
    EXPECT_EQ(at(view->PlayerAgents(), 100001), (Vec3{0, 0, -8}));
    EXPECT_EQ(at(view->PlayerAgents(), 200001), (Vec3{-2, 0, -12}));
    EXPECT_EQ(at(view->PlayerAgents(), 200003), (Vec3{0, 0, -11}));
    EXPECT_EQ(at(view->PlayerAgents(), 200002), (Vec3{2, 0, -10}));
    EXPECT_EQ(at(view->EnemyAgents(), 500021), (Vec3{0, 0, 12}));
    EXPECT_EQ(at(view->EnemyAgents(), 500001), (Vec3{-2, 0, 9}));
    EXPECT_EQ(at(view->EnemyAgents(), 500005), (Vec3{2, 0, 10}));
    EXPECT_EQ(view->HeroAgent()->Id(), 100001u);
    // Enemies face the players; the boss is the one made large.
    BattleAgent* boss = view->EnemyAgents()[0].Get();
    // Compared with a tolerance, because turning by half a circle in floats does not give exactly
    // -1.
    EXPECT_NEAR(boss->GetTransform().Forward().z, -1, 1e-4f);
    EXPECT_GT(boss->GetTransform().LocalScale().x, 1.1f);
    EXPECT_EQ(view->EnemyAgents()[1]->GetTransform().LocalScale().x, 1.f);
    // Four players and three enemies: the service has to know every unit that was placed.
    EXPECT_EQ(view->Service().AgentEntities().size(), 7u);
}

// A missing template costs only the unit concerned, as long as its side still has somebody. Once a
// side is left with no unit at all, SetBattleData returns false.
TEST_F(BattleViewTest, AUnitWithoutATemplateStaysOutAndASideWithNobodyIsNoBattle) {
    auto* view = engine::Object::Create("Stage")->AddComponent<BattleView>();
    const Pellmora::Status s(10, 0, 100, 0);
    EXPECT_TRUE(view->SetBattleData({{100001, s, 1}, {400001, s, 1}}, {{500021, s, 0}}));
    // Three units were given and 400001 was dropped, which leaves one on each side.
    EXPECT_EQ(view->Service().AgentEntities().size(), 2u);
    EXPECT_TRUE(h.Logs().Contains("400001"));

    auto* empty = engine::Object::Create("Stage2")->AddComponent<BattleView>();
    // The hero loads, but the only enemy does not, so one complete side is not enough for a
    // battle.
    EXPECT_FALSE(empty->SetBattleData({{100001, s, 1}}, {{700002, s, 0}}));
}

// Pause and chosen speed are separate: the choice is saved at once, while the scale stays 0 for as
// long as the pause lasts. For "PFP" with nothing saved, the scale goes 1, 0, still 0 after F, and
// then 2 at the second P.
TEST_F(BattleViewTest, PauseStandsTheGameStillAndResumesAtTheSpeedChosenLast) {
    struct Case {
        bool savedFaster;
        const char* taps;  // P pause button, F faster, N normal speed
        float scale;
        bool savedAfter;
    };
    const Case cases[] = {
        {false, "", 1, false},
        {false, "PP", 1, false},  // paused and resumed, never faster: back to 1
        {true, "", 2, true},      // the saved choice holds from the start
        {true, "P", 0, true},
        {true, "PP", 2, true},
        {false, "PFP", 2, true},  // chosen while paused, applied at the resume
        {false, "PF", 0, true},
        {true, "N", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taps) + (c.savedFaster ? " saved faster" : ""));
        // Written before the view is made, because the saved choice must already be in force when
        // StartBattle returns.
        Pellmora::SaveData::SetIsBossBattleSpeedUp(c.savedFaster);
        auto* view = engine::Object::Create("Stage")->AddComponent<BattleView>();
        const Pellmora::Status s(0, 0, 100, 0);
        ASSERT_TRUE(view->SetBattleData({{100001, s, 1}}, {{500021, s, 0}}));
        h.Step();
        view->StartBattle();
        EXPECT_EQ(engine::Time::TimeScale(), c.savedFaster ? 2.f : 1.f);
        for (const char* t = c.taps; *t; ++t) {
            if (*t == 'P') view->TogglePause();
            if (*t == 'F') view->SetSpeedUp();
            if (*t == 'N') view->SetDefaultSpeed();
        }
        EXPECT_EQ(engine::Time::TimeScale(), c.scale);
        // The scale is held in two places, the engine's clock and the game settings, and they must
        // agree after every sequence of taps, a pause included.
        EXPECT_EQ(GameGeneralSettings::TimeScale(), c.scale);
        EXPECT_EQ(Pellmora::SaveData::IsBossBattleSpeedUp(), c.savedAfter);
        // Ending the view inside the loop also keeps the cases apart: the next one starts from a
        // scale of 1 and not from a pause or double speed left behind.
        engine::Destroy(&view->GetObject());
        h.Step();
        EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "the scene's end puts the normal speed back";
    }
}

// The winner is normally announced after the last fall. Here the body disappears first, so the end
// must not depend on that fall being completed.
TEST_F(BattleViewTest, TheEndWaitsForTheLastFallOrForTheBodyToGo) {
    auto* view = engine::Object::Create("Stage")->AddComponent<BattleView>();
    const Pellmora::Status s(10, 0, 100, 0);
    ASSERT_TRUE(view->SetBattleData({{100001, s, 1}}, {{500001, s, 0}}));
    std::vector<UnitKind> winners;
    // Collects every announcement and not just the last, so that the comparison below also fails
    // if the end is announced twice.
    view->BattleCompleteAsObservable().Subscribe([&](UnitKind w) { winners.push_back(w); });
    h.Step();
    view->StartBattle();
    h.Step();
    // The last enemy falls, and its body is taken away before it hits the ground.
    BattleAgent* hero = view->HeroAgent();
    BattleAgent* enemy = view->EnemyAgents()[0].Get();
    // With no defence against an attack of 1000, the single blow below far exceeds the 100 hit
    // points.
    enemy->defaultStatus.def = 0;
    hero->defaultStatus.atk = 1000;
    enemy->TakeDamage(*hero);
    engine::Destroy(&enemy->GetObject());
    h.RunSeconds(4);
    EXPECT_EQ(winners, std::vector<UnitKind>{UnitKind::Player});
    EXPECT_EQ(hero->CurrentStateName(), "Victory");
}

// Covers a bar's whole life: made hidden, sorted by the depth of its unit, and removed at the
// unit's death while the other bar stays.
TEST_F(BattleViewTest, HeadBarsFollowTheirUnitsNearerOnTopAndGoWithTheirDeath) {
    auto* heads = engine::Object::Create("Heads")->AddComponent<Pellmora::Boss::Presentation::HeadUIPresenter>();
    // The template holds only what the presenter needs from a bar, a RectTransform to place and a
    // HeadUI to drive. Both sides share it, as their looks do not matter here.
    heads->playerHeadUITemplate = std::make_shared<engine::Template>("Bar", [](engine::Object& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<Pellmora::Boss::Presentation::HeadUI>();
    });
    heads->enemyHeadUITemplate = heads->playerHeadUITemplate;
    // The unit at z = -8 counts as the nearer one and the unit at z = 8 as the farther.
    BattleAgent* near = Unit(200001, 0, -8, 10, 0, 100);
    BattleAgent* far = Unit(500001, 0, 8, 10, 0, 100);
    auto* nearBar = heads->AddFollowTarget(*near, UnitKind::Player, false);
    auto* farBar = heads->AddFollowTarget(*far, UnitKind::Enemy, false);
    ASSERT_NE(nearBar, nullptr);
    EXPECT_EQ(nearBar->GetObject().Name(), "HeadUI 200001");
    EXPECT_FALSE(nearBar->GetObject().ActiveSelf()) << "hidden until shown";
    // Called directly, so that the order can be read before any step has run.
    heads->UpdatePositions();
    EXPECT_LT(farBar->GetObject().SiblingIndex(), nearBar->GetObject().SiblingIndex()) << "the farther unit's bar underneath";
    h.Step();
    // Taken while the bar still exists. The handle turns false when its object is destroyed,
    // whereas farBar would then be a dangling pointer and must not be used after the blow.
    engine::Handle<engine::Object> bar(&farBar->GetObject());
    far->TakeDamage(*Unit(200002, 0, 0, 1000, 0, 100));
    h.Step();
    EXPECT_FALSE(bar) << "gone at the death, before the fall ends";
    EXPECT_EQ(heads->Bars().size(), 1u);
}

// Seconds are rounded up before they are split into minutes, so the clock shows 0:00 only when no
// time is left. 87.2 becomes 88 and reads 1:28; 59.01 becomes 60 and reads 1:00, not 0:60. Values
// below zero are held at 0:00.
TEST_F(BattleViewTest, TheClockReadsMinutesAndSecondsAndNeverBelowNothing) {
    const std::pair<float, const char*> cases[] = {
        {90, "1:30"}, {87.2f, "1:28"}, {60, "1:00"}, {59.01f, "1:00"}, {5.5f, "0:06"}, {0.256f, "0:01"},
        {12.345f, "0:13"}, {0, "0:00"}, {-0.02f, "0:00"}, {-3, "0:00"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(BossHUD::FormatTime(seconds), shown) << seconds;
}

// A slot that has turned gray never recovers, and of the two speed buttons only the one matching
// the current speed is visible.
TEST_F(BattleViewTest, ASlotTurnsGrayAtNoHitPointsAndTheSpeedButtonsShowTheSpeed) {
    engine::Object* o = engine::Object::Create("HUD");
    auto* hud = o->AddComponent<BossHUD>();
    for (int i = 0; i < 2; ++i) {
        engine::Object* slot = engine::Object::Create("Slot" + std::to_string(i), o);
        auto* view = slot->AddComponent<CharacterView>();
        engine::Object* icon = engine::Object::Create("Icon", slot);
        auto* image = icon->AddComponent<engine::Image>();
        view->iconImage = engine::Handle<engine::Image>(image);
        // The position in this list is the index that SetHp takes.
        hud->characterViews.emplace_back(view);
    }
    auto* on = engine::Object::Create("On", o)->AddComponent<engine::Button>();
    auto* off = engine::Object::Create("Off", o)->AddComponent<engine::Button>();
    hud->speedX2On = engine::Handle<engine::Button>(on);
    hud->speedX2Off = engine::Handle<engine::Button>(off);

    hud->SetHp(0, 0.5f);
    EXPECT_FALSE(hud->characterViews[0]->IsGrayOut());
    hud->SetHp(0, 0);
    // A share below zero, as a blow larger than the remaining hit points would give, counts as
    // fallen just like 0.
    hud->SetHp(1, -0.3f);
    EXPECT_TRUE(hud->characterViews[0]->IsGrayOut()) << "exactly 0 is fallen too";
    EXPECT_TRUE(hud->characterViews[1]->IsGrayOut());
    hud->SetHp(0, 0.8f);
    EXPECT_TRUE(hud->characterViews[0]->IsGrayOut()) << "for good";

    std::vector<bool> asked;
    hud->OnSpeedChangeClick().Subscribe([&](bool faster) { asked.push_back(faster); });
    h.Step();
    // Sets the buttons without asking for anything: a request sent from here would put an extra
    // false at the front of the list checked at the end.
    hud->SetSpeedUp(false);
    EXPECT_FALSE(on->GetObject().ActiveSelf());
    EXPECT_TRUE(off->GetObject().ActiveSelf());
    // A press asks for the opposite of the speed shown and swaps the buttons itself, with no call
    // to SetSpeedUp from outside. Off therefore asks for true, and On then asks for false.
    off->Press();
    EXPECT_TRUE(on->GetObject().ActiveSelf());
    EXPECT_FALSE(off->GetObject().ActiveSelf());
    on->Press();
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace bosstest
