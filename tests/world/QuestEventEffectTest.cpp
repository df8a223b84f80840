// The drops of a beaten enemy: where the pull takes them, how a frame of pulling moves them,
// and a whole drop flying from the road to the loot bag on the screen.
#include "QuestFixture.h"
#include "art/QuestArt.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "world/quest/QuestEventEffect.h"
#include "world/quest/QuestItemDropSignal.h"

namespace questtest {
namespace {

using engine::Vec3;

TEST_F(QuestFixture, ThePullAimsAtTheScreenPointAtTheDropsDepth) {
    const Vec3 camera{0, 5, -10}, point{1, 5, -9};
    // The drop at the origin lies (0, -5, 10) from the camera, about 11.18 away. The same distance
    // is laid off along the line through the point, direction (1, 0, 1), giving roughly (7.9, 5,
    // -2.1).
    const Vec3 d = W::QuestParticleAttractor::Destination(camera, point, {0, 0, 0});
    EXPECT_NEAR((d - camera).Length(), Vec3(0, -5, 10).Length(), 1e-3f);
    EXPECT_NEAR(d.x - camera.x, d.z - camera.z, 1e-3f);  // on the line through the point
    // Something in the way stops it short.
    engine::Object* wall = engine::Object::Create("Wall");
    // The wall's centre is on that same line, about 2.83 from the camera. With its radius of 0.5
    // the line meets it at about 2.33, hence the limit of 3 below.
    wall->GetTransform().SetPosition({2, 5, -8});
    wall->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // Gives the new collider a frame to become known to physics before the line is tested again.
    harness->Step();
    const Vec3 blocked = W::QuestParticleAttractor::Destination(camera, point, {0, 0, 0});
    EXPECT_LT((blocked - camera).Length(), 3.f);
}

TEST_F(QuestFixture, AFrameOfPullingMovesOnlyParticlesPastTheirFreeTime) {
    engine::Object* o = engine::Object::Create("Drops");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    // In world space the particle positions can be compared directly with the destination,
    // whatever the object's own transform is.
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    auto* attractor = o->AddComponent<W::QuestParticleAttractor>();
    // A quarter of the 2 second lifetime is free flight, so pulling starts at age 0.5. The first
    // particle below is 0.1 old and must stay untouched.
    attractor->_delayRate = 0.25f;
    attractor->_destinationRadius = 0.5f;
    const Vec3 destination{10, 0, 0};
    auto particle = [](Vec3 at, float remaining) {
        engine::Particle p;
        p.position = at;
        p.velocity = {0, 4, 0};
        p.startLifetime = 2;
        p.remainingLifetime = remaining;
        return p;
    };
    ps->MutableParticles() = {particle({0, 0, 0}, 1.9f),   // still free
                              particle({0, 0, 0}, 1.0f),   // halfway: pulled, at most a unit
                              particle({9.8f, 0, 0}, 1.f),  // arrived
                              particle({9.5f, 0, 0}, 0.1f)};  // nearly done: pulled all the way
    // One call stands for one frame. The second particle is 10 away but moves just 1, and its
    // upward speed drops from 4 to 2. The third is 0.2 from the destination, inside the radius of
    // 0.5, so its remaining life is set to zero.
    attractor->Step(*ps, destination);
    const auto& p = ps->Particles();
    EXPECT_EQ(p[0].position.x, 0.f);
    EXPECT_EQ(p[0].velocity.y, 4.f);
    EXPECT_NEAR(p[1].position.x, 1.f, 1e-4f);
    EXPECT_EQ(p[1].velocity.y, 2.f);
    EXPECT_EQ(p[2].remainingLifetime, 0.f);
    // At age 1.9, 1.4 of the 1.5 pulled seconds have passed, so the particle covers that share of
    // its last 0.5 and ends near 9.967.
    EXPECT_NEAR(p[3].position.x, 9.5f + 0.5f * (1.4f / 1.5f), 1e-3f);
}

TEST_F(QuestFixture, DropsFlyFromTheRoadToTheLootBag) {
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 5, -10});
    cam->GetTransform().LookAt({0, 1, 6});
    auto* camera = cam->AddComponent<engine::Camera>();
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::ui::Place(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    canvas->AddComponent<engine::Canvas>();
    engine::Object* bag = engine::ui::CreateRect("Bag", canvas, {1, 1}, {-70, -300}, {60, 60});

    engine::Object* effectObject = engine::Object::Create("Effect");
    engine::Object* drop = engine::Object::Create("ItemDropParticle", effectObject);
    art::quest::BuildItemDrop(*drop);
    // The drop sleeps until a signal arrives; the check after the publish relies on it starting
    // inactive.
    drop->SetActive(false);
    auto* attractor = effectObject->AddComponent<W::QuestParticleAttractor>();
    auto* effect = effectObject->AddComponent<W::QuestEventEffect>();
    // The references are wired by hand before the first frame, after which the effect must have
    // found the coin and experience systems of the drop.
    effect->_itemDropParticle = drop->GetHandle();
    effect->_attractor = engine::Handle<W::QuestParticleAttractor>(attractor);
    effect->_attractTarget = engine::Handle<engine::RectTransform>(bag->GetComponent<engine::RectTransform>());
    harness->Step();
    ASSERT_NE(effect->CoinParticle(), nullptr);
    ASSERT_NE(effect->ExpParticle(), nullptr);

    // The effect answers within the publish itself: the drop is awake and moved to the signal's
    // position before any frame runs.
    engine::rx::MessageBroker::Default().Publish(W::QuestItemDropSignal{{0, 0, 8}});
    EXPECT_TRUE(drop->ActiveSelf());
    EXPECT_NEAR(drop->GetTransform().Position().z, 8.f, 1e-4f);
    harness->Step(3);
    ASSERT_GT(effect->CoinParticle()->ParticleCount(), 0);
    ASSERT_GT(effect->ExpParticle()->ParticleCount(), 0);
    // They fly to where the bag shows on the screen...
    const engine::Vec3 bagScreen = bag->GetComponent<engine::RectTransform>()->Position();
    // The attraction point lies in the world, so it is projected back through the camera to
    // compare it with the bag, to within a pixel.
    const engine::Vec3 aim = camera->WorldToScreenPoint(effect->AttractionPoint());
    EXPECT_NEAR(aim.x, bagScreen.x, 1.f);
    EXPECT_NEAR(aim.y, bagScreen.y, 1.f);
    // The drops must still be in flight at this moment; otherwise the zero count at the end could
    // come from particles that vanished at once.
    harness->RunSeconds(0.3);
    EXPECT_GT(effect->CoinParticle()->ParticleCount() + effect->ExpParticle()->ParticleCount(), 10);
    harness->RunSeconds(0.7);
    // ...and they have all arrived before they would have died of age.
    EXPECT_EQ(effect->CoinParticle()->ParticleCount() + effect->ExpParticle()->ParticleCount(), 0);
}

}  // namespace
}  // namespace questtest
