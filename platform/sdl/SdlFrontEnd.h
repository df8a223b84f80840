#pragma once
// The desktop front end: a 540 x 960 portrait window (resizable, letterboxed), input fed to the
// engine, and drawing of the render scene and the 2D overlays. Headless, it draws into an
// offscreen software surface of the same size, so screenshots work without a display.
//
//   platform::SdlFrontEnd fe;
//   fe.Init(headless, 540, 960);      // after the engine exists
//   while (...) { fe.PumpInput(); engine.Step(dt); fe.Draw(); }
//   fe.SaveScreenshot("shot.png");
//   fe.Shutdown();
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine { class Engine; }

namespace platform {

class SdlFrontEnd final : public engine::IRenderBackend {
public:
    SdlFrontEnd();
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Opens the window (or the offscreen surface) and attaches to the current engine, if any.
    // False when the video system or renderer cannot start; StartError() then says why, and
    // the caller decides how to tell the player.
    bool Init(bool headless, int width = 540, int height = 960);
    const std::string& StartError() const;
    // Becomes the engine's render backend and tells it the screen size.
    void Attach(engine::Engine& engine);
    // Feeds this frame's window, pointer and key events to the engine (headless: the events that
    // were pushed, without a window).
    void PumpInput();
    // Draws the current engine's cameras and overlays and presents them.
    void Draw();
    // The last drawn frame as a PNG; false, with a log line, on failure.
    bool SaveScreenshot(const std::string& path);
    void Shutdown();

    bool Headless() const;
    // Triangles go through our own span filler when the renderer has no GPU (the default there),
    // else through SDL's geometry call. Either can be forced, to compare them.
    void SetOwnRasterizer(bool on);
    bool OwnRasterizer() const;
    int Width() const;
    int Height() const;

    // engine::IRenderBackend
    const engine::ITextMeasurer& TextMeasurer() const override;
    void DrawFrame(engine::Engine& engine) override;
    void ReleaseRenderTexture(uint64_t id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
