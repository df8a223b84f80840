#pragma once
// Plays the whole game in-process as a player would: the game's scenes and start-up hooks over
// the headless harness (in-memory save, fake clocks, a fixed seed, the shipped master tables),
// driven only through the engine's pointer input at the on-screen position of a control (found
// by name and checked to be the control a touch there would reach) or of a world point seen
// through a camera. Nothing here calls a control's handler.
//
//   e2e::GameDriver game(7);
//   game.Boot();                                    // splash, as a fresh install
//   ASSERT_TRUE(game.WaitForScene("World", 30));
//   ASSERT_TRUE(game.TapWhenReady("ButtonTeam", 5)) << game.LastProblem();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "Harness.h"

namespace engine { class Camera; }
namespace platform { class SdlFrontEnd; }

namespace e2e {

class GameDriver {
public:
    explicit GameDriver(uint64_t seed = 1, float frameDt = 1.f / 60.f);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Starts the game as the binary does: scenes registered, start-up hooks, the first scene
    // ("Splash" unless another is named, as --scene does), the hooks after it.
    void Boot(const std::string& firstScene = "Splash");
    // Quits (the quit event saves), then starts again over the same save and clocks.
    void Relaunch(const std::string& firstScene = "Splash");

    test::Harness& Harness() { return *harness_; }
    engine::Engine& Engine() { return harness_->Engine(); }

    // --- time ---
    // The length of one frame; a larger step makes long runs quicker where the rules allow it.
    void SetFrameDt(float dt) { dt_ = dt; }
    float FrameDt() const { return dt_; }
    void Step(int frames = 1);
    void RunSeconds(double seconds);
    // Steps until cond holds (checked before each frame) or maxSeconds of game frames ran out.
    bool RunUntil(const std::function<bool()>& cond, double maxSeconds);

    // --- scenes ---
    std::string ActiveSceneName() const;
    bool IsSceneLoaded(const std::string& name) const;
    bool WaitForScene(const std::string& name, double maxSeconds);

    // --- finding what is on screen ---
    // The first active object of that name (or path "A/B/C"), searched breadth-first in the
    // loaded scenes, the latest scene first (additive screens lie over the world).
    engine::Object* Find(std::string_view nameOrPath) const;
    // Every active object of that name in the loaded scenes.
    std::vector<engine::Object*> FindAll(std::string_view name) const;
    template <class T> T* FindComponent(std::string_view nameOrPath) const {
        engine::Object* o = Find(nameOrPath);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The text shown by a Text on the object or below it ("" when there is none).
    std::string TextOf(std::string_view nameOrPath) const;
    // Every text visible on screen, joined by " | " (for failure messages).
    std::string VisibleTexts() const;

    // True when a touch at the centre of the control would reach it (nothing covers it, its
    // canvas takes input, a selectable there is interactable).
    bool IsTappable(std::string_view nameOrPath) const;
    // Taps the control at its on-screen centre. False (and LastProblem says why) when it is not
    // there or a touch there would reach something else.
    bool Tap(std::string_view nameOrPath);
    bool TapWhenReady(std::string_view nameOrPath, double maxSeconds);
    // Taps one control found otherwise (one cell of a list, where every cell has one name).
    bool TapObject(const engine::Object& control);
    // Taps a control at the place of something drawn over it that takes no touch (a background
    // at its hint's text); false when a touch there would reach another control.
    bool TapAtPlaceOf(std::string_view control, std::string_view place);
    // Presses the control, holds it for that many seconds of frames, releases it.
    bool Hold(std::string_view nameOrPath, double seconds);
    // A cell of a scrolling list: the list is dragged until the cell lies in its view, then the
    // cell is tapped. False when no drag brings it into view or a touch would reach another.
    bool TapListCell(const engine::Object& cell);
    // Drags the list holding the control (pointer down, moves, up) until the control's centre
    // lies inside the list's view; true at once outside a list.
    bool ScrollIntoView(const engine::Object& control);

    // Raw pointer input at a screen point (pixels, origin bottom-left).
    void TapAt(engine::Vec2 screen);
    // A tap quicker than a frame: down and up both fed before the same frame.
    void QuickTapAt(engine::Vec2 screen);
    void PressAt(engine::Vec2 screen);
    void ReleaseAt(engine::Vec2 screen);
    // Pointer down at from, moved to to over that many frames, up there: a finger's drag.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 8);
    // A key pressed for a frame and released, fed to the engine's key input as the front end
    // feeds it (Esc is back).
    void PressKey(engine::KeyCode key);
    // The screen point of a world position seen through a camera (the first enabled camera of
    // the active scene when none is given); false when it is behind the camera or off screen.
    bool WorldToScreen(engine::Vec3 world, engine::Vec2& screen, const engine::Camera* camera = nullptr) const;
    bool TapWorld(engine::Vec3 world, const engine::Camera* camera = nullptr);

    const std::string& LastProblem() const { return problem_; }

    // Draws the current frame through the headless front end and writes it as PNG.
    bool Screenshot(const std::string& path);
    // Gives the game a screen of another size, as another window or phone would, with the
    // safe area inside it (the whole screen when empty); screenshots come out at that size.
    bool SetScreen(int width, int height, engine::Rect safeArea = {});

private:
    bool Reaches(const engine::Object& control, engine::Vec2 at) const;
    void Shutdown();

    std::unique_ptr<test::Harness> harness_;
    std::unique_ptr<platform::SdlFrontEnd> frontEnd_;
    float dt_;
    bool booted_ = false;
    std::string problem_;
};

}  // namespace e2e
