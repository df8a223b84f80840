// Named animation states and the authored event times of a model's clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/rx/MessageBroker.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/AnimatorCompleteEventPublisher.h"
#include "shell/ModelAnimator.h"

using namespace engine;
using Pellmora::ModelAnimator;
using Pellmora::Boss::Domain::BossSceneEvent;
using Pellmora::Boss::Infrastructure::AnimationEventKind;
using Pellmora::Boss::Infrastructure::AnimationEventTrigger;
using Pellmora::Boss::Infrastructure::AnimatorCompleteEventPublisher;

namespace {

// Idle's "Other" event is not an OnEvent; Die, after Attack, has an earlier Attack event.
constexpr const char* Descriptor = R"({
  "name": "Unit", "defaultState": "Idle",
  "parameters": [{"name": "AttackTrigger", "type": "trigger"}, {"name": "DieTrigger", "type": "trigger"}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.05, "function": "Other", "int": 0}],
     "transitions": [{"to": "Attack", "duration": 0, "conditions": [{"parameter": "AttackTrigger", "mode": "if"}]}]},
    {"name": "Attack", "length": 0.5, "events": [{"time": 0.3, "function": "OnEvent", "int": 0}],
     "transitions": [{"to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1}]},
    {"name": "Die", "length": 1.2, "events": [{"time": 0.1, "function": "OnEvent", "int": 0},
                                              {"time": 0.9, "function": "OnEvent", "int": 1}]},
    {"name": "Run", "length": 0.6, "loop": true}
  ],
  "anyState": [{"to": "Die", "duration": 0, "conditions": [{"parameter": "DieTrigger", "mode": "if"}]}]
})";

// Builds a unit with its animator on a child object, a layout in which the model has to search
// below itself.
class ModelAnimatorTest : public ::testing::Test {
protected:
    // Fifty steps make one second; the step counts in the tests follow from this.
    static constexpr float Dt = 0.02f;
    Engine engine;
    Object* unit = nullptr;
    Animator* animator = nullptr;
    ModelAnimator* model = nullptr;
    AnimationEventTrigger* trigger = nullptr;

    void SetUp() override {
        auto controller = AnimatorController::FromJson(Descriptor, "test unit");
        ASSERT_NE(controller, nullptr);
        // Holds back waking until SetUp returns, so the components wake when the whole unit, with
        // rig and animator, is in place.
        DeferredAwake building;
        unit = Object::Create("Unit");
        Object* rig = Object::Create("Rig", unit);
        animator = rig->AddComponent<Animator>(controller);
        trigger = rig->AddComponent<AnimationEventTrigger>();
        model = unit->AddComponent<ModelAnimator>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
};

TEST_F(ModelAnimatorTest, EventTimeComesFromTheFirstClipThatHasOne) {
    // States are searched in the descriptor's order for an OnEvent whose int is the kind. For
    // Attack (0), Idle's entry at 0.05 has another function name, so Attack's 0.3 is found before
    // Die's 0.1.
    EXPECT_FLOAT_EQ(model->GetEventTime(static_cast<int32_t>(AnimationEventKind::Attack)), 0.3f)
        << "Attack comes before Die, whose Attack event is earlier";
    EXPECT_FLOAT_EQ(model->GetEventTime(static_cast<int32_t>(AnimationEventKind::DieDown)), 0.9f);
    // No clip carries this kind, and the answer is then 0.
    EXPECT_FLOAT_EQ(model->GetEventTime(static_cast<int32_t>(AnimationEventKind::OpeningTextAnimationComplete)), 0.0f);
}

TEST_F(ModelAnimatorTest, PlaysAndReportsTheNamedStates) {
    Steps(1);
    EXPECT_TRUE(model->IsIdle()) << "found the animator below the model";
    model->PlayRun();
    EXPECT_TRUE(model->IsRun());
    EXPECT_FALSE(model->IsIdle());
    model->PlayDamage();  // no such state: nothing changes
    EXPECT_TRUE(model->IsRun());
    // PlayRun shows its state at once, but this goes through a trigger, so a step is run before
    // the state is checked.
    model->SetDie();
    Steps(1);
    EXPECT_TRUE(model->IsDie());
    EXPECT_FLOAT_EQ(model->GetCurrentAnimatorStateInfo(0).length, 1.2f);
    // The descriptor has no transition out of Die, so only this call can bring the unit back. The
    // 30 steps give it 0.6 s.
    model->PlayIdle(true, 0.25f);
    Steps(30);
    EXPECT_TRUE(model->IsIdle());
}

// The model must cope with having no animator below it: commands do nothing, state questions give
// false, and times and lengths are 0.
TEST_F(ModelAnimatorTest, WithoutAnAnimatorEverythingIsQuiet) {
    Object* bare = Object::Create("Bare");
    auto* m = bare->AddComponent<ModelAnimator>();
    m->PlayRun();
    m->SetAttack();
    EXPECT_FALSE(m->IsRun());
    EXPECT_FALSE(m->IsIdle());
    EXPECT_EQ(m->GetEventTime(0), 0.0f);
    EXPECT_EQ(m->GetCurrentAnimatorStateInfo(0).length, 0.0f);
}

TEST_F(ModelAnimatorTest, TriggerRepublishesOnlyTheOnEventEventsAsKinds) {
    std::vector<AnimationEventKind> kinds;
    auto sub = trigger->OnEventAsObservable().Subscribe([&](AnimationEventKind k) { kinds.push_back(k); });
    Steps(10);  // Idle's "Other" event passes
    EXPECT_TRUE(kinds.empty());
    model->SetAttack();
    Steps(25);  // 0.5 s: one attack, its event at 0.3 s
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0], AnimationEventKind::Attack);
    model->SetDie();
    // These 1.2 s cover both of Die's events. The one at 0.1 s carries int 0 and so arrives as
    // Attack; the one at 0.9 s carries 1 and arrives as DieDown.
    Steps(60);
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[1], AnimationEventKind::Attack);
    EXPECT_EQ(kinds[2], AnimationEventKind::DieDown);
    // The subscriber writes to a local of this test, so it is disposed before that goes.
    sub.Dispose();
}

TEST_F(ModelAnimatorTest, CompletePublisherSendsItsEventOnceTheAnimationHasPlayed) {
    animator->Play("Die");
    int received = 0;
    auto sub = rx::MessageBroker::Default().Receive<BossSceneEvent>().Subscribe([&](BossSceneEvent e) {
        if (e == BossSceneEvent::TimeUpAnimationComplete) ++received;
    });
    Object* host = Object::Create("Publisher");
    auto* publisher = host->AddComponent<AnimatorCompleteEventPublisher>();
    publisher->animator = animator;
    Object* gone = Object::Create("Gone");
    gone->AddComponent<AnimatorCompleteEventPublisher>()->animator = animator;

    Steps(2);
    Destroy(gone);  // a destroyed publisher never sends
    Steps(50);      // about 1 s of the 1.2 s animation
    // 52 steps are 1.04 s, short of the 1.2 s; 20 more make 1.44 s. The count is then 1 and not 2,
    // since the destroyed publisher watched the same animator.
    EXPECT_EQ(received, 0);
    Steps(20);
    EXPECT_EQ(received, 1);
    // Die does not loop, so the animation stays finished for these two seconds; the publisher must
    // still not send again.
    Steps(100);
    EXPECT_EQ(received, 1);
    sub.Dispose();
}

}  // namespace
