#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Template.h"
#include "support/Harness.h"
#include "world/towerdefense/infrastructure/AgentPool.h"

using Pellmora::World::TowerDefense::Infrastructure::AgentPool;

namespace {

struct Dummy : engine::Component {
    int rents = 0;
    void OnBeforeRent() { ++rents; }
    void OnBeforeReturn() {}
};

engine::TemplateRef DummyTemplate() {
    return std::make_shared<engine::Template>("Dummy", [](engine::Object& root) { root.AddComponent<Dummy>(); });
}

}  // namespace

// A preload spreads its copies over frames; it must stop quietly when the pool's parent goes
// (a scene unload) or the pool itself is dropped, instead of building into freed objects.
TEST(AgentPool, PreloadStopsWhenItsParentOrPoolGoes) {
    test::Harness h;
    engine::Object* parent = engine::Object::Create("Pools");
    AgentPool<Dummy> pool(DummyTemplate(), parent);
    pool.PreloadAsync(10, 2).Forget();
    EXPECT_EQ(pool.Count(), 2);
    h.Step();
    EXPECT_EQ(pool.Count(), 4);
    engine::Destroy(parent);
    h.Step();  // the parent goes at the end of this frame
    const int atDestroy = pool.Count();
    h.Step(5);
    EXPECT_EQ(pool.Count(), atDestroy);
    EXPECT_LT(atDestroy, 10);

    auto dropped = std::make_unique<AgentPool<Dummy>>(DummyTemplate(), engine::Object::Create("Other"));
    dropped->PreloadAsync(10, 2).Forget();
    dropped.reset();
    h.Step(5);  // the waiting preload wakes, sees the pool gone and ends
    SUCCEED();
}

TEST(AgentPool, ReturnedCopiesAreRentedAgainAndNeverQueuedTwice) {
    test::Harness h;
    AgentPool<Dummy> pool(DummyTemplate(), engine::Object::Create("Pools"));
    Dummy* a = pool.Rent();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetObject().ActiveSelf());
    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_EQ(a->rents, 2);
}
