// Progress effects: one-shots fire at each mark and stay, switches follow the pull both ways,
// missing entries are skipped.
#include "pullsword/ProgressParticleManager.h"

#include <gtest/gtest.h>

#include <string>

#include "PullSwordFixture.h"

namespace {

using Pellmora::PullSword::ProgressParticleManager;

// Five one-shot and five switch objects are hung under one manager and handed to it as handles, in
// order from the first mark to the last. Play takes the pull rate and turns the objects on or off,
// HideAll clears both groups, and FadeOut shrinks the manager's own object before hiding them. The
// tests read the active flags directly, mostly through On.
class ProgressParticleManagerTest : public pullswordtest::Fixture {
protected:
    ProgressParticleManagerTest() {
        auto* root = engine::Object::Create("Progress");
        manager = root->AddComponent<ProgressParticleManager>();
        for (int i = 0; i < 5; ++i) {
            oneShots[i] = engine::Object::Create("OneShot" + std::to_string(i), root);
            switches[i] = engine::Object::Create("Switch" + std::to_string(i), root);
            manager->_oneShotEffects.push_back(oneShots[i]->GetHandle());
            manager->_switchEffects.push_back(switches[i]->GetHandle());
        }
        // Every test starts from all effects off.
        manager->HideAll();
    }
    // Writes both groups as digits, one-shots before the slash: 11000/10000 means two one-shots
    // and one switch are on.
    std::string On() const {
        std::string s;
        for (int i = 0; i < 5; ++i) s += oneShots[i]->ActiveSelf() ? '1' : '0';
        s += '/';
        for (int i = 0; i < 5; ++i) s += switches[i]->ActiveSelf() ? '1' : '0';
        return s;
    }
    ProgressParticleManager* manager;
    engine::Object* oneShots[5];
    engine::Object* switches[5];
};

TEST_F(ProgressParticleManagerTest, OneShotsStayOnWhileSwitchesFollowThePull) {
    EXPECT_EQ(On(), "00000/00000");
    manager->Play(0.5f);
    EXPECT_EQ(On(), "11000/11000");
    // Going back from 0.5 to 0.3 passes the second mark downwards: its switch goes off, its
    // one-shot does not.
    manager->Play(0.3f);
    EXPECT_EQ(On(), "11000/10000");
    manager->Play(0.8f);
    EXPECT_EQ(On(), "11110/11110");
    manager->Play(1);
    EXPECT_EQ(On(), "11111/11111");
    manager->Play(0);
    EXPECT_EQ(On(), "11111/00000");
    manager->HideAll();
    EXPECT_EQ(On(), "00000/00000");
}

TEST_F(ProgressParticleManagerTest, MissingEntriesAreSkipped) {
    // Three kinds of gap are made: a list shorter than the number of marks, an empty handle, and a
    // handle whose object has been destroyed.
    manager->_oneShotEffects.resize(2);
    manager->_switchEffects[1] = {};
    engine::Destroy(switches[3]);
    // The frame lets the destruction take effect, so that the manager meets a dead handle.
    h.Step();
    switches[3] = oneShots[4];  // read in its place below; it must stay off
    manager->Play(1);
    EXPECT_TRUE(oneShots[0]->ActiveSelf());
    EXPECT_TRUE(oneShots[1]->ActiveSelf());
    EXPECT_FALSE(oneShots[2]->ActiveSelf());
    EXPECT_FALSE(oneShots[4]->ActiveSelf());
    EXPECT_FALSE(switches[1]->ActiveSelf());
    // The last switch lies behind both gaps, so a missing entry is passed over and does not end
    // the loop.
    EXPECT_TRUE(switches[4]->ActiveSelf());
}

TEST_F(ProgressParticleManagerTest, FadeOutShrinksThenHidesAndRestoresTheScale) {
    manager->Play(1);
    manager->FadeOut();
    h.RunSeconds(1.5);
    // At 1.5 s the shrinking is still under way, so the scale lies strictly between its two ends.
    const float mid = manager->GetTransform().LocalScale().x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1);
    h.RunSeconds(1.2);
    // After 2.7 s in all the scale is back at 1, ready for another Play; the effects are hidden by
    // their flags, not by a scale of zero.
    EXPECT_FLOAT_EQ(manager->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(On(), "00000/00000");
}

}  // namespace
