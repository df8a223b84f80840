// The frame's snapshot of the primary pointer: what was fed between two frames is read on the
// frame after, and a click quicker than a frame is not lost on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

constexpr float Dt = 1.f / 60.f;

struct Read {
    bool down, held, up;
};

Read Now() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

TEST(InputSnapshot, EachFrameReadsWhatThePointerDidSinceTheFrameBefore) {
    const Vec2 at{100, 200};
    struct Case {
        const char* name;
        std::function<void()> before;  // fed before the first frame
        Read first, second;            // read on that frame and on the next
    };
    const std::vector<Case> cases = {
        {"a click quicker than a frame is down, held and up on one frame",
         [&] {
             Input::FeedPointerDown(at);
             Input::FeedPointerUp(at);
         },
         {true, true, true},
         {false, false, false}},
        {"a press stays held until released", [&] { Input::FeedPointerDown(at); }, {true, true, false}, {false, true, false}},
        {"a held pointer lifted and pressed again between frames stays held",
         [&] {
             Input::FeedPointerDown(at);
             Input::FeedPointerUp(at);
             Input::FeedPointerDown(at);
         },
         {true, true, true},
         {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        (void)Input::MousePosition();  // the snapshot's phase exists before anything is fed
        c.before();
        engine.Step(Dt);
        const Read first = Now();
        EXPECT_EQ(first.down, c.first.down);
        EXPECT_EQ(first.held, c.first.held);
        EXPECT_EQ(first.up, c.first.up);
        engine.Step(Dt);
        const Read second = Now();
        EXPECT_EQ(second.down, c.second.down);
        EXPECT_EQ(second.held, c.second.held);
        EXPECT_EQ(second.up, c.second.up);
    }
}

}  // namespace
