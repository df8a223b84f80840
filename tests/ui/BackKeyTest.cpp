/*
 * Checks which subscriber hears Escape when it is used as a back key. A Scene stacks a world, a
 * screen and a dialog, Listen subscribes an owner with or without a control, and each callback
 * writes its name into one list that the tests compare as a joined string. Fed input takes effect
 * at the engine's next Step, so a scene is arranged and stepped before the key goes down. The open
 * owner drawn highest is picked first and its control is asked afterwards, so a control that
 * refuses silences the press instead of passing it down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/BackKey.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/EventSystem.h"
#include "UiTestSupport.h"

using namespace engine;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// Down and up get a frame each, so the key is released again on return.
void PressEsc(Engine& e) {
    Input::FeedKeyDown(KeyCode::Escape);
    e.Step(uitest::Dt);
    Input::FeedKeyUp(KeyCode::Escape);
    e.Step(uitest::Dt);
}

// A world below, a screen above it with its back button, and a dialog inside the screen with
// its close button; each records which of its subscriptions heard the key.
struct Scene {
    Object* worldCanvas = MakeCanvas("WorldCanvas", 0);
    Object* screenCanvas = MakeCanvas("ScreenCanvas", 10);
    Object* world = MakeRect("World", worldCanvas, 270, 480, 540, 960);
    Object* screen = MakeRect("Screen", screenCanvas, 270, 480, 540, 960);
    // Spans 20 to 100 by 870 to 930, clear of the dialog, whose top edge is at 480 + 200 = 680, so
    // an open dialog does not cover it.
    Button* back = MakeButton("Back", screen, 60, 900, 80, 60, nullptr);
    Object* dialog = MakeRect("Dialog", screen, 270, 480, 400, 400);
    // Positions count from the parent's bottom-left corner: (200, 200) is the middle of the
    // dialog, (270, 480) on screen.
    Button* close = MakeButton("Close", dialog, 200, 200, 60, 60, nullptr);
    std::vector<std::string> heard;
    std::vector<rx::Disposable> subscriptions;

    Scene() {
        world->AddComponent<Image>();
        dialog->AddComponent<Image>();
    }
    // The callback keeps this Scene's address, so the Scene must stay in place while it is
    // subscribed. Without a control the owner is subscribed with a null handle.
    void Listen(const std::string& name, Object& owner, Selectable* control = nullptr) {
        subscriptions.push_back(
            ui::OnBackAsObservable(owner, Handle<Selectable>(control)).Subscribe([this, name] { heard.push_back(name); }));
    }
};

// A layer over everything that lets touches through one hole only, as a tutorial step does.
void TutorialLayer(float holeX, float holeY, float w, float h) {
    // Order 20 puts the layer over both scene canvases, which use 0 and 10. Dim fills the screen
    // from its corner, so a position inside it is also the position on screen.
    Object* top = MakeCanvas("Tutorial", 20);
    Object* dim = MakeRect("Dim", top, 270, 480, 540, 960);
    dim->AddComponent<Image>();
    Object* hole = MakeRect("Hole", dim, holeX, holeY, w, h);
    dim->AddComponent<CutoutRaycastFilter>()->targetMask = Handle<CutoutMask>(hole->AddComponent<CutoutMask>());
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    // The separator is worked out before x is appended, so the first name gets no space in front.
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

TEST(BackKey, GoesToTheOpenOwnerOnTopAndOnlyWhenItsControlCouldBeTapped) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"a screen alone", [](Scene& s) {
             s.dialog->SetActive(false);
             s.Listen("screen", *s.screen, s.back);
         }, "screen"},
        {"a dialog inside the screen comes first, subscribed before it or not", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             s.Listen("screen", *s.screen, s.back);
         }, "dialog"},
        {"a hidden dialog is passed over", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             s.Listen("screen", *s.screen, s.back);
             s.dialog->SetActive(false);
         }, "screen"},
        {"the owner drawn highest wins over a later subscription", [](Scene& s) {
             s.dialog->SetActive(false);
             s.Listen("screen", *s.screen, s.back);
             s.Listen("world", *s.world);
         }, "screen"},
        {"every subscription of the owner hears it", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             s.Listen("dialog-again", *s.dialog);
         }, "dialog dialog-again"},
        {"a subscription that ended hears nothing", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             // The dialog is still open here, but with no live subscription it no longer stands in
             // the screen's way.
             s.subscriptions.back().Dispose();
             s.Listen("screen", *s.screen, s.back);
         }, "screen"},
        {"UI input off (an animation holds it)", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             ui::SetInputEnabled(false);
         }, ""},
        {"a control that is not interactable refuses, and nothing below hears it", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             s.Listen("screen", *s.screen, s.back);
             // The dialog remains the topmost owner, so its refusal ends the search even though
             // the screen's own button could be tapped.
             s.close->SetInteractable(false);
         }, ""},
        {"a hidden control refuses", [](Scene& s) {
             s.Listen("dialog", *s.dialog, s.close);
             s.close->GetObject().SetActive(false);
         }, ""},
        {"a layer over the control that lets one other button through refuses", [](Scene& s) {
             s.dialog->SetActive(false);
             s.Listen("screen", *s.screen, s.back);
             // This hole spans 360 to 440 by 60 to 140, far from Back at (60, 900), where a tap
             // would land on Dim.
             TutorialLayer(400, 100, 80, 80);
         }, ""},
        {"the same layer with its hole over the control lets the key through", [](Scene& s) {
             s.dialog->SetActive(false);
             s.Listen("screen", *s.screen, s.back);
             // This hole spans 15 to 105 by 865 to 935, all of Back with 5 pixels to spare on each
             // side.
             TutorialLayer(60, 900, 90, 70);
         }, "screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Scene s;
        c.arrange(s);
        engine.Step(uitest::Dt);
        PressEsc(engine);
        EXPECT_EQ(Joined(s.heard), c.heard);
    }
}

TEST(BackKey, OnePressIsHeardOnceAndATapOfTheSameFrameActsFirst) {
    Engine engine;
    Scene s;
    s.Listen("screen", *s.screen, s.back);
    // The tap on the close button hides the dialog before the key is handed out.
    s.close->onClick.Connect([&s] { s.dialog->SetActive(false); });
    s.Listen("dialog", *s.dialog, s.close);
    engine.Step(uitest::Dt);
    const Vec2 at = ui::ScreenCenterOf(s.close->GetObject());
    Input::FeedPointerDown(at);
    engine.Step(uitest::Dt);
    Input::FeedPointerUp(at);
    Input::FeedKeyDown(KeyCode::Escape);
    engine.Step(uitest::Dt);
    engine.Step(uitest::Dt);  // the key is still held: no second press
    Input::FeedKeyUp(KeyCode::Escape);
    engine.Step(uitest::Dt);
    // Had the key been handed out before the click, the dialog would have heard it; had holding
    // the key counted again, the name would appear twice.
    EXPECT_EQ(Joined(s.heard), "screen");
}

}  // namespace
