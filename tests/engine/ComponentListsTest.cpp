// The frame keeps lists of the components it calls, lookups by type and each object's activity
// between frames: changes made in the middle of a frame must reach all of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_trace = nullptr;

class Ticker : public Component {
public:
    explicit Ticker(std::string tag) : tag(std::move(tag)) {}
    std::string tag;

protected:
    void Update() override {
        if (g_trace) g_trace->push_back(tag);
    }
};

// Overrides Update out of sight of the engine (private) and through a game base class.
class HiddenTicker : public Ticker {
public:
    using Ticker::Ticker;

private:
    void Update() override { Ticker::Update(); }
};

class LateOnly : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};

// Runs a change to other components from its own Update.
class Meddler : public Component {
public:
    std::function<void()> act;
    void Update() override {
        if (g_trace) g_trace->push_back("meddler");
        if (act) std::exchange(act, nullptr)();
    }
};

class ComponentLists : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> Frame() {
        trace.clear();
        engine.Step(1.f / 60);
        return trace;
    }
    std::vector<std::string> trace;
    Engine engine;
};

using Trace = std::vector<std::string>;

TEST_F(ComponentLists, ChangesDuringUpdateReachThisOrTheNextFrameInCreationOrder) {
    auto* meddler = Object::Create("m")->AddComponent<Meddler>();
    auto* early = Object::Create("a")->AddComponent<Ticker>("a");
    auto* later = Object::Create("b")->AddComponent<Ticker>("b");
    Object* holder = Object::Create("c");
    auto* hidden = holder->AddComponent<HiddenTicker>("hidden");
    EXPECT_EQ(Frame(), (Trace{"meddler", "a", "b", "hidden"}));

    // Switched off ahead of its turn: skipped at once; switched back on: in its old place.
    meddler->act = [&] { later->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Trace{"meddler", "a", "hidden"}));
    meddler->act = [&] { later->SetEnabled(true); };
    EXPECT_EQ(Frame(), (Trace{"meddler", "a", "b", "hidden"}));

    // Asked to go: not called again; a new component waits for its start on the next frame.
    meddler->act = [&] {
        Destroy(early);
        holder->AddComponent<Ticker>("new");
    };
    EXPECT_EQ(Frame(), (Trace{"meddler", "b", "hidden"}));
    EXPECT_EQ(Frame(), (Trace{"meddler", "b", "hidden", "new"}));
    EXPECT_EQ(holder->GetComponents<Ticker>().size(), 2u);
    (void)hidden;
}

TEST_F(ComponentLists, SwitchingAParentReachesEveryDescendant) {
    Object* root = Object::Create("root");
    Object* mid = Object::Create("mid", root);
    Object* leaf = Object::Create("leaf", mid);
    leaf->AddComponent<Ticker>("leaf");
    auto* late = leaf->AddComponent<LateOnly>();
    Frame();
    mid->SetActive(false);  // the leaf goes with it, though its own flag is on
    root->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_EQ(Frame(), Trace{});
    root->SetActive(true);  // mid is still off
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_EQ(root->GetComponentInChildren<Ticker>(), nullptr);
    mid->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    EXPECT_EQ(root->GetComponentInChildren<Ticker>(), leaf->GetComponent<Ticker>());
    EXPECT_EQ(Frame(), Trace{"leaf"});
    // Moved under an inactive parent and back.
    Object* off = Object::Create("off");
    off->SetActive(false);
    leaf->SetParent(off);
    EXPECT_FALSE(leaf->GetComponent<Ticker>()->IsActiveAndEnabled());
    EXPECT_EQ(Frame(), Trace{});
    leaf->SetParent(mid);
    EXPECT_EQ(Frame(), Trace{"leaf"});
    EXPECT_EQ(late->late, 3);
}

TEST_F(ComponentLists, LookupsByTypeFollowAddedAndRemovedComponents) {
    Object* o = Object::Create("o");
    EXPECT_EQ(o->GetComponent<Ticker>(), nullptr);
    auto* first = o->AddComponent<HiddenTicker>("first");
    EXPECT_EQ(o->GetComponent<Ticker>(), first);  // found through its base
    EXPECT_EQ(o->GetComponent<HiddenTicker>(), first);
    auto* second = o->AddComponent<Ticker>("second");
    EXPECT_EQ(o->GetComponents<Ticker>(), (std::vector<Ticker*>{first, second}));
    Destroy(first);  // gone for lookups at once, though it lives until the end of the frame
    EXPECT_EQ(o->GetComponent<Ticker>(), second);
    EXPECT_EQ(o->GetComponent<HiddenTicker>(), nullptr);
    Frame();
    EXPECT_EQ(o->GetComponents<Ticker>(), std::vector<Ticker*>{second});
}

}  // namespace
