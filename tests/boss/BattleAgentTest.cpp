// The boss battle's units: the damage rule, the choice of an opponent, the attack cycle's pace
// in game time, and a death that lasts its fall in game time.
#include <gtest/gtest.h>

#include <vector>

#include "BossFixture.h"
#include "boss/presentation/PauseController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"

namespace bosstest {
namespace {

class BattleAgentTest : public BossFixture {
protected:
    bool TakenDamagePlays(BattleAgent& a) {
        auto* fx = a.effectPlayer.Get();
        return fx && fx->takenDamage && fx->takenDamage->IsPlaying();
    }
};

TEST_F(BattleAgentTest, DamageIsAttackLessDefenceAndAHitOfNothingStillShows) {
    struct Case {
        uint64_t attacker;  // 200001 strikes up close, 200002 shoots
        int64_t atk, def, hp;
        int64_t hpAfter;
        bool sparks;
        bool dead;
    };
    const Case cases[] = {
        {200001, 50, 20, 100, 70, true, false},
        {200001, 20, 20, 100, 100, true, false},   // a hit of 0: the sparks, no loss
        {200001, 10, 20, 100, 100, false, false},  // below the defence: nothing at all
        {200001, 500, 0, 100, -400, false, true},  // more than is left: below 0, and dead
        {200002, 50, 20, 100, 70, false, false},   // a shot brings no sparks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atk);
        BattleAgent* attacker = Unit(c.attacker, 0, -5, c.atk, 0, 100);
        BattleAgent* target = Unit(500001, 0, 5, 0, c.def, c.hp);
        h.Step();
        std::vector<uint64_t> deaths;
        target->OnDeadAsObservable().Subscribe([&](uint64_t id) { deaths.push_back(id); });
        target->TakeDamage(*attacker);
        h.Step();
        EXPECT_EQ(target->currentHp, c.hpAfter);
        EXPECT_EQ(TakenDamagePlays(*target), c.sparks);
        EXPECT_EQ(target->IsDead(), c.dead);
        if (c.dead) {
            // Later blows on the fallen are ignored, and the death is told once.
            target->TakeDamage(*attacker);
            EXPECT_EQ(target->currentHp, c.hpAfter);
            EXPECT_EQ(deaths, std::vector<uint64_t>{500001});
            EXPECT_EQ(target->CurrentStateName(), "Dead");
        }
        engine::Destroy(&attacker->GetObject());
        engine::Destroy(&target->GetObject());
        h.Step();
    }
}

TEST_F(BattleAgentTest, TheNearestLivingOpponentIsChosenAndTheFirstFoundOfEqualOnes) {
    BattleAgent* seeker = Unit(200001, 0, 0, 10, 0, 100);
    BattleAgent* friendNear = Unit(200003, 0.5f, 1, 10, 0, 100);
    BattleAgent* first = Unit(500001, -3, 4, 10, 0, 100);
    BattleAgent* twin = Unit(500002, 3, 4, 10, 0, 100);
    BattleAgent* fallen = Unit(500003, 0, 2, 10, 0, 100);
    fallen->currentHp = 0;
    h.Step();
    float dist = 0;
    EXPECT_EQ(seeker->SearchEnemyInRange(50, dist), first) << "the ally and the fallen are passed over; of two at one distance the first";
    EXPECT_NEAR(dist, (first->Position() - seeker->Position()).Length(), 1e-4f);
    EXPECT_EQ(seeker->SearchEnemyInRange(2, dist), nullptr);
    (void)friendNear;
    (void)twin;
}

TEST_F(BattleAgentTest, DistancesRunFromTheCapsulesFrontPointAndHitPointsReadAgainstTheStartingOnes) {
    // A unit at (2, 0, 3) facing +z with a capsule of radius 0.5 and length 2.
    struct Case {
        int direction;  // the capsule's axis: 0 x, 1 y, 2 z
        engine::Vec3 front;
    };
    const Case cases[] = {
        {1, {2, 0, 3.5f}},  // standing: the radius ahead
        {0, {2, 0, 3.5f}},  // lying across: like a standing one, not the world's origin
        {2, {2, 0, 4.2f}},  // lying along the way it faces: most of its length ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        auto* a = engine::Object::Create("Unit")->AddComponent<BattleAgent>();
        auto* capsule = a->GetObject().AddComponent<engine::CapsuleCollider>();
        capsule->direction = c.direction;
        a->capsuleCollider = engine::Handle<engine::CapsuleCollider>(capsule);
        a->GetTransform().SetPosition({2, 0, 3});
        const engine::Vec3 p = a->Position();
        EXPECT_NEAR(p.x, c.front.x, 1e-4f);
        EXPECT_NEAR(p.z, c.front.z, 1e-4f);
    }

    auto* a = engine::Object::Create("Unit")->AddComponent<BattleAgent>();
    a->SetDefaultStatus(Pellmora::Status(1, 0, 200, 0));
    a->currentHp = 50;
    EXPECT_FLOAT_EQ(a->NormalizedHp(), 0.25f);
    a->SetDefaultStatus(Pellmora::Status(1, 0, 0, 0));
    EXPECT_EQ(a->NormalizedHp(), 0.f) << "no starting hit points: nothing left, not a division by 0";
}

// Game seconds between the blows a unit lands on a target that cannot fall.
std::vector<double> BlowTimes(test::Harness& h, BattleAgent& target, double realSeconds, bool realClock) {
    std::vector<double> times;
    int64_t last = target.currentHp;
    const int frames = static_cast<int>(realSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        h.Step();
        if (target.currentHp != last) {
            last = target.currentHp;
            const auto& t = engine::Engine::Current().Time();
            times.push_back(realClock ? t.unscaledTime : t.time);
        }
    }
    return times;
}

TEST_F(BattleAgentTest, ABlowLandsEveryGameSecondAtNormalAndDoubleSpeedAndNotWhilePaused) {
    BattleAgent* attacker = Unit(200001, 0, 0, 10, 0, 100);
    BattleAgent* target = Unit(500011, 0, 2.6f, 0, 0, 1'000'000);
    attacker->StartAI();

    auto expectEvery = [](const std::vector<double>& t, double period) {
        ASSERT_GE(t.size(), 4u);
        for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], period, 0.09) << "blow " << i;
    };
    expectEvery(BlowTimes(h, *target, 6, false), 1.0);
    EXPECT_EQ(attacker->CurrentStateName(), "Attack");

    engine::Time::SetTimeScale(2);
    const std::vector<double> fast = BlowTimes(h, *target, 4, true);
    expectEvery(fast, 0.5);  // real seconds: twice the pace

    engine::Time::SetTimeScale(0);
    const int64_t held = target->currentHp;
    BlowTimes(h, *target, 3, true);
    EXPECT_EQ(target->currentHp, held) << "no blow while the game stands still";

    engine::Time::SetTimeScale(1);
    const std::vector<double> after = BlowTimes(h, *target, 4, false);
    expectEvery(after, 1.0);
}

TEST_F(BattleAgentTest, AFallenBodyGoesAfterItsFallInGameTimeAndStaysWhilePaused) {
    BattleAgent* attacker = Unit(200001, 0, -5, 1000, 0, 100);
    BattleAgent* boss = Unit(500021, 0, 5, 0, 0, 10);
    h.Step();
    int preDestroy = 0;
    boss->OnPreDestroyAsObservable().Subscribe([&] { ++preDestroy; });
    engine::Handle<engine::Object> body(&boss->GetObject());
    boss->TakeDamage(*attacker);
    engine::Time::SetTimeScale(0);
    h.RunSeconds(5);
    EXPECT_TRUE(body) << "paused: the fall stands still";
    engine::Time::SetTimeScale(1);
    // The boss's die clip lasts 2 s; its white-out and fade end sooner.
    h.RunSeconds(1.5);
    EXPECT_TRUE(body);
    h.RunSeconds(1);
    EXPECT_FALSE(body);
    EXPECT_EQ(preDestroy, 1);
}

TEST_F(BattleAgentTest, AResumeWithoutAPauseIsIgnoredAndASecondPauseKeepsTheFirstMemento) {
    BattleAgent* unit = Unit(200001, 0, 0, 10, 0, 100);
    h.Step();
    auto* body = unit->rigidbodyComponent.Get();
    auto* pause = unit->pauseController.Get();
    body->SetConstraints(BattleAgent::ConstraintsOf(BattleAgent::FreezeMode::Move));
    body->SetVelocity({0, 0, 3});
    pause->Resume();
    EXPECT_EQ(body->Velocity().z, 3.f) << "an unmatched resume changes nothing";
    pause->Pause();
    pause->Pause();
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::FreezeAll);
    pause->Resume();
    EXPECT_EQ(body->Constraints(), BattleAgent::ConstraintsOf(BattleAgent::FreezeMode::Move));
    EXPECT_EQ(body->Velocity().z, 3.f);
}

}  // namespace
}  // namespace bosstest
