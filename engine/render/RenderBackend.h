#pragma once
// What the engine needs of whatever puts pictures on a screen (the SDL front end, or nothing
// in headless tests). The engine never calls into a windowing library itself: the front end
// registers itself here, reads the render scene (cameras, renderers, light) and the UI, and
// draws them after each Step.
#include <cstdint>

#include "engine/render/TextMeasure.h"

namespace engine {

class Engine;

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Fonts as the backend draws them, for UI layout.
    virtual const ITextMeasurer& TextMeasurer() const = 0;
    // Draws every enabled camera (by depth, each into its target texture or the screen), then
    // the UI canvases, and presents.
    virtual void DrawFrame(Engine& engine) = 0;
    // A render texture is gone; the backend may free what it made for it.
    virtual void ReleaseRenderTexture(uint64_t /*id*/) {}
};

}  // namespace engine
