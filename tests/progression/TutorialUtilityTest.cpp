// Tutorial steps: finding the binder of the next step, moving the next step with its analytics,
// and the scene components that show, hide and cut out in reaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/render/Camera.h"
#include "progression/TutorialActivator.h"
#include "progression/TutorialAnchorCameraLooker.h"
#include "progression/TutorialBinder.h"
#include "progression/TutorialSwitchRequest.h"
#include "progression/TutorialUnmask.h"
#include "progression/TutorialUtility.h"
#include "progression/UnmaskChangeRequest.h"
#include "ProgressionFixture.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Pellmora;
namespace Tut = Pellmora::SaveData::Tutorial;

// Adds what the tutorial tests need on top of the progression fixture: running engine frames, and
// reading the tutorial events out of the recorded analytics calls. Components start and do their
// late updates only when frames run, so each test that builds a scene calls Step before it relies
// on them.
class TutorialStepsTest : public progressiontest::ProgressionTest {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Current().Step(uitest::Dt);
    }
    // The tutorial events sent, as "tutorialStart 700141".
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> out;
        for (const auto& call : fakes.kpi->calls)
            for (const char* name : {"tutorialStart", "tutorialEnd"}) {
                // A recorded call looks like "CustomEvent(tutorialStart, 700141)". The text up to
                // the id is matched and cut off, and the last character, the closing bracket, is
                // dropped too.
                const std::string prefix = std::string("CustomEvent(") + name + ", ";
                // rfind with position 0 only tests whether the call begins with the prefix.
                if (call.rfind(prefix, 0) == 0)
                    out.push_back(std::string(name) + " " + call.substr(prefix.size(), call.size() - prefix.size() - 1));
            }
        return out;
    }
};

// TryGet needs both conditions at once: the id is the saved next step, and the list holds a binder
// for it. Either one alone gives false.
TEST_F(TutorialStepsTest, TryGetFindsOnlyTheBinderOfTheNextStep) {
    auto a = std::make_shared<TutorialBinder>();
    a->Id = TutorialId::TdShopTapToMinionGachaSolo;
    auto b = std::make_shared<TutorialBinder>();
    b->Id = TutorialId::TdShopTapToBackButton;
    // The leading null entry shows that the search steps over empty slots.
    TutorialBinderList binders{nullptr, a, b};

    // Starts out filled with the wrong binder, so that success must replace it and each failure
    // must reset it to null.
    TutorialBinderPtr out = a;
    Tut::SetNext(TutorialId::TdShopTapToBackButton);
    EXPECT_TRUE(TutorialBinderExtension::TryGet(&binders, TutorialId::TdShopTapToBackButton, out));
    EXPECT_EQ(out, b);
    // Next but without a binder here.
    Tut::SetNext(TutorialId::TdWorldTapToEditButton3);
    EXPECT_FALSE(TutorialBinderExtension::TryGet(&binders, TutorialId::TdWorldTapToEditButton3, out));
    EXPECT_EQ(out, nullptr);
    // A binder, but not the next step.
    EXPECT_FALSE(TutorialBinderExtension::TryGet(&binders, TutorialId::TdShopTapToBackButton, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(TutorialBinderExtension::TryGet(nullptr, TutorialId::TdWorldTapToEditButton3, out));
    EXPECT_EQ(TutorialBinderExtension::Find(nullptr, TutorialId::TdShopTapToBackButton), nullptr);
    // A missing binder counts as completed, so nothing waits for a step that has none.
    EXPECT_TRUE(TutorialBinderExtension::IsCompleted(nullptr));
    EXPECT_FALSE(TutorialBinderExtension::IsCompleted(a.get()));
}

TEST_F(TutorialStepsTest, SetUnMaskImageChangesOnlyAnAnchorThatExists) {
    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    auto* image = uitest::MakeRect("Button", canvas, 100, 100, 50, 50)->AddComponent<engine::Image>();
    TutorialBinder binder;
    binder.SetUnMaskImage(0, image, true);  // anchors unset
    EXPECT_EQ(binder.FingerAnchor.Get(), nullptr);

    binder.UnMaskAnchors = std::vector<TutorialAnchorPtr>{std::make_shared<TutorialAnchor>(), nullptr,
                                                          std::make_shared<TutorialAnchor>()};
    // The list has three slots, so 3 is the first index past its end; -1 checks the other side.
    // All three calls must leave both the anchors and the finger alone.
    for (int index : {5, 3, -1}) binder.SetUnMaskImage(index, image, true);
    for (const auto& a : *binder.UnMaskAnchors) EXPECT_TRUE(!a || !a->UnMaskImage.Get());
    EXPECT_EQ(binder.FingerAnchor.Get(), nullptr);

    // A null slot within the list is given an anchor of its own. With false as the last argument
    // the image is set but the finger stays where it was.
    binder.SetUnMaskImage(1, image, false);
    ASSERT_NE((*binder.UnMaskAnchors)[1], nullptr);
    EXPECT_EQ((*binder.UnMaskAnchors)[1]->UnMaskImage.Get(), image);
    EXPECT_EQ(binder.FingerAnchor.Get(), nullptr);
    binder.SetUnMaskImage(2, image, true);
    EXPECT_EQ(binder.FingerAnchor.Get(), &image->GetObject());
}

// Records every Activation call instead of showing anything.
class RecordingActivator : public TutorialActivator {
public:
    // Keeping every call in order lets the tests check how often a component was told, not just
    // its last state.
    std::vector<bool> calls;

protected:
    void Activation(bool active) override { calls.push_back(active); }
};

// Follows two recorders and a finger image through Start, a hand-over, End and a start with None.
// Each update calls Activation on every live activator, with true when its table lists the next
// step and false otherwise.
TEST_F(TutorialStepsTest, StartEndAndHandOverMoveTheNextStepAndTellTheActivators) {
    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    auto* shop = engine::Object::Create("ShopTarget", canvas)->AddComponent<RecordingActivator>();
    shop->TargetIdTable = {TutorialId::TdWorldTapToEditButton3};
    auto* other = engine::Object::Create("OtherTarget", canvas)->AddComponent<RecordingActivator>();
    // Lists None as well, so this one is active when no step is next.
    other->TargetIdTable = {TutorialId::TdShopTapToBackButton, TutorialId::None};
    auto* image = uitest::MakeRect("Finger", canvas, 10, 10, 10, 10)->AddComponent<engine::Image>();
    auto* finger = image->GetObject().AddComponent<TutorialFingerActivator>();
    finger->TargetIdTable = {TutorialId::TdShopTapToBackButton};
    finger->fingerImage = engine::Handle<engine::Image>(image);
    Step();  // the scene starts: activators subscribe

    TutorialUtility::Start(TutorialId::TdShopTapToBackButton);
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::TdShopTapToBackButton);
    EXPECT_TRUE(image->Enabled());

    // Clears the recorded analytics only. The recorders keep their entries, so the lists checked
    // below begin with the one from Start.
    ClearCalls();
    TutorialUtility::EndAndStartNext(TutorialId::TdShopTapToBackButton, TutorialId::TdWorldTapToEditButton3);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorialEnd 700141", "tutorialStart 700150"}));
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::TdWorldTapToEditButton3);
    // One entry from Start and one from the hand-over: ending the old step sends no update of its
    // own, so nothing flickers off between the two steps.
    EXPECT_EQ(shop->calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(other->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(image->Enabled());

    // End alone clears the next step and announces nothing.
    ClearCalls();
    TutorialUtility::End(TutorialId::TdWorldTapToEditButton3);
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::None);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorialEnd 700150"}));
    // Still two entries, as End sent no update.
    EXPECT_EQ(shop->calls.size(), 2u);

    // Start with None: no analytics, but the request hides whatever does not list None.
    TutorialUtility::Start(TutorialId::None);
    // Nothing was cleared since End, so its event is still the only one.
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorialEnd 700150"}));
    EXPECT_EQ(shop->calls.back(), false);
    EXPECT_EQ(other->calls.back(), true);

    // Destroyed components hear nothing more.
    engine::Destroy(&shop->GetObject());
    // Runs a frame so that the destruction is carried out before the next update is sent. The
    // pointer shop must not be used from here on.
    Step();
    TutorialActivator::PublishUpdated(TutorialId::TdWorldTapToEditButton3);
    // The update does reach the remaining recorder, and its table does not list this step.
    EXPECT_EQ(other->calls.back(), false);
}

TEST_F(TutorialStepsTest, UnmaskFollowsTheElementOfTheStepAndNamesItsMask) {
    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    engine::Object* dim = uitest::MakeRect("Dim", canvas, 270, 480, 540, 960);
    dim->AddComponent<engine::Image>();
    auto* setter = dim->AddComponent<TutorialUnmaskRaycastSetter>();
    engine::Object* holeObject = uitest::MakeRect("Hole", dim, 0, 0, 10, 10);
    auto* unmask = holeObject->AddComponent<TutorialUnmask>();
    engine::Object* button = uitest::MakeRect("Button", canvas, 100, 200, 80, 40);
    // Ties one step to the button whose rectangle the hole has to follow.
    unmask->DataTable = {{TutorialId::TdShopTapToMinionGachaSolo,
                          engine::Handle<engine::RectTransform>(button->GetComponent<engine::RectTransform>())}};
    std::vector<engine::CutoutMask*> announced;
    engine::rx::MessageBroker::Default()
        .Receive<UnmaskChangeRequest>()
        .Subscribe([&](const UnmaskChangeRequest& r) { announced.push_back(r.TargetUnmask.Get()); })
        .AddTo(*canvas);
    Step();
    // The mask and the raycast filter are there once the first frame has started the components;
    // using them before the Step would meet null.
    ASSERT_NE(unmask->Mask(), nullptr);
    ASSERT_NE(setter->Filter(), nullptr);

    TutorialActivator::PublishUpdated(TutorialId::TdShopTapToMinionGachaSolo);
    EXPECT_TRUE(unmask->Mask()->fitOnLateUpdate);
    EXPECT_EQ(setter->Filter()->targetMask.Get(), unmask->Mask());
    // The hole is fitted in the late update, so it takes a frame until the rectangle can be read.
    Step();
    const engine::Rect hole = unmask->Mask()->HoleRect();
    // The button's centre is 100, 200 and its size 80 by 40, so the hole begins at 100 - 40 = 60
    // and 200 - 20 = 180.
    EXPECT_FLOAT_EQ(hole.x, 60);
    EXPECT_FLOAT_EQ(hole.y, 180);
    EXPECT_FLOAT_EQ(hole.width, 80);
    // Touches reach the button through the hole only.
    EXPECT_FALSE(setter->Filter()->IsRaycastLocationValid({100, 200}));
    // True means that the dimming image takes the touch. This point is outside the hole, which
    // spans 60 to 140 by 180 to 220, while the one before is inside and passes through to the
    // button.
    EXPECT_TRUE(setter->Filter()->IsRaycastLocationValid({400, 700}));

    // A step it has no entry for: it stops following but stays, and still names its mask.
    TutorialActivator::PublishUpdated(TutorialId::TdShopTapToBackButton);
    EXPECT_FALSE(unmask->Mask()->fitOnLateUpdate);
    // Were the hole still following, its left edge would move to 300 - 40 = 260; it must remain at
    // 60.
    button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 300});
    Step();
    EXPECT_FLOAT_EQ(unmask->Mask()->HoleRect().x, 60);
    // One announcement per update, the second one for the step without an entry, and both name the
    // same mask.
    EXPECT_EQ(announced, (std::vector<engine::CutoutMask*>{unmask->Mask(), unmask->Mask()}));
}

// The target appears at the screen's centre, 270, 480, and the anchor's parent is centred on 170,
// 380. The anchor therefore needs a local position of 100, 100 plus the offset 5, -8, which gives
// 105, 92. On the screen its x is 170 + 105 = 275.
TEST_F(TutorialStepsTest, CameraLookerPutsTheAnchorOverTheWorldObject) {
    engine::Object* cameraObject = engine::Object::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    engine::Object* target = engine::Object::Create("Enemy");
    target->GetTransform().SetPosition({0, 0, 0});  // straight ahead: the screen's centre

    engine::Object* canvas = uitest::MakeCanvas("Canvas");
    engine::Object* area = uitest::MakeRect("Area", canvas, 170, 380, 200, 200);  // centre 100 px left of and below the screen's
    engine::Object* anchor = uitest::MakeRect("Anchor", area, 0, 0, 10, 10);
    auto* looker = anchor->AddComponent<TutorialAnchorCameraLooker>();
    looker->baseTarget = engine::Handle<engine::Object>(target);
    looker->offsetLocalPosition = {5, -8};
    Step();
    const engine::Vec3 local = anchor->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 105, 0.01);
    EXPECT_NEAR(local.y, 92, 0.01);
    EXPECT_NEAR(anchor->GetTransform().Position().x, 275, 0.01);

    // Nothing to look at: it stays put and says why.
    engine::log::Capture logs;
    looker->baseTarget = nullptr;
    // Place is called directly, without a frame, so the unchanged position and the log line both
    // come from this one call.
    looker->Place();
    EXPECT_NEAR(anchor->GetTransform().LocalPosition().x, 105, 0.01);
    EXPECT_TRUE(logs.Contains("anchor stays put"));
}

}  // namespace
