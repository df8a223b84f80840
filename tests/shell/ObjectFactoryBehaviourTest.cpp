/*
 * Tests an object factory that copies a template component and reuses returned copies.
 * VirtualDestroy puts a copy into the cache, CreateOrGetFromCache takes one from there or makes a
 * new one, and PreloadAsync fills the cache ahead of time in batches spread over frames. Only a
 * reused copy is announced through OnRecycled. Each test starts with a new engine, template and
 * factory, and steps frames by hand where destruction or preloading needs them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "shell/ObjectFactoryBehaviour.h"

using namespace engine;

namespace {

class Cell : public Clonable<Cell> {};

// The factory passes itself as the second type argument, which lets the base's Instance() give
// back a CellFactory.
class CellFactory : public Pellmora::ObjectFactoryBehaviour<Cell, CellFactory> {};

class ObjectFactoryBehaviourTest : public ::testing::Test {
protected:
    Engine engine;
    Object* templateObject = nullptr;
    CellFactory* factory = nullptr;

    void SetUp() override {
        templateObject = Object::Create("CellTemplate");
        Cell* cell = templateObject->AddComponent<Cell>();
        Object* f = Object::Create("Factory");
        factory = f->AddComponent<CellFactory>();
        factory->sourceObject = cell;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};

TEST_F(ObjectFactoryBehaviourTest, EmptyCacheGivesANewCopyWithoutAnnouncement) {
    int recycled = 0;
    factory->OnRecycled().Subscribe([&](Cell*) { ++recycled; });
    Object* parent = Object::Create("List");
    Cell* c = factory->CreateOrGetFromCache({1, 2, 3}, Quat::Identity(), &parent->GetTransform());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(&c->GetObject(), templateObject);
    EXPECT_TRUE(c->GetObject().ActiveSelf());
    EXPECT_EQ(c->GetObject().Parent(), parent);
    EXPECT_EQ(c->GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(recycled, 0);
}

TEST_F(ObjectFactoryBehaviourTest, ReturnedCopyIsRecycledInactiveAndAnnouncedOnce) {
    std::vector<Cell*> recycled;
    factory->OnRecycled().Subscribe([&](Cell* c) { recycled.push_back(c); });
    Object* parent = Object::Create("List");
    Cell* c = factory->CreateOrGetFromCache({}, Quat::Identity(), nullptr);
    // An unusual scale shows later that recycling sets position and parent but leaves the scale as
    // it was.
    c->GetTransform().SetLocalScale({2, 2, 2});
    factory->VirtualDestroy(c);
    EXPECT_EQ(c->GetObject().Parent(), &factory->GetObject());
    EXPECT_FALSE(c->GetObject().ActiveSelf());
    EXPECT_EQ(c->GetTransform().Position(), Vec3::Zero());
    EXPECT_EQ(factory->PreloadedCount(), 1);

    Cell* again = factory->CreateOrGetFromCache({4, 0, 0}, Quat::Identity(), &parent->GetTransform());
    EXPECT_EQ(again, c);
    EXPECT_EQ(recycled, std::vector<Cell*>{c});
    // Unlike a new copy, a recycled one is handed out inactive, so whoever takes it has to
    // activate it.
    EXPECT_FALSE(again->GetObject().ActiveSelf());
    EXPECT_EQ(again->GetObject().Parent(), parent);
    EXPECT_EQ(again->GetTransform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(again->GetTransform().LocalScale(), Vec3(2, 2, 2));  // not reset otherwise
    EXPECT_EQ(factory->PreloadedCount(), 0);
}

TEST_F(ObjectFactoryBehaviourTest, DestroyedCopiesAreDroppedOrIgnored) {
    Cell* c = factory->CreateOrGetFromCache({}, Quat::Identity(), nullptr);
    factory->VirtualDestroy(c);
    // Destroyed while in the cache: the factory must pass over the dead entry and make a new copy,
    // which is active and not announced.
    Destroy(&c->GetObject());
    Steps(1);
    int recycled = 0;
    factory->OnRecycled().Subscribe([&](Cell*) { ++recycled; });
    Cell* fresh = factory->CreateOrGetFromCache({}, Quat::Identity(), nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetObject().ActiveSelf());
    EXPECT_EQ(recycled, 0);

    Destroy(&fresh->GetObject());
    Steps(1);
    // Null is ignored and adds nothing to the cache.
    factory->VirtualDestroy(nullptr);
    EXPECT_EQ(factory->PreloadedCount(), 0);
}

TEST_F(ObjectFactoryBehaviourTest, PreloadYieldsAFrameAfterEveryNCopies) {
    struct Case {
        int yieldEvery;
        int count;
        std::vector<int> cachedPerFrame;  // right after the call, then after each frame
    };
    // With 4 and 10, the call itself makes 4, the next frame 4 more and the one after it the last
    // 2. Zero or a negative value means no yielding, so the copies all exist when the call
    // returns.
    const Case cases[] = {
        {4, 10, {4, 8, 10, 10}},
        {0, 10, {10, 10}},
        {-1, 3, {3, 3}},
        {5, 10, {5, 10, 10}},
    };
    for (const auto& c : cases) {
        // The expected counts are totals, so each case has to start from an empty cache.
        factory->DestroyCacheAll();
        factory->yieldCheckCountOnPreload = c.yieldEvery;
        auto t = factory->PreloadAsync(c.count);
        std::vector<int> seen{factory->PreloadedCount()};
        for (size_t i = 1; i < c.cachedPerFrame.size(); ++i) {
            Steps(1);
            seen.push_back(factory->PreloadedCount());
        }
        EXPECT_EQ(seen, c.cachedPerFrame) << "every " << c.yieldEvery;
        EXPECT_FALSE(factory->IsRunning());
        EXPECT_TRUE(t.IsCompleted());
    }
}

TEST_F(ObjectFactoryBehaviourTest, TwoPreloadsInOneFrameDoNotDouble) {
    factory->PreloadAsync(256).Forget();
    // This request adds nothing to the one already running. At 4 copies a batch, 256 take 64
    // batches, the first of them within the call, so 70 frames are enough.
    factory->PreloadAsync(256).Forget();
    EXPECT_TRUE(factory->IsRunning());
    Steps(70);
    EXPECT_EQ(factory->PreloadedCount(), 256);
    EXPECT_FALSE(factory->IsRunning());
    // A later one adds again, whatever the cache holds.
    factory->yieldCheckCountOnPreload = 0;
    // Without yielding, the 4 copies are made within the call: 256 + 4 = 260.
    factory->PreloadAsync(4).Forget();
    EXPECT_EQ(factory->PreloadedCount(), 260);
}

TEST_F(ObjectFactoryBehaviourTest, DestroyingTheFactoryCancelsThePreloadAndItsCache) {
    auto t = factory->PreloadAsync(100);
    Steps(2);
    // 4 copies from the call and 4 from each of the two frames.
    EXPECT_EQ(factory->PreloadedCount(), 12);
    size_t before = engine.ObjectCount();
    Destroy(&factory->GetObject());
    Steps(3);
    EXPECT_TRUE(t.IsCanceled());
    // The factory and its 12 copies are gone; the preload made no more.
    EXPECT_EQ(engine.ObjectCount(), before - 13);
}

TEST_F(ObjectFactoryBehaviourTest, PreloadCancelledByTheCallerCanRunAgain) {
    task::CancellationTokenSource cts;
    auto t = factory->PreloadAsync(100, cts.Token());
    // Cancelling takes effect without a frame passing, and the 4 copies of the first batch stay in
    // the cache.
    cts.Cancel();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(factory->IsRunning());
    EXPECT_EQ(factory->PreloadedCount(), 4);
}

TEST_F(ObjectFactoryBehaviourTest, OneFactoryPerSceneAndInstanceIsFound) {
    EXPECT_EQ(CellFactory::Instance(), factory);
    Object* second = Object::Create("Factory2");
    second->AddComponent<CellFactory>();
    EXPECT_TRUE(second->IsDestroyRequested());
    Steps(1);
    EXPECT_EQ(CellFactory::Instance(), factory);
    Destroy(&factory->GetObject());
    Steps(1);
    // The refused second factory does not take over when the first is gone.
    EXPECT_EQ(CellFactory::Instance(), nullptr);
}

TEST_F(ObjectFactoryBehaviourTest, DontDestroyMovesTheFactoryToTheRoot) {
    // The factory from SetUp has to go first, because a second one would be destroyed on waking.
    Destroy(&factory->GetObject());
    Steps(1);
    Object* root = Object::Create("Root");
    Object* mid = Object::Create("Mid", root);
    Object* holder = nullptr;
    {
        DeferredAwake batch;  // settings are in place before the factory wakes, as in a scene
        holder = Object::Create("Holder", mid);
        auto* f = holder->AddComponent<CellFactory>();
        f->dontDestroy = true;
    }
    EXPECT_EQ(holder->Parent(), nullptr);
    EXPECT_EQ(holder->GetScene(), &engine.PersistentScene());
}

}  // namespace
