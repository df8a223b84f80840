// The attackers' hit-point bars on the built field: each attacker's bar sits just over its head
// as the battle camera shows it, eases to each hit over the kit's 0.4 s instead of jumping, and
// is hidden while the attacker is out of sight, dead or back in its pool.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BattleFieldFixture.h"
#include "data/Status.h"
#include "engine/render/Layers.h"
#include "engine/ui/RectTransform.h"
#include "shell/HeadUI.h"
#include "world/towerdefense/domain/WaveEntity.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace {

using namespace battletest;
using TD::Presentation::AttackerAgent;

class AgentHpBarTest : public BattleFieldFixture {
protected:
    // One raider of 100 hit points and no defence, walking down the middle.
    AttackerAgent* Spawn(bool boss = false) {
        TD::Domain::WaveEntity row;
        row.Sequence = 1;
        row.SpawnPosType = Pellmora::SpawnPosType::L;
        row.IsBoss = boss;
        row.BossId = boss ? 500021 : 500001;
        row.Status = std::make_shared<Pellmora::Status>(20, 0, 100, 3);
        field.view->SetWaveEntity({row});
        field.view->StartWave();
        harness->Step(1);
        EXPECT_EQ(field.view->AttackerAgents().size(), 1u);
        return field.view->AttackerAgents().empty() ? nullptr : field.view->AttackerAgents().front();
    }
    static bool Shown(const AttackerAgent& a) { return a.headUI && a.headUI->GetObject().ActiveInHierarchy(); }
    // Walks on until the raider has come into the camera's view.
    void WalkIntoSight(AttackerAgent& a) {
        for (int i = 0; i < 600 && !Shown(a); ++i) harness->Step(1);
        ASSERT_TRUE(Shown(a)) << "the bar never showed";
    }
    // The gap in screen pixels between the head and the bar's lower edge, and how far the
    // bar's centre lies beside the head.
    void ExpectOverTheHead(const AttackerAgent& a) {
        const engine::Vec3 head = field.camera->WorldToScreenPoint(a.headUIPosition->Position());
        const engine::Rect bar = a.headUI->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GE(bar.y - head.y, 0) << "the bar covers the head";
        EXPECT_LE(bar.y - head.y, 12) << "the bar floats above the head";
        EXPECT_NEAR(bar.x + bar.width / 2, head.x, 1);
        // The head point is the model's top: the bar is over the body, not inside it.
        EXPECT_GT(a.headUIPosition->Position().y, a.Position().y + 0.5f);
    }
};

TEST_F(AgentHpBarTest, TheBarSitsOnTheHeadAndFollowsItAsTheRaiderWalks) {
    AttackerAgent* a = Spawn();
    ASSERT_NE(a, nullptr);
    WalkIntoSight(*a);
    ExpectOverTheHead(*a);
    harness->RunSeconds(1.5, 1.f / 60.f);
    ASSERT_TRUE(Shown(*a));
    ExpectOverTheHead(*a);
}

TEST_F(AgentHpBarTest, ABossBarRidesOnTheGrownBody) {
    AttackerAgent* a = Spawn(true);
    ASSERT_NE(a, nullptr);
    WalkIntoSight(*a);
    ExpectOverTheHead(*a);
}

TEST_F(AgentHpBarTest, AHitEasesTheBarDownOverTheKitsTimeInsteadOfJumping) {
    AttackerAgent* a = Spawn();
    ASSERT_NE(a, nullptr);
    WalkIntoSight(*a);
    EXPECT_FLOAT_EQ(a->headUI->Hp(), 1.f);
    a->ProcessTakeDamage(40);
    harness->Step(2);
    const float early = a->headUI->Hp();
    EXPECT_LT(early, 1.f);
    EXPECT_GT(early, 0.75f) << "the bar jumped to the new value";
    harness->RunSeconds(Pellmora::Boss::Presentation::HeadUI::HpTweenSec + 0.05, 1.f / 60.f);
    EXPECT_NEAR(a->headUI->Hp(), 0.6f, 0.001f);
}

TEST_F(AgentHpBarTest, TheBarHidesOutOfSightOnDeathAndInThePoolAndComesBackFullForTheNextLife) {
    AttackerAgent* a = Spawn();
    ASSERT_NE(a, nullptr);
    WalkIntoSight(*a);
    // Edit mode takes the attackers off the camera: their bars go too.
    const uint32_t all = field.camera->cullingMask;
    field.camera->cullingMask &= ~engine::LayerMask::Bit(a->GetObject().Layer());
    harness->Step(1);
    EXPECT_FALSE(Shown(*a));
    field.camera->cullingMask = all;
    harness->Step(1);
    EXPECT_TRUE(Shown(*a));

    a->ProcessTakeDamage(1000);
    harness->Step(1);
    EXPECT_FALSE(Shown(*a)) << "a dying raider keeps its bar";

    const engine::Handle<Pellmora::Boss::Presentation::HeadUI> bar = a->headUI;
    field.view->ReturnAttackersToObjectPoolIfExist();
    harness->Step(1);
    AttackerAgent* next = Spawn();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->headUI->Hp(), 1.f);
    if (next == a) {
        EXPECT_EQ(next->headUI.Get(), bar.Get()) << "a copy back from its pool makes a second bar";
    }
}

}  // namespace
