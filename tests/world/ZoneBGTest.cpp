// A zone's background: each event scrolls the next segment, with its target, up to the party
// and moves the passed segment to the far end.
#include <vector>

#include "QuestFixture.h"
#include "engine/math/Quat.h"
#include "world/quest/ZoneBG.h"

namespace questtest {
namespace {

// Builds a background by hand and watches it through world z alone. Segments only ever move along
// z, so a position there tells both which segment is in front and how far a scroll has got.
class ZoneBGTest : public QuestFixture {
protected:
    // A background of n bare segments laid 60 apart.
    W::ZoneBG* Background(int n) {
        engine::Object* root = engine::Object::Create("ZoneBG");
        auto* bg = root->AddComponent<W::ZoneBG>();
        for (int i = 0; i < n; ++i) {
            engine::Object* s = engine::Object::Create("Stage" + std::to_string(i), root);
            // Segment i starts at 60 * i, so three of them stand at 0, 60 and 120.
            s->GetTransform().SetLocalPosition({0, 0, W::ZoneBG::MoveDistance * i});
            bg->_stages.emplace_back(s);
            stages.push_back(s);
        }
        return bg;
    }
    float Z(engine::Object* o) const { return o->GetTransform().Position().z; }
    // Kept in creation order and never reordered here, so stages[0] stays the same object after a
    // scroll has sent it to the end.
    std::vector<engine::Object*> stages;
};

TEST_F(ZoneBGTest, AScrollBringsTheNextSegmentUpAndSendsThePassedOneToTheEnd) {
    W::ZoneBG* bg = Background(3);
    engine::Object* target = engine::Object::Create("Target");
    auto move = bg->Move(target, {});
    // No frame has run since Move, so the target must be parented and placed within the call
    // itself. Its z of 68 is the segment's 60 plus an offset of 8 that it keeps for the whole
    // scroll.
    EXPECT_EQ(target->Parent(), stages[1]);
    EXPECT_NEAR(Z(target), 68.f, 1e-3f);
    const engine::Vec3 facing = target->GetTransform().Forward();
    EXPECT_NEAR(facing.z, -1.f, 1e-3f);  // towards the party
    harness->RunSeconds(W::ZoneBG::MoveDuration / 2);
    // Half the duration covers half of 60, so 68 becomes 38. The tolerance of 1 allows for the
    // scroll advancing in whole frames.
    EXPECT_NEAR(Z(target), 38.f, 1.f);
    EXPECT_FALSE(move.IsCompleted());
    harness->RunSeconds(W::ZoneBG::MoveDuration / 2 + 0.1);
    ASSERT_TRUE(move.IsCompleted());
    EXPECT_NEAR(Z(target), 8.f, 1e-3f);
    EXPECT_NEAR(Z(stages[1]), 0.f, 1e-3f);
    EXPECT_NEAR(Z(stages[2]), 60.f, 1e-3f);
    // The passed segment would be at -60 after the scroll; it lands at 120 instead, 60 behind
    // stages[2].
    EXPECT_NEAR(Z(stages[0]), 120.f, 1e-3f);
    // The next scroll takes the segment that is now next.
    engine::Object* second = engine::Object::Create("Second");
    auto again = bg->Move(second, {});
    EXPECT_EQ(second->Parent(), stages[2]);
}

TEST_F(ZoneBGTest, ASingleSegmentShowsTheTargetWithoutAScroll) {
    W::ZoneBG* bg = Background(1);
    engine::Object* target = engine::Object::Create("Target");
    auto move = bg->Move(target, {});
    // Checked without running a frame: with nothing to scroll to, the move must be complete when
    // it returns.
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_EQ(target->Parent(), stages[0]);
    EXPECT_NEAR(Z(target), 8.f, 1e-3f);
    EXPECT_NEAR(Z(stages[0]), 0.f, 1e-3f);
}

TEST_F(ZoneBGTest, ACutScrollStopsThereAndTheNextOneMakesUpTheRest) {
    W::ZoneBG* bg = Background(3);
    engine::task::CancellationTokenSource cancel;
    auto move = bg->Move(engine::Object::Create("Target"), cancel.Token());
    harness->RunSeconds(1.5);
    cancel.Cancel();
    // One frame passes before the position is read, so the cancel has taken effect by then.
    harness->Step();
    const float stopped = Z(stages[1]);
    harness->RunSeconds(1);
    EXPECT_NEAR(Z(stages[1]), stopped, 1e-3f);
    EXPECT_GT(stopped, 30.f);

    engine::Object* target = engine::Object::Create("Next");
    auto next = bg->Move(target, {});
    EXPECT_EQ(target->Parent(), stages[1]);
    // The second scroll covers only the distance left, at the same speed. Stopped at 40, for
    // example, it would need 40 / 60 of MoveDuration, plus 0.1 of slack for frame rounding.
    harness->RunSeconds(W::ZoneBG::MoveDuration * stopped / W::ZoneBG::MoveDistance + 0.1);
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_NEAR(Z(target), 8.f, 1e-3f);
    EXPECT_NEAR(Z(stages[2]), 60.f, 1e-3f);
}

}  // namespace
}  // namespace questtest
