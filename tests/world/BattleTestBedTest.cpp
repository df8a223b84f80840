// The battle test bed's components over the battle field: the stream of attackers against the
// placed defenders, the Q key, the scouts walking the waypoint graph, the scripted duel, and the
// pointer-held effect flash and walk.
#include <algorithm>
#include <vector>

#include "BattleFieldFixture.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "world/towerdefense/presentation/testbed/AgentTestController.h"
#include "world/towerdefense/presentation/testbed/AnimatorTestController.h"
#include "world/towerdefense/presentation/testbed/EffectTestController.h"
#include "world/towerdefense/presentation/testbed/SceneQuery.h"
#include "world/towerdefense/presentation/testbed/TestAgent.h"
#include "world/towerdefense/presentation/testbed/TestController.h"

namespace battletest {
namespace {

using namespace TD::Presentation;

// Gives the tests a TestController wired to the field fixture, and a view of the attackers now
// active in the scene. DuelTest derives from it to reuse the same field and pools.
class TestBedTest : public BattleFieldFixture {
protected:
    // The deferred scope lives until return, so waypoints, places and pools are all assigned
    // before the component wakes. The places are indexed unchecked: the caller must ask for no
    // more than the field has. With 0 places no defender stands in the attackers' way.
    TestController* Stream(int count, int places) {
        engine::DeferredAwake deferred;
        auto* c = engine::Object::Create("TestController")->AddComponent<TestController>();
        c->spawnAgentCount = count;
        c->waypointService = engine::Handle<WaypointService>(field.waypointService);
        c->startWaypoint = engine::Handle<Waypoint>(field.view->firstWaypointCenter);
        c->goalWaypoint = engine::Handle<Waypoint>(field.view->lastWaypoint);
        c->spawnPoint = field.view->spawnPointCenter->GetHandle();
        for (int i = 0; i < places; ++i) c->defenderPlace.push_back(field.view->defenderPlaces[static_cast<size_t>(i)]->GetHandle());
        c->objectPoolService = pools;
        return c;
    }
    std::vector<AttackerAgent*> Attackers() { return SceneQuery::ActiveComponents<AttackerAgent>(); }
};

TEST_F(TestBedTest, AStreamOfThreeSendsThreeKindsEachAfterItsOwnPause) {
    TestController* stream = Stream(3, 2);
    std::vector<int64_t> frames;
    size_t seen = 0;
    // The condition runs as a per-frame probe: whenever the id list has grown it notes the frame
    // number. Asking for seen > 0 keeps the wait from ending before the first attacker is out. The
    // limit of 60 * 20 frames is 20 seconds at 60 frames a second.
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            if (stream->SpawnedIds().size() > seen) {
                seen = stream->SpawnedIds().size();
                frames.push_back(harness->Engine().Time().frameCount);
            }
            return !stream->IsSpawning() && seen > 0;
        },
        60 * 20));
    EXPECT_EQ(stream->SpawnedIds(), (std::vector<uint64_t>{500001, 500002, 500003}));
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 12) << i;  // at least 0.2 s
    // The defenders stand on their places with the test status and defend.
    ASSERT_EQ(stream->Defenders().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        DefenderAgent* d = stream->Defenders()[i].Get();
        EXPECT_EQ(d->Id(), 200001 + i);
        EXPECT_EQ(d->Entity().DefaultStatus().Atk(), 1000);
        EXPECT_EQ(d->GetObject().Parent(), field.view->defenderPlaces[i]);
        EXPECT_NE(d->CurrentStateName(), "");
    }
    // Looks only at attackers still on the field; one that has already left is not checked here.
    for (AttackerAgent* a : Attackers()) {
        EXPECT_EQ(a->Entity().DefaultStatus().Hp(), 8000);
        EXPECT_EQ(a->GetWaypointService(), field.waypointService);
    }
}

TEST_F(TestBedTest, EveryAttackerGoesBackToItsPoolAtTheGoalOrDead) {
    TestController* stream = Stream(3, 0);
    // The wait accepts either ending, so an unexpected defeat does not run into the time limit but
    // shows in the last check, where all three must have reached the goal. With no defenders
    // placed, nothing should defeat them.
    ASSERT_TRUE(harness->RunUntil([&] { return stream->ReachedGoalCount() + stream->DefeatedCount() == 3; }, 60 * 90));
    harness->Step(2);
    EXPECT_TRUE(Attackers().empty());
    EXPECT_EQ(pools->RentCount(), 0u);
    EXPECT_EQ(stream->ReachedGoalCount(), 3);
}

TEST_F(TestBedTest, TheQKeyStrikesEveryAttackerOnTheFieldAndNothingWithoutOne) {
    TestController* stream = Stream(2, 0);
    harness->Step(2);
    // The key is down for exactly one step, so one press is one strike. Only the first attacker is
    // out after two frames, hence the count of 1 in the log.
    engine::Input::FeedKeyDown(engine::KeyCode::Q);
    harness->Step();
    engine::Input::FeedKeyUp(engine::KeyCode::Q);
    EXPECT_TRUE(harness->Logs().Contains("Q strikes 1 attackers"));

    ASSERT_TRUE(harness->RunUntil([&] { return stream->SpawnedIds().size() == 2; }, 60 * 5));
    harness->Step();
    const auto before = Attackers();
    ASSERT_EQ(before.size(), 2u);
    // The first attacker has already been struck once, so the two no longer share one figure. Hit
    // points are read just before the second press and each attacker must lose exactly 500 from
    // its own.
    std::vector<int64_t> hp;
    for (AttackerAgent* a : before) hp.push_back(a->Entity().CurrentHp());
    engine::Input::FeedKeyDown(engine::KeyCode::Q);
    harness->Step();
    engine::Input::FeedKeyUp(engine::KeyCode::Q);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->Entity().CurrentHp(), hp[i] - 500);
}

TEST_F(TestBedTest, AScoutPastTheLastLineStartsAgainFromItsRespawnPoint) {
    field.view->SetMapPattern(1);
    engine::Object* o = engine::Object::Create("TestAgent");
    o->GetTransform().SetPosition(field.view->spawnPointLeft->GetTransform().Position());
    auto* nav = o->AddComponent<engine::NavMeshAgent>();
    nav->speed = 6;
    nav->acceleration = 40;
    auto* scout = o->AddComponent<TestAgent>();
    scout->respawnPoint = field.view->spawnPointLeft->GetHandle();
    scout->waypointService = engine::Handle<WaypointService>(field.waypointService);
    harness->Step();
    // The waypoint is handed over after a first step, and ProcessNextWaypoint then sets the scout
    // walking from it.
    scout->AddWaypoint(field.view->firstWaypointLeft);
    scout->ProcessNextWaypoint();
    std::vector<int> lines;
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            // A line is noted only when it differs from the last one noted, so several frames or
            // waypoints on one line give one entry. This comes before the reset test, so the frame
            // that ends the run can still add the line of the new start: 0, 1, 2, 3, 4, then 0
            // again.
            if (Waypoint* w = scout->Current(); w && (lines.empty() || lines.back() != w->logicalPosition.y))
                lines.push_back(w->logicalPosition.y);
            return scout->Resets() > 0;
        },
        60 * 60));
    // It went line by line down to the goal, then starts again from its first waypoint.
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(scout->Current(), field.view->firstWaypointLeft);
    const engine::Vec3 respawn = field.view->spawnPointLeft->GetTransform().Position();
    // At speed 6 the scout covers at most 0.1 units in a frame of 1/60 s, so 0.3 leaves room for
    // about three frames of walking after the reset. Height is not compared.
    EXPECT_NEAR(o->GetTransform().Position().x, respawn.x, 0.3f);
    EXPECT_NEAR(o->GetTransform().Position().z, respawn.z, 0.3f);
}

class DuelTest : public TestBedTest {
protected:
    // Sets up the duel without an attacker: the controller has to rent that itself, which the
    // tests rely on. The route is just the first and the last waypoint of the centre. Without a
    // defender its handle stays unset.
    AgentTestController* Duel(bool withDefender) {
        engine::DeferredAwake deferred;
        auto* duel = engine::Object::Create("AgentTestController")->AddComponent<AgentTestController>();
        duel->objectPoolService = pools;
        duel->waypoints = {engine::Handle<Waypoint>(field.view->firstWaypointCenter),
                           engine::Handle<Waypoint>(field.view->lastWaypoint)};
        if (withDefender) {
            DefenderAgent* d = pools->RentDefender(200001);
            d->GetTransform().SetPosition(field.view->defenderPlaces[1]->GetTransform().Position());
            duel->defenderAgent = engine::Handle<DefenderAgent>(d);
        }
        return duel;
    }
};

TEST_F(DuelTest, TwoBlowsDownTheAttackerAndAFreshOneWalks) {
    AgentTestController* duel = Duel(false);
    ASSERT_TRUE(harness->RunUntil([&] { return duel->CurrentStage() == AgentTestController::Stage::Walking; }, 60));
    AttackerAgent* first = duel->attackerAgent.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Entity().DefaultStatus().Def(), 100);
    EXPECT_EQ(first->Entity().CurrentHp(), 1000);
    // The blows come about a second apart, and the extra 0.05 s puts each check just after one.
    // The first takes 900 of 1000 hit points, past a defence of 100, and leaves 100; a second of
    // the same size goes below zero and kills.
    harness->RunSeconds(1.05);
    EXPECT_EQ(first->Entity().CurrentHp(), 100);
    harness->RunSeconds(1.0);
    EXPECT_TRUE(first->IsDead());
    ASSERT_TRUE(harness->RunUntil([&] { return duel->CurrentStage() == AgentTestController::Stage::Rematch; }, 60 * 5));
    harness->Step(3);
    // The handle is read again because the controller replaces its attacker. The pool may hand out
    // the same object once more, so the test looks for a living, active, moving agent and does not
    // ask for a pointer other than first.
    AttackerAgent* fresh = duel->attackerAgent.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(fresh->IsDead());
    EXPECT_EQ(fresh->Entity().DefaultStatus().Speed(), 1);
    EXPECT_EQ(fresh->CurrentStateName(), "moveState");
    EXPECT_TRUE(harness->Logs().Contains("new attackerAgent = "));
}

TEST_F(DuelTest, WithoutAnAttackerToRentTheDuelEnds) {
    // The pools are built before the erase so that there is an entry to take out, and the duel is
    // made afterwards so that it finds no attacker to rent. The defender is present, which leaves
    // the missing attacker as the one reason to end.
    pools->Initialize();
    pools->attackerAgentPools.erase(AgentTestController::AttackerId);
    AgentTestController* duel = Duel(true);
    harness->Step(5);
    EXPECT_EQ(duel->CurrentStage(), AgentTestController::Stage::Ended);
    EXPECT_EQ(duel->attackerAgent.Get(), nullptr);
    EXPECT_TRUE(harness->Logs().Contains("the duel ends", engine::log::Level::Warning));
    // Three more seconds show that Ended is final and that no later stage starts by itself.
    harness->RunSeconds(3);
    EXPECT_EQ(duel->CurrentStage(), AgentTestController::Stage::Ended);
}

TEST_F(TestBedTest, HoldingThePointerFlashesEveryEffectAndSendsTheModelThere) {
    TestController* stream = Stream(1, 1);
    // The attacker must be out before the pointer goes down, since the flash count below expects
    // one attacker and one defender.
    ASSERT_TRUE(harness->RunUntil([&] { return stream->SpawnedIds().size() == 1; }, 60 * 3));
    engine::Object::Create("EffectTestController")->AddComponent<EffectTestController>();
    engine::Object* walker = engine::Object::Create("AnimatorTestController");
    walker->GetTransform().SetPosition({-3, 0.5f, 1});
    auto* nav = walker->AddComponent<engine::NavMeshAgent>();
    auto* walk = walker->AddComponent<AnimatorTestController>();
    walk->agent = engine::Handle<engine::NavMeshAgent>(nav);
    walk->camera = engine::Handle<engine::Camera>(field.camera);
    harness->Step(2);

    const engine::Vec3 target{2, 0.5f, 4};
    // Projecting the target through the field's own camera gives the screen point under which it
    // lies, so the test does not depend on how the camera is placed.
    const engine::Vec3 screen = field.camera->WorldToScreenPoint(target);
    engine::Input::FeedPointerDown({screen.x, screen.y});
    harness->Step();
    // The attacker and the defender both show the flash.
    int flashing = 0;
    for (auto* fx : SceneQuery::ActiveComponents<Pellmora::Boss::Presentation::EffectPlayer>())
        flashing += fx->meshRenderer && fx->meshRenderer->SharedMaterial() != fx->DefaultEnemyMaterial();
    EXPECT_EQ(flashing, 2);
    engine::Input::FeedPointerUp({screen.x, screen.y});
    // No step has run since the release, so this is the destination set while the pointer was
    // held.
    EXPECT_NEAR(nav->Destination().x, target.x, 0.2f);
    EXPECT_NEAR(nav->Destination().z, target.z, 0.2f);
}

}  // namespace
}  // namespace battletest
