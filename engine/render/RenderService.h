#pragma once
// The render scene of one engine: the cameras, mesh renderers and directional lights that are
// enabled, the screen size and the backend. Components register themselves on enable, so the
// lists hold only live, enabled ones, in the order they were enabled.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMeasure.h"

namespace engine {

class Camera;
class MeshRenderer;
class DirectionalLight;

class RenderService final : public Service {
public:
    static RenderService& Get();  // of the current engine

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<DirectionalLight*>& Lights() const { return lights_; }
    // The first enabled light, or null (meshes are then lit from a default direction).
    DirectionalLight* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    void SetBackend(IRenderBackend* backend) { backend_ = backend; }
    IRenderBackend* Backend() const { return backend_; }
    // The backend's measurer, or the fixed-advance estimate without one.
    const ITextMeasurer& TextMeasurer() const;

    // Size of the game's screen in pixels (the letterboxed area, not the window); the same
    // as engine::Screen (engine/input/Input.h), which holds it.
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Things drawn over the cameras each frame, lowest order first (the UI canvases, debug
    // overlays). Each fills the frame's 2D draw list. Returns an id for RemoveOverlay.
    using Overlay = std::function<void(DrawList2D&)>;
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int id);
    // Runs every overlay into list (cleared first).
    void CollectOverlays(DrawList2D& list) const;

    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(MeshRenderer* r) { renderers_.push_back(r); }
    void Remove(MeshRenderer* r) { Erase(renderers_, r); }
    void Add(DirectionalLight* l) { lights_.push_back(l); }
    void Remove(DirectionalLight* l) { Erase(lights_, l); }

private:
    template <class T>
    static void Erase(std::vector<T*>& v, T* p) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (*it == p) { v.erase(it); return; }
    }
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<DirectionalLight*> lights_;
    IRenderBackend* backend_ = nullptr;
    FixedAdvanceTextMeasurer fallback_;
};

}  // namespace engine
