// A unit's effects: shots that land by distance at the physics rate, flashes and the death fade,
// and the return to the pool ending whatever still runs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/task/CancellationToken.h"
#include "engine/time/Time.h"
#include "shell/EffectPlayer.h"

using namespace engine;
using Pellmora::Boss::Domain::BattleEvent;
using Pellmora::Boss::Presentation::EffectPlayer;
using Pellmora::Boss::Presentation::Settings::EffectSettings;

namespace {

// Counts physics steps; added before the shooter so it counts the step a shot lands in.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class EffectPlayerTest : public ::testing::Test {
protected:
    // At this length, a duration of 0.1 seconds takes 5 steps and one of 0.2 seconds takes 10.
    static constexpr float Dt = 0.02f;  // one physics step per frame

    Engine engine;
    Object* shooter = nullptr;
    EffectPlayer* player = nullptr;
    StepCounter* counter = nullptr;
    MaterialRef bodyMaterial = MakeMaterial(Color(0.2f, 0.6f, 0.3f, 1), "Body");
    MaterialRef fadeMaterial = MakeMaterial(Color::White(), "Fade");
    std::shared_ptr<EffectSettings> settings = std::make_shared<EffectSettings>();

    // The counter is created before the unit, which gives it the earlier place in the physics
    // step. The settings object is shared with the player, so a test can still change a duration
    // after this.
    void SetUp() override {
        counter = Object::Create("Counter")->AddComponent<StepCounter>();
        settings->WhiteOutOffsetTimeSec = 0.1f;
        settings->WhiteOutDurationSec = 0.2f;
        settings->FadeOutOffsetTimeSec = 0.1f;
        settings->FadeOutDurationSec = 0.2f;
        settings->DamageFlashDurationSec = 0.2f;
        settings->DamageFlashEmissionChange = true;
        shooter = MakeUnit("Shooter", {0, 0, 0});
        player = shooter->GetComponent<EffectPlayer>();
    }

    // Builds a complete unit whose effects are child objects. The deferral lasts until the
    // function returns, so EffectPlayer wakes with all its references filled in.
    Object* MakeUnit(const char* name, Vec3 at) {
        DeferredAwake building;  // as a template builds: the parts are wired before anything wakes
        Object* unit = Object::Create(name);
        unit->GetTransform().SetPosition(at);
        Object* body = Object::Create("Body", unit);
        body->AddComponent<MeshRenderer>(nullptr, bodyMaterial);
        auto ps = [&](const char* n) {
            auto* p = Object::Create(n, unit)->AddComponent<ParticleSystem>();
            // The particle systems stay quiet until the player starts them, and they run once for
            // half a second. That length is what PlayFatalWound reports later.
            p->main.playOnAwake = false;
            p->main.loop = false;
            p->main.duration = 0.5f;
            return p;
        };
        auto* e = unit->AddComponent<EffectPlayer>();
        e->shotTrail = ps("Trail");
        e->shotExplosion = ps("Explosion");
        e->bossShotTrail = ps("BossTrail");
        e->bossShotExplosion = ps("BossExplosion");
        e->slashEffect = ps("Slash");
        e->fatalWound = ps("Fatal");
        e->meshRenderer = body->GetComponent<MeshRenderer>();
        // All units are given the same fade material, which is why a unit has to fade a copy of
        // it.
        e->dieFadeOutMaterial = fadeMaterial;
        e->effectSettings = settings;
        return unit;
    }
    Object* Target(Vec3 at) {
        Object* t = Object::Create("Target");
        t->GetTransform().SetPosition(at);
        return t;
    }
    MeshRenderer* Body(Object* unit) { return unit->FindChild("Body")->GetComponent<MeshRenderer>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
};

TEST_F(EffectPlayerTest, AShotLandsOnTheFirstStepWithinReachOfItsTarget) {
    Steps(1);  // everything started
    Object* target = Target({9, 0, 0});
    // The -1 stands for a shot that never landed and would fail the lower bound below.
    int hits = 0, landedAt = -1;
    const int start = counter->steps;
    player->PlayShot(&target->GetTransform(), [&] {
        ++hits;
        landedAt = counter->steps - start;
    });
    EXPECT_TRUE(player->shotTrail->GetObject().ActiveSelf());
    Steps(60);
    EXPECT_EQ(hits, 1);
    // 0.2 a step towards a target 9 away: within 0.4 after 44 steps of travel.
    EXPECT_GE(landedAt, 44);
    // After 43 steps 9 - 8.6 = 0.4 is left, just at the edge of reach, and after 44 only 0.2. The
    // range leaves room for one step more.
    EXPECT_LE(landedAt, 45);
    EXPECT_FALSE(player->shotTrail->GetObject().ActiveSelf());
    EXPECT_TRUE(player->shotExplosion->GetObject().ActiveSelf());
    // The explosion appears at the target itself, although the shot stops a little short of it.
    EXPECT_EQ(player->shotExplosion->GetTransform().Position(), Vec3(9, 0, 0));
}

// Both shots come from the same player and its single trail, but each must keep its own target and
// callback. The first has 6 to travel and is barely under way when the second is fired.
TEST_F(EffectPlayerTest, ASecondShotDoesNotCancelTheFirstOnesHit) {
    Steps(1);
    Object* near = Target({3, 0, 0});
    Object* far = Target({0, 0, 6});
    int nearHits = 0, farHits = 0;
    player->PlayShot(&far->GetTransform(), [&] { ++farHits; });
    Steps(2);
    player->PlayShot(&near->GetTransform(), [&] { ++nearHits; });
    Steps(60);
    EXPECT_EQ(nearHits, 1);
    EXPECT_EQ(farHits, 1);
    EXPECT_EQ(player->ShotsInFlight(), 0);
}

// A target can be lost in three ways, and in each the shot must end without its callback and leave
// the in-flight count at zero.
TEST_F(EffectPlayerTest, AShotNeverLandsOnATargetThatLeftOrWasRentedAgain) {
    Steps(1);
    struct Case {
        const char* name;
        bool destroy, deactivate, endRent;
    };
    const Case cases[] = {
        {"destroyed", true, false, false},
        {"returned to its pool", false, true, false},
        {"returned and rented again", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* target = Target({4, 0, 0});
        task::CancellationTokenSource rent;
        int hits = 0;
        // The token stands for the target's current rent, so the shot can tell this rent from the
        // next one.
        player->PlayShot(&target->GetTransform(), [&] { ++hits; }, rent.Token());
        // Three steps cover about 0.6 of the distance of 4, so the shot is still in the air when
        // the target is lost.
        Steps(3);
        if (c.destroy) Destroy(target);
        if (c.deactivate) target->SetActive(false);
        // The object is neither destroyed nor inactive in this case, so the token is the one sign
        // that the target is no longer the same unit.
        if (c.endRent) rent.Cancel();  // the pool rents it out again at once: still active
        Steps(40);
        EXPECT_EQ(hits, 0);
        EXPECT_EQ(player->ShotsInFlight(), 0);
    }
}

TEST_F(EffectPlayerTest, AShotPastTheDisappearDistanceVanishesWithoutAHit) {
    Steps(1);
    // The limit is shorter than the distance of 5 to the target, so the shot runs out before it
    // can arrive.
    player->disappearDistance = 2;
    Object* target = Target({5, 0, 0});
    int hits = 0;
    player->PlayShot(&target->GetTransform(), [&] { ++hits; });
    Steps(60);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(player->shotTrail->GetObject().ActiveSelf());
}

TEST_F(EffectPlayerTest, PausedShotsHoldStill) {
    Steps(1);
    Object* target = Target({2, 0, 0});
    int hits = 0;
    player->PlayShot(&target->GetTransform(), [&] { ++hits; });
    // The pause comes after the shot was fired, so it must hold a flight already under way. The
    // distance of 2 takes about 9 steps: 60 paused ones bring no hit, and 20 after the pause are
    // plenty.
    player->SetPause(true);
    Steps(60);
    EXPECT_EQ(hits, 0);
    player->SetPause(false);
    Steps(20);
    EXPECT_EQ(hits, 1);
}

// While muted, the hit callback is dropped along with the picture, so a caller cannot rely on it
// to carry on the battle.
TEST_F(EffectPlayerTest, AMutedPlayerPlaysNothingAndNeverHits) {
    Steps(1);
    player->SetIsMute(true);
    Object* target = Target({1, 0, 0});
    int hits = 0;
    player->PlayShot(&target->GetTransform(), [&] { ++hits; });
    player->PlaySlash();
    player->PlayDamageFlash();
    // The return value is the length of the effect: zero when nothing plays, and the particle
    // system's 0.5 seconds once the mute is lifted.
    EXPECT_EQ(player->PlayFatalWound(), 0.0f);
    Steps(30);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(player->slashEffect->IsPlaying());
    EXPECT_FALSE(player->fatalWound->IsPlaying());
    EXPECT_EQ(Body(shooter)->SharedMaterial(), bodyMaterial);
    player->SetIsMute(false);
    EXPECT_EQ(player->PlayFatalWound(), 0.5f);
    EXPECT_TRUE(player->fatalWound->IsPlaying());
}

TEST_F(EffectPlayerTest, DamageFlashShowsAnEmissiveCopyAndThenTheBodyAgain) {
    Steps(1);
    player->PlayDamageFlash();
    // The material is swapped inside the call, before any step runs.
    MaterialRef shown = Body(shooter)->SharedMaterial();
    ASSERT_NE(shown, bodyMaterial);
    EXPECT_TRUE(shown->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(bodyMaterial->EmissionColor(), Color::Black()) << "the shared body material is never touched";
    // 20 steps are 0.4 seconds, twice the length of the flash.
    Steps(20);
    EXPECT_EQ(Body(shooter)->SharedMaterial(), bodyMaterial);
}

TEST_F(EffectPlayerTest, DeathWhitensThenFadesTheUnitsOwnFadeMaterial) {
    Steps(1);
    BattleEvent e;
    e.ActionTime = 0.3f;
    e.TargetTransform = &shooter->GetTransform();
    const float total = player->PlayDieEnemy(e);
    // The total is the wait for the action plus both offsets and both durations, 0.9 seconds in
    // all. A caller can use it to tell when the unit has finished.
    EXPECT_FLOAT_EQ(total, 0.3f + 0.1f + 0.2f + 0.1f + 0.2f);
    // The white-out runs from 0.4 to 0.6 seconds. The three extra steps make up for a step lost
    // when the division is cut to an integer and land at about 0.46.
    Steps(static_cast<int>(0.4f / Dt) + 3);
    EXPECT_NE(Body(shooter)->SharedMaterial(), bodyMaterial) << "white-out under way";
    // This brings the time to about 1.02 seconds, past the end of the fade at 0.9.
    Steps(static_cast<int>(0.5f / Dt) + 3);
    MaterialRef shown = Body(shooter)->SharedMaterial();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, fadeMaterial) << "each unit fades its own copy";
    EXPECT_NEAR(shown->GetColor().a, 0.0f, 1e-4f);
    EXPECT_EQ(fadeMaterial->GetColor().a, 1.0f);

    // The reference in shown keeps the faded copy at hand, so its reset can be checked after the
    // body has its own material back.
    player->OnBeforeReturn();
    EXPECT_EQ(Body(shooter)->SharedMaterial(), bodyMaterial);
    EXPECT_EQ(shown->GetColor(), Color::White()) << "back to opaque white for the next rent";
}

TEST_F(EffectPlayerTest, ReturnToThePoolEndsTheShotFlashAndDeathOfThatRent) {
    Steps(1);
    Object* target = Target({6, 0, 0});
    int hits = 0;
    player->PlayShot(&target->GetTransform(), [&] { ++hits; });
    player->PlayDamageFlash();
    BattleEvent e;
    // The action time lasts 10 steps and the return comes after 2, so the death is stopped while
    // it is still waiting to begin.
    e.ActionTime = 0.2f;
    player->PlayDieEnemy(e);
    Steps(2);
    player->OnBeforeReturn();
    EXPECT_EQ(Body(shooter)->SharedMaterial(), bodyMaterial);
    EXPECT_FALSE(player->shotTrail->GetObject().ActiveSelf());
    EXPECT_FALSE(player->shotExplosion->GetObject().ActiveSelf());
    // 80 steps are 1.6 seconds, longer than the whole death sequence of 0.8 and the shot's flight,
    // so anything left running would show itself.
    Steps(80);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Body(shooter)->SharedMaterial(), bodyMaterial) << "the death sequence of the old rent never resumes";

    // The next rent plays as usual.
    player->PlayShot(&target->GetTransform(), [&] { ++hits; });
    Steps(60);
    EXPECT_EQ(hits, 1);
}

TEST_F(EffectPlayerTest, DeathBurstIsClearedAtOnceWhenTheGameIsStopped) {
    Steps(1);
    // The template's builder captures this pointer by value, so the builder and the test share one
    // handle, and the test can watch a burst it did not create itself.
    auto made = std::make_shared<Handle<Object>>();
    auto burst = std::make_shared<Template>("Burst", [made](Object& root) {
        auto* p = root.AddComponent<ParticleSystem>();
        p->main.duration = 2;
        *made = Handle<Object>(&root);
    });
    player->deathEnemyTemplates = burst;
    Time::SetTimeScale(0);
    BattleEvent e;
    e.TargetTransform = &shooter->GetTransform();
    // With no offset to wait for, the white-out begins inside PlayDieEnemy, and the burst exists
    // before the next step.
    settings->WhiteOutOffsetTimeSec = 0;
    player->PlayDieEnemy(e);
    ASSERT_TRUE(made->IsSet()) << "the burst is made when the white-out begins";
    Steps(1);
    // The burst lasts 2 seconds, but with time stopped it would never finish by itself, so it has
    // to be removed without waiting for its end.
    EXPECT_TRUE(made->IsDestroyed());
    Time::SetTimeScale(1);
}

TEST_F(EffectPlayerTest, DestroyingTheUnitMidDeathEndsQuietly) {
    Steps(1);
    BattleEvent e;
    e.ActionTime = 0.1f;
    player->PlayDieEnemy(e);
    player->PlayDamageFlash();
    // At 0.16 seconds the death is still waiting for its white-out at 0.2, and the flash has not
    // ended either, so both are cut off midway.
    Steps(8);
    Destroy(shooter);
    Steps(60);
    // There is no value to compare: the test passes if the steps after the destruction run without
    // a crash.
    SUCCEED();
}

// Instantiate must redirect the references to the copy's own children, or the copy would play its
// effects on the shooter. The body material is the exception and stays shared.
TEST_F(EffectPlayerTest, ACopyUsesItsOwnParts) {
    Steps(1);
    Object* copy = Instantiate(*shooter);
    auto* e = copy->GetComponent<EffectPlayer>();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->shotTrail.Get(), nullptr);
    EXPECT_TRUE(e->shotTrail->GetObject().IsChildOf(*copy));
    EXPECT_TRUE(e->meshRenderer->GetObject().IsChildOf(*copy));
    EXPECT_EQ(e->DefaultEnemyMaterial(), bodyMaterial);
}

}  // namespace
