// The pulling hero: fatigue against the low-water lines of the stamina, tiredness, sweat and
// looks, and the grip that the pose weights take before the pull.
#include "pullsword/PullHero.h"

#include <gtest/gtest.h>

#include "engine/anim/BipedIK.h"
#include "engine/render/Mesh.h"
#include "pullsword/PullHeroEffect.h"
#include "pullsword/PullHeroIK.h"
#include "pullsword/PullHeroSkinChanger.h"
#include "PullSwordFixture.h"

namespace {

using namespace Pellmora::PullSword;

// The fixture puts a hero together by hand from its grip, sweat and model parent, and Init then
// supplies the stamina and the body. Pull lowers the stamina by a fatigue that depends on two
// remembered low lines, and FallDown gives a share of the full stamina back. UpdateHero carries
// the resulting share on to the sweat rate and the body material, while Ready raises the grip
// weights over time and can be cancelled.
class PullHeroTest : public pullswordtest::Fixture {
protected:
    PullHeroTest() {
        root = engine::Object::Create("PullHero");
        modelParent = engine::Object::Create("ModelParent", root);
        auto* ikObj = engine::Object::Create("IK", root);
        ik = ikObj->AddComponent<PullHeroIK>();
        ik->_ik = engine::Handle<engine::BipedIK>(ikObj->AddComponent<engine::BipedIK>());
        auto* sweatObj = engine::Object::Create("SweatDrops", root);
        sweat = sweatObj->AddComponent<engine::ParticleSystem>();
        // This rate is taken as the full sweat rate, reached when the hero is completely tired.
        sweat->emission.rateOverTime = engine::MinMaxCurve(10);
        effect = root->AddComponent<PullHeroEffect>();
        effect->_sweat = engine::Handle<engine::ParticleSystem>(sweat);
        hero = root->AddComponent<PullHero>();
        hero->_ik = engine::Handle<PullHeroIK>(ik);
        hero->_effect = engine::Handle<PullHeroEffect>(effect);
        hero->_modelParent = modelParent->GetHandle();
        // The prefix has to match the names of the looks below, since a material is swapped only
        // if its name carries it.
        hero->_skinTargetPrefix = "Body";
        // Ordered from rested to exhausted: the skin index counts up through this list as the
        // stamina falls.
        hero->_skinMaterials = {engine::MakeMaterial(engine::Color::White(), "Body_Fresh"),
                                engine::MakeMaterial(engine::Color::White(), "Body_Tired"),
                                engine::MakeMaterial(engine::Color::White(), "Body_Exhausted")};
    }
    engine::Object* root;
    engine::Object* modelParent;
    PullHeroIK* ik;
    engine::ParticleSystem* sweat;
    PullHeroEffect* effect;
    PullHero* hero;
};

// Fatigue is the power times 1.5 for each low line that the stamina stands strictly above. The
// lines move down with the stamina and are not raised by a rest, so the steps below must run in
// this order.
TEST_F(PullHeroTest, EachRestAboveTheLowestPointsMakesThePullsTireFaster) {
    hero->Init(10);
    // Fresh, the lines stand at the full stamina: a steady pull costs its power.
    EXPECT_FLOAT_EQ(hero->GetFatigue(1), 1);
    // 10 goes to 9 and then 8. The first line follows down to 8, while the second keeps its 10.
    hero->Pull(1);
    hero->Pull(1);
    EXPECT_FLOAT_EQ(hero->Stamina(), 8);
    EXPECT_FLOAT_EQ(hero->StaminaMinLine01(), 8);
    EXPECT_FLOAT_EQ(hero->StaminaMinLine02(), 10);

    // A rest lifts it over the first line only.
    hero->FallDown(0.05f);
    // The rest is a share of the full stamina, 0.05 x 10 = 0.5, and not of what is left.
    EXPECT_FLOAT_EQ(hero->Stamina(), 8.5f);
    // 8.5 is above the first line at 8 but below the second at 10, so one factor applies: 1 x 1.5.
    EXPECT_FLOAT_EQ(hero->GetFatigue(1), 1.5f);
    hero->Pull(1);
    EXPECT_FLOAT_EQ(hero->Stamina(), 7);
    EXPECT_FLOAT_EQ(hero->StaminaMinLine01(), 7);

    // Above the first line but below the second: the second comes down.
    hero->FallDown(1);
    // 7 plus a full 10 is held at the maximum of 10.
    EXPECT_FLOAT_EQ(hero->Stamina(), 10);
    hero->Pull(1);
    // 10 is above the first line at 7 and just level with the second, so the pull costs 1.5, and
    // the second line drops to the new 8.5.
    EXPECT_FLOAT_EQ(hero->Stamina(), 8.5f);
    EXPECT_FLOAT_EQ(hero->StaminaMinLine02(), 8.5f);

    // Above both lines: 1.5 x 1.5.
    hero->FallDown(1);
    EXPECT_FLOAT_EQ(hero->GetFatigue(1), 2.25f);
    hero->Pull(1);
    // 10 - 2.25 = 7.75, with the lines at 7 and 8.5 before the pull.
    EXPECT_FLOAT_EQ(hero->Stamina(), 7.75f);

    hero->Pull(100);
    // A pull that costs more than is left stops at zero.
    EXPECT_FLOAT_EQ(hero->Stamina(), 0);
}

TEST_F(PullHeroTest, TirednessSweatAndLooksFollowTheStaminaShare) {
    hero->Init(10);
    ASSERT_FALSE(hero->SkinChangers().empty());  // the hero's body takes the looks
    auto* changer = hero->SkinChangers().front().Get();
    ASSERT_NE(changer, nullptr);
    engine::MeshRenderer* body = changer->_renderer.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(effect->SweatMax(), 10);

    struct Case {
        float stamina;
        float tired;
        float sweatRate;
        const char* look;
    };
    // At 0.4 of the stamina: (0.6 - 0.5) x 2 = 0.2 of the full rate 10, truncated to 2.
    for (Case c : {Case{10, 0, 0, "Body_Fresh"}, Case{7, 0, 0, "Body_Tired"}, Case{5, 0, 0, "Body_Tired"},
                   Case{4, 0.2f, 2, "Body_Exhausted"}, Case{2.5f, 0.5f, 5, "Body_Exhausted"}, Case{0, 1, 10, "Body_Exhausted"}}) {
        // Emptying the stamina first and then resting by the wanted share sets an exact value, so
        // no case depends on the one before it.
        hero->Pull(100);
        hero->FallDown(c.stamina / 10);
        ASSERT_NEAR(hero->Stamina(), c.stamina, 1e-4f);
        // Tiredness stays 0 down to half of the stamina and then climbs to 1 at none: at 2.5 of 10
        // it is (0.75 - 0.5) x 2 = 0.5.
        EXPECT_NEAR(hero->GetTiredRate(), c.tired, 1e-4f) << c.stamina;
        // Sweat and material are checked after this call, which passes the current share on to
        // them.
        hero->UpdateHero();
        EXPECT_FLOAT_EQ(sweat->emission.rateOverTime.Evaluate(0.5f), c.sweatRate) << c.stamina;
        EXPECT_EQ(body->SharedMaterial()->Name(), c.look) << c.stamina;
    }

    // The last case left the hero at zero stamina, soaked and exhausted, so both resets can be
    // seen here without any rest.
    hero->Victory();
    EXPECT_FLOAT_EQ(sweat->emission.rateOverTime.Evaluate(0.5f), 0);
    EXPECT_EQ(body->SharedMaterial()->Name(), "Body_Fresh");
    ASSERT_NE(hero->GetHeroModel(), nullptr);
}

// Only a full rate gives the first look: 0.99 is already the second of three. The middle one lasts
// down to 0.5, and 0.49 gives the last. With fewer looks the index still stays below the count,
// down to 0 for a single one.
TEST(PullHeroSkinChanger, SkinIndexFallsWithTheStaminaAndStaysInsideTheLooks) {
    struct Case {
        float rate;
        int count;
        int index;
    };
    for (Case c : {Case{1, 3, 0}, Case{0.99f, 3, 1}, Case{0.5f, 3, 1}, Case{0.49f, 3, 2}, Case{0, 3, 2}, Case{0.2f, 2, 1},
                   Case{0.2f, 1, 0}})
        EXPECT_EQ(PullHeroSkinChanger::SkinIndex(c.rate, c.count), c.index) << c.rate << " of " << c.count;
}

TEST_F(PullHeroTest, ALookIsSwappedOnlyOverMaterialsThatCarryThePrefix) {
    auto* o = engine::Object::Create("Cape");
    auto* renderer = o->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Box()),
                                                           engine::MakeMaterial(engine::Color::White(), "Cape"));
    auto* changer = o->AddComponent<PullHeroSkinChanger>();
    changer->_renderer = engine::Handle<engine::MeshRenderer>(renderer);
    changer->_materials = hero->_skinMaterials;
    changer->_targetMaterialPrefix = "Body";
    // At 0.1 the index would pick the last look, so an unchanged material shows that the prefix
    // check held it back.
    changer->UpdateSkin(0.1f);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Cape");
    changer->_materials.clear();
    changer->UpdateSkin(0.1f);  // no looks: nothing to do
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Cape");
}

TEST_F(PullHeroTest, ReadyGripsOverHalfASecondAndACancelStopsIt) {
    hero->Init(10);
    // The weights act on a bound skeleton, so a failed binding would make the rest meaningless.
    ASSERT_TRUE(ik->_ik->IsBound());
    auto ready = hero->Ready({});
    // 15 frames are 0.25 s, half of the grip time, so the weight is near 0.5.
    h.Step(15);
    EXPECT_GT(ik->Weight(), 0.3f);
    EXPECT_LT(ik->Weight(), 0.7f);
    h.Step(20);
    EXPECT_EQ(ready.Status(), engine::task::TaskStatus::Succeeded);
    // The single weight is spread over the solver's own weights; one hand and the head stand for
    // the rest.
    EXPECT_FLOAT_EQ(ik->_ik->leftHandPositionWeight, 1);
    EXPECT_FLOAT_EQ(ik->_ik->headMaintainRotationWeight, 1);

    engine::task::CancellationTokenSource cts;
    // Back to no grip, so that the second Ready has a way to go.
    ik->SetWeight(0);
    auto second = hero->Ready(cts.Token());
    // 0.1 s of the half second: the grip has begun but is far from done.
    h.Step(6);
    cts.Cancel();
    const float at = ik->Weight();
    // Longer than the rest of the grip would need. The weight stays where the cancel found it,
    // neither finished nor taken back to zero.
    h.Step(40);
    EXPECT_EQ(second.Status(), engine::task::TaskStatus::Canceled);
    EXPECT_FLOAT_EQ(ik->Weight(), at);
}

}  // namespace
