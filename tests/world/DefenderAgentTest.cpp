// Defenders and attackers on the built field: target choice, attack cadence, the damage rule,
// dying, and the pools they come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BattleFieldFixture.h"
#include "data/Status.h"
#include "engine/core/Engine.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/DefenderAgent.h"

namespace {

using namespace battletest;
using TD::Presentation::AttackerAgent;
using TD::Presentation::DefenderAgent;

class DefenderAgentTest : public BattleFieldFixture {
protected:
    // An attacker standing still at a point, with the given figures.
    AttackerAgent* StandingAttacker(engine::Vec3 p, int64_t hp = 1000, int64_t def = 0) {
        AttackerAgent* a = pools->RentAttacker(500001);
        auto e = a->Entity();
        e.defaultStatus = Pellmora::Status(0, def, hp, 4);
        e.ResetHp();
        a->SetEntity(e);
        a->GetTransform().SetPosition(p);
        a->navMeshAgent->Warp(p);
        return a;
    }
    DefenderAgent* Defender(engine::Vec3 p, Pellmora::AttackRange range, int64_t atk) {
        uint64_t id = range == Pellmora::AttackRange::Long ? LongMinion() : 100001;
        DefenderAgent* d = pools->RentDefender(id);
        auto e = d->Entity();
        e.attackRange = range;
        e.defaultStatus = Pellmora::Status(atk, 0, 100, 0);
        d->SetEntity(e);
        d->GetTransform().SetPosition(p);
        return d;
    }
    uint64_t LongMinion() { return 200001; }
};

TEST_F(DefenderAgentTest, TargetIsTheAttackerNearestTheGoalWithinReachOnTheGround) {
    DefenderAgent* d = Defender({0, 0.5f, 0}, Pellmora::AttackRange::Middle, 10);
    AttackerAgent* far = StandingAttacker({0, 0.5f, 4.5f});
    StandingAttacker({0, 0.5f, 5.5f});                   // beyond reach
    AttackerAgent* low = StandingAttacker({3, 9.f, -3});  // high up, but on the ground plane 4.24 away
    EXPECT_EQ(d->FindMostCloseAttackTarget(5), low);
    auto e = low->Entity();
    e.currentHp = 0;  // the dead are never chosen
    low->SetEntity(e);
    EXPECT_EQ(d->FindMostCloseAttackTarget(5), far);
    EXPECT_EQ(d->FindMostCloseAttackTarget(2), nullptr);
}

// The cadence is counted in game time: at 1x and 2x, with frames longer than the engine lets
// count in full, and with stand-stills at time scale 0 in the middle of swings, a defender
// strikes about once per game second, and never while the game stands still.
TEST_F(DefenderAgentTest, AttacksComeOncePerGameSecondWhateverTheSpeedTheFrameOrTheStandStills) {
    struct Case {
        const char* name;
        float scale;
        float frameDt;
        int stillEvery;  // frames between stand-stills at scale 0 (0: none)
    } cases[] = {{"1x", 1, test::Harness::FrameDt, 0},
                 {"2x", 2, test::Harness::FrameDt, 0},
                 {"long frames", 1, 0.5f, 0},
                 {"2x, long frames", 2, 0.4f, 0},
                 {"stand-stills", 1, test::Harness::FrameDt, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameTime& time = harness->Engine().Time();
        time.timeScale = c.scale;
        AttackerAgent* a = StandingAttacker({0, 0.5f, 1}, 1000000);
        DefenderAgent* d = Defender({0, 0.5f, 0}, Pellmora::AttackRange::Close, 10);
        std::vector<double> hits;
        int64_t last = a->Entity().currentHp;
        int hitsWhileStill = 0;
        d->StartDefense();
        const double start = time.time;
        const double frameGameTime = std::min(c.frameDt, time.maximumDeltaTime) * c.scale;
        auto step = [&](float dt) {
            harness->Step(1, dt);
            if (a->Entity().currentHp == last) return false;
            last = a->Entity().currentHp;
            hits.push_back(time.time - start);
            return true;
        };
        for (int frame = 1; time.time - start < 12.0; ++frame) {
            // Every stillEvery frames the game stands still for half a second of real frames;
            // only a hit already due when it began (landing on its first frame) may come.
            if (c.stillEvery > 0 && frame % c.stillEvery == 0) {
                time.timeScale = 0;
                for (int f = 0; f < 30; ++f)
                    if (step(test::Harness::FrameDt) && f > 0) ++hitsWhileStill;
                time.timeScale = c.scale;
            }
            step(c.frameDt);
        }
        EXPECT_EQ(hitsWhileStill, 0);
        ASSERT_GE(hits.size(), 5u);
        // A second from the start of one attack to the next, plus the random wait before a
        // swing and the frames the waits end on.
        const double slack = 0.05 + 2 * frameGameTime + 1e-3;
        for (size_t i = 1; i < hits.size(); ++i) {
            EXPECT_GE(hits[i] - hits[i - 1], 1.0 - 1e-3) << "hit " << i;
            EXPECT_LE(hits[i] - hits[i - 1], 1.0 + slack) << "hit " << i;
        }
        d->StopDefense();
        pools->ReturnDefender(d);
        pools->ReturnAttacker(a);
    }
    harness->Engine().Time().timeScale = 1;
}

TEST_F(DefenderAgentTest, AStrikeWhoseAttackFrameNeverComesLandsAtTheFramesTime) {
    AttackerAgent* a = StandingAttacker({0, 0.5f, 1}, 1000);
    DefenderAgent* d = Defender({0, 0.5f, 0}, Pellmora::AttackRange::Close, 10);
    d->agentAnimator->animator->fireEvents = false;  // the clip's Attack event never arrives
    float eventTime = d->agentAnimator->GetEventTime(TD::Presentation::AnimationEventKind::Attack);
    ASSERT_GT(eventTime, 0.f);
    d->StartDefense();
    double start = harness->Engine().Time().time;
    ASSERT_TRUE(harness->RunUntil([&] { return a->Entity().currentHp < 1000; }, 120));
    double waited = harness->Engine().Time().time - start;
    // The random pre-attack pause, a frame, then no longer than the frame's authored time.
    EXPECT_LE(waited, eventTime + 0.05 + 3 * test::Harness::FrameDt);
}

TEST_F(DefenderAgentTest, DamageIsAttackLessDefenceAndTheDeadIgnoreHits) {
    struct Case {
        int64_t hp, def, atk, expectedHp;
    } cases[] = {{20, 10, 10, 20}, {20, 10, 11, 19}, {5, 0, 7, -2}, {5, 10, 3, 5}};
    for (const auto& c : cases) {
        AttackerAgent* a = StandingAttacker({0, 0.5f, 8}, c.hp, c.def);
        a->ProcessTakeDamage(c.atk);
        EXPECT_EQ(a->Entity().currentHp, c.expectedHp) << c.atk << " vs " << c.def;
    }
    AttackerAgent* a = StandingAttacker({1, 0.5f, 8}, 5, 0);
    a->StartMoving(field.view->firstWaypointLeft, field.view->lastWaypoint);
    a->ProcessTakeDamage(7);
    EXPECT_EQ(a->CurrentStateName(), "deadState");
    a->ProcessTakeDamage(7);
    EXPECT_EQ(a->Entity().currentHp, -2);
}

TEST_F(DefenderAgentTest, ADyingAttackerNeverMovesAgainAndIsGoneAfterItsDeath) {
    AttackerAgent* a = StandingAttacker(field.view->spawnPointLeft->GetTransform().Position(), 5);
    int visual = 0, logical = 0;
    a->OnVisualDeadAsObservable().Subscribe([&](const auto&) { ++visual; }).AddTo(a->Disposables);
    a->OnLogicalDeadAsObservable().Subscribe([&](const auto&) { ++logical; }).AddTo(a->Disposables);
    a->StartMoving(field.view->firstWaypointLeft, field.view->lastWaypoint);
    harness->RunSeconds(0.5);
    a->ProcessTakeDamage(100);
    engine::Vec3 fell = a->Position();
    a->StopMoving();
    a->ReStartMoving();  // a resume of the battle must not wake the body
    harness->RunSeconds(0.3);
    EXPECT_LT(engine::Vec3::Distance(a->Position(), fell), 0.45f);  // braking only: 4² / (2 × 20)
    engine::Vec3 stopped = a->Position();
    harness->RunSeconds(2);
    EXPECT_EQ(visual, 1);
    EXPECT_EQ(logical, 1);
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    EXPECT_LT(engine::Vec3::Distance(a->Position(), stopped), 1e-4f);
}

TEST_F(DefenderAgentTest, AnAttackerWithoutSpeedStillWalks) {
    AttackerAgent* a = StandingAttacker(field.view->spawnPointRight->GetTransform().Position());
    auto e = a->Entity();
    e.defaultStatus.speed = 0;
    a->SetEntity(e);
    engine::Vec3 start = a->Position();
    a->StartMoving(field.view->firstWaypointRight, field.view->lastWaypoint);
    harness->RunSeconds(1);
    EXPECT_GT(engine::Vec3::Distance(a->Position(), start), 0.5f);
}

TEST_F(DefenderAgentTest, AShotLandsOnlyOnTheLifeItWasFiredAtAndEndsWithItsShooter) {
    AttackerAgent* a = StandingAttacker({0, 0.5f, 8.5f}, 1000);
    DefenderAgent* d = Defender({0, 0.5f, 0}, Pellmora::AttackRange::Long, 50);
    d->StartDefense();
    auto inFlight = [&] { return d->effectPlayer->ShotsInFlight() > 0; };
    // Fired, in flight: the target goes back to its pool and comes out as a new attacker.
    ASSERT_TRUE(harness->RunUntil(inFlight, 120));
    pools->ReturnAttacker(a);
    AttackerAgent* again = StandingAttacker({0, 0.5f, 8.5f}, 1000);
    ASSERT_EQ(again, a);
    d->StopDefense();
    harness->RunSeconds(2);
    EXPECT_EQ(again->Entity().currentHp, 1000);

    // A shot whose shooter goes back to its pool never lands either.
    d->StartDefense();
    ASSERT_TRUE(harness->RunUntil(inFlight, 120));
    pools->ReturnDefender(d);
    EXPECT_EQ(d->effectPlayer->ShotsInFlight(), 0);
    harness->RunSeconds(2);
    EXPECT_EQ(again->Entity().currentHp, 1000);

    // Left alone, shots land and hurt.
    DefenderAgent* d2 = Defender({0, 0.5f, 0}, Pellmora::AttackRange::Long, 50);
    d2->StartDefense();
    harness->RunSeconds(2);
    EXPECT_LT(again->Entity().currentHp, 1000);
}

TEST_F(DefenderAgentTest, PoolsReuseCopiesAndTakeEveryRentedOneBack) {
    pools->Initialize();  // a second time: no new container, same pools
    int containers = 0;
    for (const auto& o : harness->Engine().Objects())
        if (o && o->Name() == TD::Infrastructure::ObjectPoolService::ContainerName) ++containers;
    EXPECT_EQ(containers, 1);
    AttackerAgent* a = pools->RentAttacker(500001);
    AttackerAgent* b = pools->RentAttacker(500001);
    pools->ReturnAttacker(a);
    pools->ReturnAttacker(b);
    EXPECT_EQ(pools->PooledAttackerCount(500001), 2);
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    EXPECT_EQ(a->GetObject().Layer(), engine::Layers::ObjectPooled);
    AttackerAgent* c = pools->RentAttacker(500001);
    EXPECT_TRUE(c == a || c == b);
    EXPECT_EQ(c->GetObject().Layer(), engine::Layers::TowerDefenseAttackerAgent);
    pools->RentDefender(100001);
    EXPECT_EQ(pools->RentCount(), 2u);
    pools->ReturnAllAgent();
    EXPECT_EQ(pools->RentCount(), 0u);
    EXPECT_EQ(pools->RentAttacker(999), nullptr);
    EXPECT_TRUE(harness->Logs().Contains("No attacker pool for id 999"));
}

}  // namespace
