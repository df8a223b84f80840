// The sword: hit points pulled off and given back within their bounds, the height that
// follows them, and the bobbing once it is out.
#include "pullsword/PullSword.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "PullSwordFixture.h"

namespace {

using Pellmora::PullSword::PullSword;

class PullSwordTest : public pullswordtest::Fixture {
protected:
    engine::Object* parent = engine::Object::Create("SwordParent");
    engine::Object* obj = engine::Object::Create("Sword", parent);
    PullSword* sword = obj->AddComponent<PullSword>();
    float Y() const { return obj->GetTransform().LocalPosition().y; }
};

TEST_F(PullSwordTest, PullAndFallDownStayWithinTheHitPointsAndPlaceTheSword) {
    sword->Init(3, 2);
    EXPECT_FLOAT_EQ(sword->PullRate(), 0);

    EXPECT_FALSE(sword->Pull(1.5f));
    EXPECT_FLOAT_EQ(sword->Hp(), 1.5f);
    EXPECT_FLOAT_EQ(sword->PullRate(), 0.5f);
    // Half out, with a tremble of at most a centimetre either way.
    EXPECT_NEAR(Y(), 1.0f, 0.0101f);

    sword->FallDown(0.1f);  // 10 % of the hit points back, placed still
    EXPECT_FLOAT_EQ(sword->Hp(), 1.8f);
    EXPECT_FLOAT_EQ(Y(), (1 - 1.8f / 3) * 2);
    sword->FallDown(5);
    EXPECT_FLOAT_EQ(sword->Hp(), 3);
    EXPECT_FLOAT_EQ(Y(), 0);

    EXPECT_TRUE(sword->Pull(10));
    EXPECT_FLOAT_EQ(sword->Hp(), 0);
    EXPECT_FLOAT_EQ(sword->PullRate(), 1);
}

TEST_F(PullSwordTest, NothingToPullReadsAsNoProgress) {
    sword->Init(0, 1);
    EXPECT_FLOAT_EQ(sword->PullRate(), 0);
    sword->Init(-1, 1);
    EXPECT_FLOAT_EQ(sword->PullRate(), 0);
}

TEST_F(PullSwordTest, TheFinishedSwordBobsBackAndForthUntilItGoes) {
    sword->Init(1, 1);
    sword->Pull(1);
    sword->UpdatePos(false);
    sword->PlayFinishMove(0.2f, 0.5f, nullptr);
    float top = -1, bottom = 10;
    for (int i = 0; i < 120; ++i) {
        h.Step();
        top = std::fmax(top, Y());
        bottom = std::fmin(bottom, Y());
    }
    EXPECT_NEAR(top, 1.2f, 0.01f);
    EXPECT_NEAR(bottom, 1.0f, 0.01f);
    engine::Destroy(obj);
    h.Step(2);  // the tween dies with its object
}

}  // namespace
