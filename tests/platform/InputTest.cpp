/*
 * Feeds made-up SDL events and window sizes to the platform layer and checks what the engine side
 * reports. The letterbox test calls plain functions; the others push events into SDL's queue, run
 * one frame and then read the static Input and Application state. A frame pumps the events first
 * and steps the engine second, so a pushed event is visible right after it. That static state
 * outlives a test, so the fixture resets Application on both sides.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace {

using platform::IntRect;

TEST(Letterbox, KeepsThePortraitAspectCentredInAnyWindow) {
    struct Case {
        int w, h;
        IntRect expected;
    };
    const Case cases[] = {{540, 960, {0, 0, 540, 960}},      // exact
                          {1080, 960, {270, 0, 540, 960}},   // wide: bars left and right
                          {540, 1200, {0, 120, 540, 960}},   // tall: bars top and bottom
                          {270, 480, {0, 0, 270, 480}},      // half size
                          {1, 1, {0, 0, 1, 1}}};             // never empty
    // In the wide case the height is the limit: 960 / 960 gives scale 1, the picture stays 540
    // wide, and the spare 1080 - 540 is split into 270 on each side.
    for (const Case& c : cases) EXPECT_EQ(platform::Letterbox(c.w, c.h, 540, 960), c.expected) << c.w << "x" << c.h;
    // Window points map to screen points with y up, through the bars.
    engine::Vec2 centre = platform::WindowToScreen({540, 480}, 1080, 960, 540, 960);
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    // The window point (270, 0) is the picture's top-left corner: x loses the 270 bar, and the
    // window's top row becomes y 960.
    engine::Vec2 corner = platform::WindowToScreen({270, 0}, 1080, 960, 540, 960);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 960);
    // At half size each window unit counts double, so (135, 240) becomes (270, 480).
    engine::Vec2 half = platform::WindowToScreen({135, 240}, 270, 480, 540, 960);
    EXPECT_FLOAT_EQ(half.x, 270);
    EXPECT_FLOAT_EQ(half.y, 480);
}

class FrontEndInput : public ::testing::Test {
protected:
    engine::Engine engine;
    platform::SdlFrontEnd fe;
    void SetUp() override {
        engine::Application::Reset();
        ASSERT_TRUE(fe.Init(true));
        // Drops what start-up left in the queue, so that a test sees only the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        fe.Shutdown();
        engine::Application::Reset();
    }
    void Frame() {
        fe.PumpInput();
        engine.Step(1.f / 60);
    }
    // SDL copies the event, so callers may change and push the same variable again. A failed
    // ASSERT here leaves only this helper; the test itself goes on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
};

TEST_F(FrontEndInput, MouseDrivesThePrimaryPointerWithYUp) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // SDL counts y down from the top and the engine up from the bottom: 960 - 20 = 940.
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vec2(10, 940));
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    // Mouse events that SDL makes up from touches are ignored: the finger events count.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // Finger positions are shares of the window from its top-left: 0.5 * 540 = 270 and 960 - 0.25
    // * 960 = 720.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Push(f);
    SDL_Event other = f;
    other.tfinger.fingerId = 8;  // a second finger does not move the pointer
    other.tfinger.x = 0.9f;
    Push(other);
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vec2(270, 720));
}

TEST_F(FrontEndInput, EscapeIsBackAndKeysMapByName) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    Push(k);
    k.key.keysym.sym = SDLK_d;
    Push(k);
    k.key.keysym.sym = SDLK_LEFT;
    Push(k);
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::D));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::LeftArrow));
}

TEST_F(FrontEndInput, FocusLossPausesReturnResumesAndClosingQuitsOnce) {
    std::vector<bool> pauses;
    engine::Application::OnPause().Connect([&](bool p) { pauses.push_back(p); });
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(w);
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already paused: no second report
    Push(w);
    Frame();
    EXPECT_TRUE(engine::Application::IsPaused());
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(w);
    Frame();
    EXPECT_FALSE(engine::Application::IsPaused());
    // Two losses and one return give exactly one true and one false: a report is sent on a change
    // of state, not for each event.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    int quits = 0;
    engine::Application::OnQuit().Connect([&] { ++quits; });
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    Frame();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(quits, 0);  // the loop runs the quit event when it ends
    engine::Application::RunQuit();
    // The second call must not tell the listeners again.
    engine::Application::RunQuit();
    EXPECT_EQ(quits, 1);
}

}  // namespace
