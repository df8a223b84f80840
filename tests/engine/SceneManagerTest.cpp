/*
 * Checks scene loading, unloading and switching through the order of the events the engine raises.
 * The fixture registers three scenes, each building one root object, and writes every load, unload
 * and active-scene signal into one list of strings. Queued operations take effect in
 * `engine.Step`, so a test queues, steps, then compares the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"World", "Shop", "Team"}) {
            // The lambda keeps only the pointer; string literals live for the whole program, so it
            // is still valid when a later load runs the builder.
            engine.RegisterScene(name, [name](Scene&) { Object::Create(std::string(name) + "Root"); });
        }
        c1 = engine.sceneLoaded.Connect([this](Scene& s, LoadSceneMode m) {
            events.push_back("loaded " + s.Name() + (m == LoadSceneMode::Additive ? " additive" : " single"));
        });
        c2 = engine.sceneUnloaded.Connect([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
        c3 = engine.activeSceneChanged.Connect([this](Scene* old, Scene* now) {
            events.push_back("active " + (old ? old->Name() : std::string("-")) + " -> " + (now ? now->Name() : std::string("-")));
        });
    }
    // Members are destroyed in reverse order, so the connections go before the list their
    // callbacks write to and the engine they came from.
    Engine engine;
    std::vector<std::string> events;
    ScopedConnection c1, c2, c3;
};

}  // namespace

TEST_F(SceneManagerTest, LoadsApplyAtEndOfFrameWithEventsInOrder) {
    auto op = engine.LoadScene("World");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.GetSceneByName("World"), nullptr);
    engine.Step(0.016f);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");

    engine.LoadScene("Shop", LoadSceneMode::Additive);
    engine.Step(0.016f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");
    EXPECT_NE(Find("ShopRoot"), nullptr);
    Scene* shop = engine.GetSceneByName("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(engine.SetActiveScene(shop));

    engine.UnloadScene(shop);
    engine.Step(0.016f);
    EXPECT_EQ(Find("ShopRoot"), nullptr);
    EXPECT_NE(Find("WorldRoot"), nullptr);
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");

    // A single load reports the new active scene before the load itself, an additive load leaves
    // the active scene alone, and unloading the active scene hands over to World before the unload
    // is reported.
    std::vector<std::string> expected = {
        "active - -> World", "loaded World single",
        "loaded Shop additive",
        "active World -> Shop",
        "active Shop -> World", "unloaded Shop"};
    EXPECT_EQ(events, expected);
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButThePersistentScene) {
    engine.LoadSceneImmediate("World");
    engine.LoadSceneImmediate("Shop", LoadSceneMode::Additive);
    Object* keeper = Object::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // A handle can still be asked after its object has gone, which a raw pointer could not.
    Handle<Object> worldRoot(Find("WorldRoot"));
    events.clear();
    engine.LoadScene("Team");
    engine.Step(0.016f);
    EXPECT_TRUE(worldRoot.IsDestroyed());
    EXPECT_EQ(Find("ShopRoot"), nullptr);
    EXPECT_EQ(Find("Keeper"), keeper);
    // Only Team counts: Keeper survives in the persistent scene, which is not in this list.
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
    std::vector<std::string> expected = {"unloaded World", "unloaded Shop", "active World -> Team", "loaded Team single"};
    EXPECT_EQ(events, expected);
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndNothingChanges) {
    engine.LoadSceneImmediate("World");
    log::Capture logs;
    auto op = engine.LoadScene("Nowhere");
    engine.Step(0.016f);
    // A failed load still becomes done, so code polling `isDone` does not wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(logs.Contains("Nowhere", log::Level::Error));
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");
    EXPECT_NE(Find("WorldRoot"), nullptr);
}
