// Head bars, boss scale and reach lengths.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/ApplyBossScale.h"
#include "shell/BattleSettings.h"
#include "shell/HeadUI.h"

using namespace engine;
using Pellmora::AttackRange;
using Pellmora::Boss::Presentation::ApplyBossScale;
using Pellmora::Boss::Presentation::BattleSettings;
using Pellmora::Boss::Presentation::HeadUI;

namespace {

class HeadUITest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f;
    Engine engine;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
    HeadUI* MakeBar() {
        DeferredAwake building;
        Object* bar = Object::Create("HeadUI");
        bar->AddComponent<RectTransform>();
        Object* sliderObject = Object::Create("Hp", bar);
        sliderObject->AddComponent<RectTransform>();
        auto* slider = sliderObject->AddComponent<Slider>();
        // Starts the slider away from full, so a bar that reads 1 must have been filled by HeadUI
        // itself.
        slider->SetValueWithoutNotify(0.3f);
        return bar->AddComponent<HeadUI>();
    }
};

TEST_F(HeadUITest, StartsFullAndASecondValueFinishesTheFirstTweenAtOnce) {
    HeadUI* bar = MakeBar();
    EXPECT_FLOAT_EQ(bar->Hp(), 1.0f);
    bar->SetHp(0.5f);
    Steps(5);  // 0.1 of 0.4 s
    EXPECT_GT(bar->Hp(), 0.5f);
    EXPECT_LT(bar->Hp(), 1.0f);
    // The second value arrives while the first tween is still running. The bar jumps to 0.5, the
    // end of the first, and goes down to 0.2 from there.
    bar->SetHp(0.2f);
    EXPECT_FLOAT_EQ(bar->Hp(), 0.5f) << "the first tween jumped to its end";
    Steps(25);
    EXPECT_FLOAT_EQ(bar->Hp(), 0.2f);
}

TEST_F(HeadUITest, DepthAndPositionNeedAFollowTarget) {
    HeadUI* bar = MakeBar();
    EXPECT_EQ(bar->TargetZ(), 0.0f);
    const Vec3 before = bar->GetTransform().LocalPosition();
    // Without a target the bar stays where it is, and its depth reads 0.
    bar->UpdatePosition();
    EXPECT_EQ(bar->GetTransform().LocalPosition(), before);
    Object* unit = Object::Create("Unit");
    unit->GetTransform().SetPosition({1, 2, 7.5f});
    bar->FollowTarget = &unit->GetTransform();
    EXPECT_FLOAT_EQ(bar->TargetZ(), 7.5f);
}

TEST_F(HeadUITest, DestroyingTheBarMidTweenIsQuiet) {
    HeadUI* bar = MakeBar();
    bar->SetHp(0.1f);
    // Only 0.04 s of the tween have passed when the bar goes. The 30 steps after that, 0.6 s, run
    // beyond the time it would have ended.
    Steps(2);
    Destroy(&bar->GetObject());
    Steps(30);
    SUCCEED();
}

TEST_F(HeadUITest, BossScaleChangesOnlyWithTheFlag) {
    Object* unit = Object::Create("Unit");
    auto* scale = unit->AddComponent<ApplyBossScale>();
    scale->originalScale = {2, 2, 2};
    // Differs from originalScale, so a write to the scale would show.
    unit->GetTransform().SetLocalScale({5, 5, 5});
    scale->SetIsBoss(false);  // already false: left alone
    EXPECT_EQ(unit->GetTransform().LocalScale(), Vec3(5, 5, 5));
    scale->SetIsBoss(true);
    EXPECT_NEAR(unit->GetTransform().LocalScale().x, 2.8f, 1e-5f);
    // Setting the flag again must not enlarge twice: the scale is 1.4 times the original 2, which
    // is 2.8, and not 1.4 times 2.8.
    scale->SetIsBoss(true);
    EXPECT_NEAR(unit->GetTransform().LocalScale().x, 2.8f, 1e-5f);
    scale->SetIsBoss(false);
    EXPECT_EQ(unit->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(HeadUITest, ReachLengthsByRange) {
    const BattleSettings settings;
    EXPECT_EQ(settings.AttackRangeValue(AttackRange::Close), 2.0f);
    EXPECT_EQ(settings.AttackRangeValue(AttackRange::Middle), 5.0f);
    EXPECT_EQ(settings.AttackRangeValue(AttackRange::Long), 9.0f);
    // Values just outside the enum on either side have no reach.
    EXPECT_EQ(settings.AttackRangeValue(static_cast<AttackRange>(3)), 0.0f);
    EXPECT_EQ(settings.AttackRangeValue(static_cast<AttackRange>(-1)), 0.0f);
}

}  // namespace
