/*
 * Checks when scene loads and unloads take effect, which events they raise and in what order, and
 * that each scene's list of roots keeps up with its objects. LoadScene and UnloadScene wait for
 * the next Step, while LoadSceneImmediate needs none. The fixture registers three scenes that
 * build one named root each, and writes all events as text into a single list, so the order
 * between different signals can be compared. The last test applies a long run of pseudo-random
 * changes and compares the lists with a full scan after each.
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
            // Copying the pointer is enough, as it points to a string literal. Scene "World" gets
            // a root named "WorldRoot", which the tests look up.
            engine.RegisterScene(name, [name](Scene&) { Object::Create(std::string(name) + "Root"); });
        }
        c1 = engine.sceneLoaded.Connect([this](Scene& s, LoadSceneMode m) {
            events.push_back("loaded " + s.Name() + (m == LoadSceneMode::Additive ? " additive" : " single"));
        });
        c2 = engine.sceneUnloaded.Connect([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
        c3 = engine.activeSceneChanged.Connect([this](Scene* old, Scene* now) {
            // Either scene may be null, written as "-"; the first load has no old scene.
            events.push_back("active " + (old ? old->Name() : std::string("-")) + " -> " + (now ? now->Name() : std::string("-")));
        });
    }
    Engine engine;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the callbacks write into events and must be gone
    // before it is.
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
    // Takes effect at once, without a Step, and raises its event here.
    EXPECT_TRUE(engine.SetActiveScene(shop));

    // Unloads the scene that is active, so the engine has to make the remaining one active.
    engine.UnloadScene(shop);
    engine.Step(0.016f);
    EXPECT_EQ(Find("ShopRoot"), nullptr);
    EXPECT_NE(Find("WorldRoot"), nullptr);
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");

    // On a load, the active scene changes before "loaded" is raised; an additive load leaves it
    // alone. On an unload, the change likewise comes first.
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
    // The load destroys this object, and a handle can still be asked about it afterwards where a
    // plain pointer could not.
    Handle<Object> worldRoot(Find("WorldRoot"));
    events.clear();
    engine.LoadScene("Team");
    engine.Step(0.016f);
    EXPECT_TRUE(worldRoot.IsDestroyed());
    EXPECT_EQ(Find("ShopRoot"), nullptr);
    EXPECT_EQ(Find("Keeper"), keeper);
    // The persistent scene that holds the keeper is not counted among the loaded ones.
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
    // World is still named as the old scene after its "unloaded" event, so it has to outlive that
    // event.
    std::vector<std::string> expected = {"unloaded World", "unloaded Shop", "active World -> Team", "loaded Team single"};
    EXPECT_EQ(events, expected);
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndNothingChanges) {
    engine.LoadSceneImmediate("World");
    log::Capture logs;
    auto op = engine.LoadScene("Nowhere");
    engine.Step(0.016f);
    // A failed load counts as done too; the failed flag tells the two apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(logs.Contains("Nowhere", log::Level::Error));
    EXPECT_EQ(engine.ActiveScene()->Name(), "World");
    EXPECT_NE(Find("WorldRoot"), nullptr);
}

namespace {

// Every object's parent and scene, as a scan of the engine's objects sees them.
std::vector<Object*> ScannedRoots(const Engine& e, const Scene* s) {
    std::vector<Object*> out;
    // Objects waiting to be destroyed no longer count as roots, although they stay in the engine's
    // list until the destroy takes effect.
    for (auto& o : e.Objects())
        if (o && !o->Parent() && o->GetScene() == s && !o->IsDestroyRequested()) out.push_back(o.get());
    return out;
}

}  // namespace

// A scene keeps its list of roots as objects come and go: whatever happens, it reads as a scan
// of every object would, in the order the objects were made.
TEST_F(SceneManagerTest, RootObjectsFollowEveryChangeToTheHierarchy) {
    engine.LoadSceneImmediate("World");
    engine.LoadSceneImmediate("Shop", LoadSceneMode::Additive);
    std::vector<Handle<Object>> made;
    auto live = [&] {
        std::vector<Object*> out;
        for (auto& h : made)
            if (Object* o = h.Get(); o && !o->IsDestroyRequested()) out.push_back(o);
        return out;
    };
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        // The seed is fixed and unsigned overflow wraps, so a failing step can be repeated. The
        // shift drops the low bits, which repeat soonest in such a generator. n must not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto check = [&](int step) {
        std::vector<Scene*> scenes = engine.LoadedScenes();
        scenes.push_back(&engine.PersistentScene());
        for (Scene* s : scenes) {
            ASSERT_EQ(s->RootObjects(), ScannedRoots(engine, s)) << "step " << step << ", scene " << s->Name();
            // The second read must give the same answer, even if the first one rebuilt or sorted
            // the list.
            ASSERT_EQ(s->RootObjects(), ScannedRoots(engine, s)) << "read again, step " << step;
        }
    };
    for (int step = 0; step < 600; ++step) {
        std::vector<Object*> objects = live();
        Object* some = objects.empty() ? nullptr : objects[next(uint32_t(objects.size()))];
        // May be the same object as the first, so making an object its own parent gets tried as
        // well.
        Object* other = objects.empty() ? nullptr : objects[next(uint32_t(objects.size()))];
        switch (next(11)) {
            case 0: case 1: made.emplace_back(Object::Create("root")); break;
            case 2: if (some) made.emplace_back(Object::Create("child", some)); break;
            case 3: if (some) some->SetParent(nullptr); break;  // made a root again, out of creation order
            case 4: if (some && other) some->SetParent(other); break;  // refused when other is below some
            case 5: if (some) Destroy(some); break;
            case 6: if (some) DontDestroyOnLoad(some); break;
            case 7: if (some) made.emplace_back(Instantiate(*some)); break;
            case 8: engine.Step(0.016f); break;  // destroys take effect
            case 9: {
                // Scenes come and go: another one added, one unloaded, or everything replaced.
                const char* names[] = {"World", "Shop", "Team"};
                const char* name = names[next(3)];
                // A scene already loaded is unloaded about half the time and otherwise loaded
                // again. One load in four replaces everything.
                if (Scene* loaded = engine.GetSceneByName(name); loaded && next(2) == 0) engine.UnloadScene(loaded);
                else engine.LoadScene(name, next(4) == 0 ? LoadSceneMode::Single : LoadSceneMode::Additive);
                engine.Step(0.016f);
                // Roots built by a scene enter the pool here. Some get added more than once, which
                // only makes them likelier to be picked.
                for (Scene* s : engine.LoadedScenes())
                    for (Object* root : s->RootObjects()) made.emplace_back(root);
                break;
            }
            case 10:
                if (Scene* s = engine.LoadedScenes().empty() ? nullptr : engine.LoadedScenes().back()) engine.SetActiveScene(s);
                break;
        }
        check(step);
        // A failed ASSERT inside the lambda leaves only the lambda, so the loop has to be stopped
        // here.
        if (HasFailure()) return;
    }
}
