// The tutorial overlay over a small host screen: holes and touches, guide, balloon typing,
// finger, and ending a step with or without having begun it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "progression/UITutorialBehaviour.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "ProgressionFixture.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Pellmora;
namespace Tut = Pellmora::SaveData::Tutorial;
using progressiontest::Json;

// Each test runs a real overlay inside the engine: SetUp loads a small tutorial table, builds two
// host buttons and then the overlay. Binder turns buttons into the anchors that Begin reads,
// frames are stepped, and EndCurrentAndSetNext closes the step. The outcome is read from three
// places: the overlay's object tree, the recorded analytics calls and the saved next step. Table
// rows and step ids must agree, because Begin finds its guide, balloon and finger by the binder's
// Id.
class UITutorialBehaviourTest : public progressiontest::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Each row serves a different case. 700130 has a guide, the top balloon and a finger;
        // 700131 has anchor type 0, so no guide, but still a finger; 700132 has the bottom balloon
        // and finger type 0, so no finger. Changing a value here changes what the tests below
        // expect.
        tables["MasterData/Tutorial"] = Json{{"list", Json::array({
            {{"id", 700130}, {"characterAnchorType", 2}, {"balloonType", 1}, {"text", "Tap OK!"}, {"fingerType", 1}},
            {{"id", 700131}, {"characterAnchorType", 0}, {"balloonType", 2}, {"text", "Go"}, {"fingerType", 1}},
            {{"id", 700132}, {"characterAnchorType", 9}, {"balloonType", 2}, {"text", "Hello there"}, {"fingerType", 0}},
        })}};
        // The rows must be in the tables before this load. A fatal failure in SetUp keeps the test
        // body from running, so the pointers still null at that moment are not used.
        ASSERT_TRUE(MasterManager::Instance().LoadTutorialMasters());
        canvas = uitest::MakeCanvas("HostCanvas");
        ok = uitest::MakeButton("Ok", canvas, 100, 100, 80, 40, &okClicks);
        edit = uitest::MakeButton("Edit", canvas, 400, 100, 80, 40, &editClicks);
        overlay = BuildTutorialOverlay();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Current().Step(uitest::Dt);
    }
    engine::log::Capture logs;
    engine::log::Capture& Logs() { return logs; }
    void Tap(engine::Vec2 p) { uitest::Tap(engine::Engine::Current(), p); }
    // Makes one anchor per button from the button's own Image, in the order given, which decides
    // which hole takes touches. The finger goes to the first button; with no buttons the list is
    // present but empty and no finger anchor is set.
    TutorialBinderPtr Binder(TutorialId id, std::vector<engine::Button*> targets) {
        auto b = std::make_shared<TutorialBinder>();
        b->Id = id;
        // The list has to be given a value before the loop pushes into it through the arrow.
        b->UnMaskAnchors = std::vector<TutorialAnchorPtr>{};
        for (auto* t : targets) {
            auto a = std::make_shared<TutorialAnchor>();
            a->SetUnMaskImage(t->GetObject().GetComponent<engine::Image>());
            b->UnMaskAnchors->push_back(a);
        }
        if (!targets.empty()) b->SetFingerAnchor(&targets[0]->GetTransform());
        return b;
    }
    int Count(const std::string& event) const {
        int n = 0;
        // rfind from position 0 is a starts-with test, and its result adds 0 or 1. The comma in
        // the prefix keeps an event whose name merely begins with this one from being counted.
        for (const auto& c : fakes.kpi->calls) n += c.rfind("CustomEvent(" + event + ", ", 0) == 0;
        return n;
    }
    UITutorialNavigatorBehaviour& Navi() { return *overlay->Navi.Get(); }
    engine::Object& Black() { return overlay->BlackScreen.Get()->GetObject(); }
    engine::Object& Finger() { return Navi().TapFinger.Get()->GetObject(); }
    UITutorialMaskCutBehaviour& MaskCut() { return *overlay->_maskCutBehaviour.Get(); }

    engine::Object* canvas = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* edit = nullptr;
    // The buttons hold the addresses of these counters, so they live in the fixture and not in a
    // test body.
    int okClicks = 0, editClicks = 0;
    UITutorialBehaviour* overlay = nullptr;
};

// Both anchors are cut out of the dark, but touches are let through at the first one alone.
TEST_F(UITutorialBehaviourTest, TwoAnchorsMakeTwoHolesAndOnlyTheFirstTakesTouches) {
    Tut::SetNext(TutorialId::TdWorldTapToOkButton);
    overlay->Begin(Binder(TutorialId::TdWorldTapToOkButton, {ok, edit}), nullptr, nullptr, 10);
    EXPECT_TRUE(overlay->GetObject().ActiveSelf());
    EXPECT_TRUE(Black().ActiveInHierarchy());
    EXPECT_EQ(MaskCut().HoleCount(), 2);
    EXPECT_EQ(Count("tutorialStart"), 1);
    Step(2);  // the holes are home under the mask-cut part again
    for (auto& h : MaskCut().CloneImageList) {
        ASSERT_NE(h.Get(), nullptr);
        EXPECT_EQ(h.Get()->GetObject().Parent(), &MaskCut().GetObject());
        // A copy keeps only what draws it.
        EXPECT_EQ(h.Get()->GetObject().GetComponent<engine::Button>(), nullptr);
    }
    // The hole has the button's own rectangle: centre 100,100 and size 80 by 40 give a left edge
    // of 100 - 40 = 60 and a top edge of 100 - 20 = 80.
    const engine::Rect first = MaskCut().CloneImageList[0].Get()->GetObject().GetComponent<engine::CutoutMask>()->HoleRect();
    EXPECT_FLOAT_EQ(first.x, 60);
    EXPECT_FLOAT_EQ(first.y, 80);

    // Three taps, three places: the first hole, the second hole and the bare dark layer. Just the
    // first may reach a host button.
    Tap({100, 100});
    Tap({400, 100});
    Tap({270, 600});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(editClicks, 0);

    // The guide stands on its place with the top balloon typing, the finger at the button.
    EXPECT_TRUE(Navi().Character.Get()->GetObject().ActiveSelf());
    ASSERT_NE(Navi().ActiveBubble.Get(), nullptr);
    EXPECT_EQ(Navi().ActiveBubble.Get()->Type, BalloonType::Top);
    EXPECT_TRUE(Finger().ActiveSelf());
    EXPECT_EQ(Finger().Parent(), &Navi().GetObject());
    const engine::Vec3 f = Finger().GetTransform().Position();
    EXPECT_NEAR(f.x, 100, 0.01);
    EXPECT_NEAR(f.y, 100, 0.01);

    // Drops the calls made by Begin, so that the front of the list below is the first call made by
    // the ending.
    ClearCalls();
    overlay->EndCurrentAndSetNext(TutorialId::TdWorldLetsDefeatFirstEnemy);
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::TdWorldLetsDefeatFirstEnemy);
    EXPECT_EQ(Count("tutorialEnd"), 1);
    EXPECT_EQ(fakes.kpi->calls.front(), "CustomEvent(tutorialEnd, 700130)");
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
    EXPECT_FALSE(Finger().ActiveSelf());
    // The overlay goes inactive within the call, while the copied holes are looked for again after
    // a frame has passed.
    Step();
    EXPECT_EQ(MaskCut().GetObject().ChildCount(), 0);
    EXPECT_EQ(Navi().CurrentBindMaskCut.Get(), nullptr);
    // The same point was refused while the step was up; the count going from 0 to 1 shows that
    // nothing blocks the screen any more.
    Tap({400, 100});
    EXPECT_EQ(editClicks, 1);
}

TEST_F(UITutorialBehaviourTest, WithoutHolesTheStepShowsUndimmedAndTouchesGoThrough) {
    // No anchors; and anchors with one missing image make no hole either.
    auto incomplete = Binder(TutorialId::TdWorldTapToEditButton2, {ok});
    incomplete->UnMaskAnchors->push_back(std::make_shared<TutorialAnchor>());
    // The second Begin comes without an end in between, so it also shows that a step can replace
    // another one on the same overlay.
    for (const auto& binder : {Binder(TutorialId::TdWorldTapToEditButton2, {}), incomplete}) {
        overlay->Begin(binder, nullptr, nullptr, 10);
        EXPECT_TRUE(overlay->GetObject().ActiveSelf());
        EXPECT_FALSE(Black().ActiveSelf());
        EXPECT_EQ(MaskCut().HoleCount(), 0);
        // With no mask to test against, the touch filter has nothing to hold back, which the tap
        // after the loop relies on while the overlay is still active.
        EXPECT_EQ(overlay->UnmaskRaycast.Get()->targetMask.Get(), nullptr);
        EXPECT_TRUE(Navi().Character.Get()->GetObject().ActiveSelf());
        EXPECT_EQ(Navi().ActiveBubble.Get()->Type, BalloonType::Bottom);
        // The second binder does carry a finger anchor; the row's finger type 0 hides the finger
        // all the same.
        EXPECT_FALSE(Finger().ActiveSelf());
    }
    Tap({400, 100});
    EXPECT_EQ(editClicks, 1);
}

// Row 700131 has a text and a balloon type, yet anchor type 0 switches off the guide and the
// balloon root together. The finger depends on its own type and anchor, so it stays.
TEST_F(UITutorialBehaviourTest, AnchorNoneHidesTheGuideButKeepsATapFinger) {
    overlay->Begin(Binder(TutorialId::TdWorldLetsDefeatFirstEnemy, {edit}), nullptr, nullptr, 10);
    EXPECT_FALSE(Navi().Character.Get()->GetObject().ActiveSelf());
    EXPECT_FALSE(Navi().BubbleRoot.Get()->ActiveSelf());
    EXPECT_TRUE(Finger().ActiveSelf());
    Step(2);
    EXPECT_NEAR(Finger().GetTransform().Position().x, 400, 0.01);
}

TEST_F(UITutorialBehaviourTest, BalloonsTypeOverTheNavigatorsDurationAfterARealTimePause) {
    // Set before the overlay has ever been shown; paused game time does not hold the typing up.
    Navi().BubbleTextAnimationDurationRP.SetValue(2.f);
    engine::Time::SetTimeScale(0);
    overlay->Begin(Binder(TutorialId::TdWorldTapToEditButton2, {}), nullptr, nullptr, 10);
    // The value reaches the balloons that are not showing as well, so whichever one a later step
    // picks types at the same speed.
    for (const auto& b : Navi().Character.Get()->Bubbles) EXPECT_FLOAT_EQ(b.Get()->TextAnimationDurations, 2.f);
    // Taken after Begin, since the step's row decides which balloon is the active one.
    engine::Text* label = Navi().ActiveBubble.Get()->TextMesh.Get();
    EXPECT_EQ(label->GetText(), "");
    Step(6);  // 0.1 s: still waiting
    EXPECT_EQ(label->GetText(), "");
    // 66 frames make 1.1 s; less the pause, 0.975 s of 2 s is typed, near 5 of the 11 letters. The
    // bounds are wide so that rounding of a letter or a frame does not matter.
    Step(60);  // 1.1 s: about halfway
    EXPECT_GT(label->GetText().size(), 2u);
    EXPECT_LT(label->GetText().size(), std::string("Hello there").size());
    Step(66);  // 2.2 s: the 0.125 s pause and 2 s of typing are over
    EXPECT_EQ(label->GetText(), "Hello there");

    // A later change reaches every balloon.
    Navi().BubbleTextAnimationDurationRP.SetValue(0.5f);
    for (const auto& b : Navi().Character.Get()->Bubbles) EXPECT_FLOAT_EQ(b.Get()->TextAnimationDurations, 0.5f);
}

TEST_F(UITutorialBehaviourTest, EndingWhatWasNotBegunCompletesTheNextStep) {
    // The saved next step is the one reported as ended, here 700120, and not the step passed in.
    // The argument then becomes the new next step.
    Tut::SetNext(TutorialId::TdMinionSelectFirst);
    overlay->EndCurrentAndSetNext(TutorialId::TdWorldTapToOkButton);
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::TdWorldTapToOkButton);
    EXPECT_EQ(fakes.kpi->calls, (std::vector<std::string>{"CustomEvent(tutorialEnd, 700120)"}));

    // With nothing next, nothing is reported.
    Tut::SetNext(TutorialId::None);
    overlay->EndCurrentAndSetNext(TutorialId::None);
    // The one call left is from the first half of the test, so the count must not grow.
    EXPECT_EQ(fakes.kpi->calls.size(), 1u);
}

// A step that can't be looked up must leave no trace: the overlay stays hidden and no start is
// reported, as a start without an end would upset the counts.
TEST_F(UITutorialBehaviourTest, AStepWithoutATableRowIsNotShown) {
    overlay->Begin(Binder(TutorialId::TdWorldTapToStoreButton, {ok}), nullptr, nullptr, 10);
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
    EXPECT_EQ(Count("tutorialStart"), 0);
    EXPECT_TRUE(Logs().Contains("no tutorial row"));
    // A null binder is turned away in the same manner and must not be dereferenced.
    overlay->Begin(nullptr, nullptr, nullptr, 10);
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
}

}  // namespace
