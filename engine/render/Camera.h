#pragma once
// A camera draws the renderers on the layers of its culling mask, into its target texture or
// onto the screen, cameras with a lower depth first. Screen points are in pixels of the game
// screen (or of the target texture) from the bottom-left corner, y up; viewport points run
// 0..1 over the camera's rectangle. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/render/Layers.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderService;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Clonable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& o);

    // Settings, set by whoever builds the camera.
    bool orthographic = false;
    float fieldOfView = 60;        // vertical, degrees
    float orthographicSize = 5;    // half the viewed height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    uint32_t cullingMask = LayerMask::Everything;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::FromRgb(0x314D79);
    RenderTextureRef targetTexture;
    float depth = 0;
    Rect rect{0, 0, 1, 1};         // normalised viewport rectangle on the target

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras of the current engine by ascending depth (stable).
    static std::vector<Camera*> AllCameras();

    // Size of what the camera draws into, in pixels.
    int TargetWidth() const;
    int TargetHeight() const;
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    Mat4 WorldToCameraMatrix() const;
    Mat4 CameraToWorldMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point; parallel to forward when orthographic.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3{screen.x, screen.y, 0}); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderService* registered_ = nullptr;
};

}  // namespace engine
