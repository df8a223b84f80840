// Beginning the first battle's steps: which requests begin what, the villagers of the opening,
// and an opening cut short by the scene going.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "sdk/FakeServices.h"
#include "support/Harness.h"
#include "world/towerdefense/presentation/TowerDefenseTutorials.h"

namespace {

using Pellmora::TutorialId;
using Pellmora::World::TowerDefense::Presentation::TowerDefenseTutorials;
using Pellmora::World::TowerDefense::Presentation::Waypoint;
namespace Tutorial = Pellmora::SaveData::Tutorial;

// The fixture object is rebuilt for each test, but the save, the masters and the tutorial state
// are reached through static calls and outlive it. SetUp therefore starts from a reset save, and
// TearDown puts the shared state back so that one test's pending step cannot leak into the next.
class TowerDefenseTutorialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pellmora::SaveData::ResetForTests();
        fakes = sdk::FakeServices::Install();
        // The text source is set before LoadMasters so that the masters come from the fixture
        // directory. TearDown clears it again with a null source.
        Pellmora::MasterResources::SetTextSource(Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        Pellmora::MasterManager::Instance().LoadMasters();
        Pellmora::SaveData::Initialize();
    }
    void TearDown() override {
        Tutorial::ResetForTests();
        Pellmora::SaveData::ResetForTests();
        Pellmora::MasterResources::SetTextSource(nullptr);
        Pellmora::MasterManager::Instance().Clear();
    }

    // The component with an overlay and a binder for every step but the ones left out.
    TowerDefenseTutorials* Make(std::vector<TutorialId> withoutBinder = {}) {
        auto* t = engine::Object::Create("Tutorials")->AddComponent<TowerDefenseTutorials>();
        t->uiTutorial = engine::Handle<Pellmora::UITutorialBehaviour>(Pellmora::BuildTutorialOverlay());
        // Steps that IsWorldTutorial rejects get no binder, so the table holds battle steps only.
        // With the default empty list, each of those steps has one.
        for (TutorialId id : Pellmora::AllTutorialSteps) {
            if (!Tutorial::IsWorldTutorial(id)) continue;
            if (std::find(withoutBinder.begin(), withoutBinder.end(), id) != withoutBinder.end()) continue;
            auto b = std::make_shared<Pellmora::TutorialBinder>();
            b->Id = id;
            t->tutorials.push_back(b);
        }
        // Announcements land in the fixture's list in the order they arrive, and the list outlives
        // the component. Make does not empty it, so a test that builds several components has to
        // clear it between them.
        t->OnBeginTutorialAsObservable().Subscribe([this](TutorialId id) { begun.push_back(id); });
        return t;
    }

    test::Harness harness;
    sdk::FakeServices fakes;
    std::vector<TutorialId> begun;
};

// One row of the table: next is the step the save holds as pending, asked is what Begin receives,
// and begun is the exact list of announcements expected, empty when the request must be ignored.
struct BeginCase {
    const char* name;
    TutorialId next;
    TutorialId asked;
    std::vector<TutorialId> withoutBinder;
    std::vector<TutorialId> begun;
};

TEST_F(TowerDefenseTutorialsTest, BeginsOnlyTheNextStepOfTheBattleAndAnnouncesIt) {
    const BeginCase cases[] = {
        {"the next step begins", TutorialId::TdWorldTapToEditButton2, TutorialId::TdWorldTapToEditButton2, {},
         {TutorialId::TdWorldTapToEditButton2}},
        {"a step that is not next does nothing", TutorialId::TdWorldLetsDefeatFirstEnemy, TutorialId::TdWorldTapToEditButton2,
         {}, {}},
        {"nothing pending, nothing begins", TutorialId::None, TutorialId::TdWorldComingFirstEnemy, {}, {}},
        {"a step of another screen is not the battle's", TutorialId::WorldTapToBoss1, TutorialId::WorldTapToBoss1, {}, {}},
        {"any step asked before the first battle began plays the opening", TutorialId::TdWorldEscapingPeople,
         TutorialId::TdWorldTapToEditButton3, {}, {TutorialId::TdWorldEscapingPeople}},
        // The battle waits for the announcement to send its first raider.
        {"a step without a binder is still announced", TutorialId::TdWorldComingFirstEnemy,
         TutorialId::TdWorldComingFirstEnemy, {TutorialId::TdWorldComingFirstEnemy}, {TutorialId::TdWorldComingFirstEnemy}},
    };
    // The pending step is set before the component is made and asked, and begun is cleared first
    // because the rows share it. In the fifth row the save waits for TdWorldEscapingPeople while
    // TdWorldTapToEditButton3 is asked, and the announcement must name the pending step, not the
    // asked one.
    for (const BeginCase& c : cases) {
        SCOPED_TRACE(c.name);
        begun.clear();
        Tutorial::SetNext(c.next);
        TowerDefenseTutorials* t = Make(c.withoutBinder);
        t->Begin(c.asked);
        EXPECT_EQ(begun, c.begun);
        // Each row builds its own component, so the old one is destroyed and given a frame to go
        // before the next row starts.
        engine::Destroy(&t->GetObject());
        harness.Step();
    }
}

TEST_F(TowerDefenseTutorialsTest, TheOpeningBringsTheHeroInAndHandsOverToTheFirstRaider) {
    Tutorial::SetNext(TutorialId::TdWorldEscapingPeople);
    TowerDefenseTutorials* t = Make();
    engine::Object* hero = engine::Object::Create("Hero");
    t->BindHero(hero);
    t->Begin(TutorialId::TdWorldEscapingPeople);
    t->Begin(TutorialId::TdWorldEscapingPeople);  // asked again while it plays: still one opening
    // No frame has run since Begin, so the hero must already stand at the start of its run and not
    // wait for the first update.
    EXPECT_EQ(hero->GetTransform().Position().z, t->heroRunStartPos.z);
    // One second past the wait the hero is on its way: further along z than the start, with the
    // step still pending. Another HeroRunSeconds ends one second after the run is over, when the
    // hero must be exactly at the tower.
    harness.RunSeconds(TowerDefenseTutorials::HeroWaitSeconds + 1);
    EXPECT_TRUE(Tutorial::IsNext(TutorialId::TdWorldEscapingPeople));
    EXPECT_GT(hero->GetTransform().Position().z, t->heroRunStartPos.z);
    harness.RunSeconds(TowerDefenseTutorials::HeroRunSeconds);
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().z, t->heroTowerPos.z);
    EXPECT_TRUE(Tutorial::IsNext(TutorialId::TdWorldComingFirstEnemy));
    // The exact list also proves that the second Begin was swallowed, since the opening appears
    // once, followed by the step it hands over to.
    EXPECT_EQ(begun, (std::vector<TutorialId>{TutorialId::TdWorldEscapingPeople, TutorialId::TdWorldComingFirstEnemy}));
}

TEST_F(TowerDefenseTutorialsTest, TheSceneGoingDuringTheOpeningStopsItWithoutEndingTheStep) {
    Tutorial::SetNext(TutorialId::TdWorldEscapingPeople);
    TowerDefenseTutorials* t = Make();
    engine::Object* hero = engine::Object::Create("Hero");
    t->BindHero(hero);
    t->Begin(TutorialId::TdWorldEscapingPeople);
    harness.RunSeconds(7);
    // Only the hero is destroyed, so the component can still be asked whether the opening plays.
    // The step stays pending and the next one is not announced, which lets the opening be asked
    // for again.
    engine::Destroy(hero);
    harness.RunSeconds(5);
    EXPECT_TRUE(Tutorial::IsNext(TutorialId::TdWorldEscapingPeople));
    EXPECT_FALSE(t->IsOpeningPlaying());
    EXPECT_EQ(begun.size(), 1u);
}

TEST_F(TowerDefenseTutorialsTest, AVillagerArrivingAtTheEndOfItsPathIsHidden) {
    Tutorial::SetNext(TutorialId::TdWorldEscapingPeople);
    TowerDefenseTutorials* t = Make();
    t->escaperRoot = engine::Object::Create("Escapers")->GetHandle();
    // Builds a villager under escaperRoot with its own waypoint objects, in walking order, and
    // enters it in the table. This has to happen before Begin, which sets the villagers off. No
    // hero is bound here, so the villagers must manage without one.
    auto villager = [&](std::vector<engine::Vec3> path) {
        engine::Object* o = engine::Object::Create("Villager", t->escaperRoot.Get());
        o->AddComponent<engine::NavMeshAgent>()->speed = 4;
        auto* e = o->AddComponent<Pellmora::TutorialEscapeCharacter>();
        for (engine::Vec3 p : path) {
            engine::Object* w = engine::Object::Create("Waypoint");
            w->GetTransform().SetPosition(p);
            e->waypoints.push_back(w->AddComponent<Waypoint>());
        }
        t->escaperTable.emplace_back(e);
        return o;
    };
    engine::Object* near = villager({{0.5f, 0, 0.5f}});  // within reach of its only waypoint
    // Two legs of 6 units make 12, which at speed 4 takes about 3 seconds. The villager is
    // therefore still visible after three frames and hidden once 4 more seconds have passed.
    engine::Object* far = villager({{0, 0, 6}, {6, 0, 6}});
    harness.Step();
    t->Begin(TutorialId::TdWorldEscapingPeople);
    harness.Step(3);
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_TRUE(far->ActiveSelf());
    harness.RunSeconds(4);
    EXPECT_FALSE(far->ActiveSelf());
    // The first waypoint has x 0, so an x near 6 shows that the second leg was walked before
    // hiding. The tolerance of 1 allows for arrival counting a little short of the point.
    EXPECT_NEAR(far->GetTransform().Position().x, 6, 1.0f);
}

}  // namespace
