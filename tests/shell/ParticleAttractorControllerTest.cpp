// The particle burst: hidden on waking, shown from a point, burst counts, arrivals.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/UIParticle.h"
#include "shell/ParticleAttractorController.h"
#include "support/Harness.h"
#include "ui/UiTestSupport.h"

using Pellmora::ParticleAttractorController;

namespace {

TEST(ParticleAttractorControllerTest, BurstsFromAPointAndReportsEachArrival) {
    test::Harness harness;
    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    engine::Object* emitter = uitest::MakeRect("Emitter", canvas, 0, 0, 10, 10);
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    // Two bursts with different settings, so that setting the particle number is seen to reach
    // both of them.
    system->emission.bursts = {engine::ParticleBurst{}, engine::ParticleBurst{0.1f, 3}};
    emitter->AddComponent<engine::UIParticle>();
    engine::Object* target = uitest::MakeRect("Target", canvas, 500, 900, 10, 10);
    auto* attractor = target->AddComponent<engine::UIParticleAttractor>();

    engine::Object* o = engine::Object::Create("Controller", canvas);
    // This first controller is added before its fields are set; the copy made below is the one
    // under test.
    auto* controller = o->AddComponent<ParticleAttractorController>();
    controller->_attractor = target;
    controller->_uiParticle = emitter;
    // Waking comes after the scene has set it up, as a scene builder does.
    engine::Object* built = engine::Instantiate(*o, canvas);
    // The emitter and the target lie outside the copied object, so the copy refers to the same two
    // objects and the checks can use the original pointers.
    auto* c = built->GetComponent<ParticleAttractorController>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(emitter->ActiveSelf());
    EXPECT_FALSE(target->ActiveSelf());

    c->SetParticleNum(7);
    for (const auto& b : system->emission.bursts) EXPECT_EQ(b.count, 7);

    c->Show({120, 340, 0});
    EXPECT_TRUE(emitter->ActiveSelf());
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_EQ(emitter->GetTransform().Position(), engine::Vec3(120, 340, 0));

    int arrivals = 0;
    c->OnAttractedAsObservable().Subscribe([&] { ++arrivals; });
    // Arrivals are raised by hand, so no particle has to fly and no frame has to run; two signals
    // must give two notifications.
    attractor->onAttracted.Emit();
    attractor->onAttracted.Emit();
    EXPECT_EQ(arrivals, 2);

    c->Hide();
    EXPECT_FALSE(emitter->ActiveSelf());
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
