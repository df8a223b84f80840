// The pull-sword entry: the first sword in zone 1 until told otherwise, and a load that
// stores whatever it is given.
#include "pullsword/PullSwordUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "shell/Fade.h"
#include "shell/SceneManager.h"
#include "support/Harness.h"

namespace {

namespace PSU = Pellmora::PullSword::PullSwordUtility;
namespace SM = Pellmora::SceneManager;

// The sword choice, the scene manager and the fade live outside any object, so values left by an
// earlier test would leak in here. The constructor therefore resets them before anything is read.
struct PullSwordUtilityTest : ::testing::Test {
    test::Harness h;
    std::vector<SceneID> loads;
    engine::rx::Disposable sub;
    PullSwordUtilityTest() {
        PSU::ResetForTests();
        SM::ResetForTests();
        Fade::ResetForTests();
        // An empty builder is enough, because the tests look only at the scene's name and not at
        // what it holds.
        h.Engine().RegisterScene("PullSword", [](engine::Scene&) {});
        sub = SM::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { loads.push_back(id); });
    }
    ~PullSwordUtilityTest() override {
        // The subscribed lambda writes to loads through this, so it must be cut off before the
        // members are destroyed.
        sub.Dispose();
        SM::ResetForTests();
        PSU::ResetForTests();
    }
};

TEST_F(PullSwordUtilityTest, FreshProcessHoldsTheFirstSwordInZoneOne) {
    EXPECT_EQ(PSU::SwordId(), 300001u);
    EXPECT_EQ(PSU::Zone(), 1);
}

TEST_F(PullSwordUtilityTest, LoadSceneStoresAnyValuesAndLoadsThePullSwordSceneBehindAFade) {
    struct Case {
        uint64_t sword;
        int32_t zone;
    };
    for (Case c : {Case{300004, 3}, Case{0, 0}, Case{300002, 7}}) {
        // Clearing per round lets the comparison below demand exactly one load for this call.
        loads.clear();
        PSU::LoadScene(c.sword, c.zone);
        EXPECT_TRUE(Fade::IsFading());
        // Waiting for the fade as well as the load keeps the next round's IsFading check from
        // passing on this round's fade.
        ASSERT_TRUE(h.RunUntil([] { return !SM::IsLoadInFlight() && !Fade::IsFading(); }, 600));
        EXPECT_EQ(loads, std::vector<SceneID>{SceneID::PullSword});
        EXPECT_EQ(h.Engine().ActiveScene()->Name(), "PullSword");
        EXPECT_EQ(PSU::SwordId(), c.sword);
        EXPECT_EQ(PSU::Zone(), c.zone);
    }
    PSU::LoadTutorial();
    EXPECT_EQ(PSU::SwordId(), PSU::TutorialSword);
    EXPECT_EQ(PSU::Zone(), PSU::TutorialZone);
}

}  // namespace
