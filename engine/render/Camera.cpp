/*
 * Converts points between world, viewport and screen space, builds the camera's matrices and
 * picking rays, and keeps enabled cameras registered with the RenderService. Screen conversions go
 * through viewport space, and PixelRect links the two. Main and AllCameras read the service's
 * list, so a camera appears there only between OnEnable and OnDisable.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"

namespace engine {

// Copies the settings but leaves registered_ null, so a clone does not pass for registered and its
// own OnEnable adds it.
Camera::Camera(const Camera& o)
    : Clonable<Camera>(o),
      orthographic(o.orthographic),
      fieldOfView(o.fieldOfView),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      cullingMask(o.cullingMask),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      targetTexture(o.targetTexture),
      depth(o.depth),
      rect(o.rect) {}

void Camera::OnEnable() {
    if (registered_) return;
    registered_ = &RenderService::Get();
    registered_->Add(this);
}

void Camera::OnDisable() {
    // Uses the service remembered by OnEnable, so removal reaches the one that holds this camera.
    // Clearing the pointer makes a second call, such as the one from OnDestroy, do nothing.
    if (registered_) registered_->Remove(this);
    registered_ = nullptr;
}

void Camera::OnDestroy() { OnDisable(); }

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Camera* c : RenderService::Get().Cameras())
        if (c->GetObject().Tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (!Engine::HasCurrent()) return out;
    out = RenderService::Get().Cameras();
    // Sorts a copy, leaving the service's own order alone; cameras of equal depth keep that order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::TargetWidth() const {
    if (targetTexture) return targetTexture->Width();
    return registered_ ? registered_->ScreenWidth() : Screen::Width();
}

int Camera::TargetHeight() const {
    if (targetTexture) return targetTexture->Height();
    return registered_ ? registered_->ScreenHeight() : Screen::Height();
}

Rect Camera::PixelRect() const {
    float w = float(TargetWidth()), h = float(TargetHeight());
    float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    // Clamps the edges rather than the size, so a rectangle reaching past the target is cut off.
    // With x 0.5 and width 1 on an 800-pixel target, x1 becomes 1 and the result starts at 400 and
    // is 400 wide.
    float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    // At least one pixel each way, so Aspect and ScreenToViewportPoint never divide by zero.
    return {x0 * w, y0 * h, std::max(1.f, (x1 - x0) * w), std::max(1.f, (y1 - y0) * h)};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width / r.height;
}

Mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the transform rigid, which the shortcut in WorldToCameraMatrix relies on;
    // an object's scale affects neither matrix.
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
}

Mat4 Camera::WorldToCameraMatrix() const {
    // The inverse of a rigid transform: the transposed rotation and the turned-back offset.
    const Transform& t = GetTransform();
    Quat inv = t.Rotation().Inverse();
    Mat4 r = Mat4::Rotate(inv);
    Vec3 p = inv * t.Position();
    r.m[3][0] = -p.x;
    r.m[3][1] = -p.y;
    r.m[3][2] = -p.z;
    return r;
}

Mat4 Camera::ProjectionMatrix() const {
    // Keeps near positive and far beyond it: planes of 0 and 0 become 0.0001 and 0.0011.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) return Mat4::Orthographic(orthographicSize, Aspect(), n, f);
    return Mat4::Perspective(fieldOfView, Aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float sx, sy;
    if (orthographic) {
        sx = v.x / (orthographicSize * Aspect());
        sy = v.y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * math::Deg2Rad / 2);
        // Avoids dividing by zero for points in the camera's own plane. Other depths keep their
        // sign, and the returned z is the unmodified v.z, so callers can detect points behind the
        // camera by a negative z.
        float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        sx = v.x / (z * t * Aspect());
        sy = v.y / (z * t);
    }
    // Maps -1..1 to 0..1. With a 90-degree field of view t is 1, so a point 5 up at depth 10 has
    // sy 0.5 and viewport y 0.75.
    return {(sx + 1) / 2, (sy + 1) / 2, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    float sx = vp.x * 2 - 1, sy = vp.y * 2 - 1;
    Vec3 v;
    if (orthographic) {
        v = {sx * orthographicSize * Aspect(), sy * orthographicSize, vp.z};
    } else {
        float t = std::tan(fieldOfView * math::Deg2Rad / 2);
        // Undoes the perspective division by scaling with the depth in vp.z; at depth 0 every
        // viewport point lands on the camera's position.
        v = {sx * vp.z * t * Aspect(), sy * vp.z * t, vp.z};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(v);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = PixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vec3 vp) const {
    // The incoming z is ignored, because the ray starts on the near plane.
    Vec3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(origin, GetTransform().Forward());
    // Perspective rays fan out from the camera's position, so the direction runs from there
    // through the near-plane point.
    return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
