#include <gtest/gtest.h>

#include "WorldSceneFixture.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"

namespace worldtest {
namespace {

class BossWarningBarTest : public WorldSceneFixture {};

TEST_F(BossWarningBarTest, WarningFadesAwayByItselfAndWaitsWhilePaused) {
    Build();
    // The bar on its own: the battle, left to run, ends the hero's lone first wave in a defeat
    // whose dialog pauses the bar.
    engine::Destroy(&objects.presenter->GetObject());
    harness->Step();
    W::BossWarningBar* bar = ui->bossWarningBar.Get();
    engine::Object& o = bar->GetObject();
    engine::CanvasGroup* group = bar->canvasGroup.Get();
    EXPECT_FALSE(o.ActiveSelf());

    ui->ShowBossWarning();
    harness->RunSeconds(1);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);

    ui->PauseBossWarning();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    harness->RunSeconds(5);
    EXPECT_TRUE(o.ActiveSelf());

    ui->ResumeBossWarning();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    harness->RunSeconds(1);
    EXPECT_TRUE(o.ActiveSelf());
    harness->RunSeconds(bar->holdSeconds + 1);
    EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
}  // namespace worldtest
