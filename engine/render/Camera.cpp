/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World to viewport goes through the view and projection matrices, while the way back is worked
 * out directly from the field of view. Both directions must therefore clamp fieldOfView alike and
 * use the same aspect(), or a round trip would drift.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// Non-owning pointers in the order the cameras were enabled. OnDisable must run before a camera is
// destroyed, or its pointer would dangle here.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

// Null when no camera is enabled, so callers have to check.
Camera* Camera::main() {
    for (Camera* c : Cameras()) {
        if (c->gameObject().tag == "MainCamera") {
            return c;
        }
    }
    return Cameras().empty() ? nullptr : Cameras().front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

// At least one pixel, so that aspect() and ScreenToViewportPoint never divide by zero.
float Camera::pixelWidth() const {
    return std::max(1.0f, rect.z * static_cast<float>(Screen::width()));
}

float Camera::pixelHeight() const {
    return std::max(1.0f, rect.w * static_cast<float>(Screen::height()));
}

Vec2 Camera::pixelOrigin() const {
    return {rect.x * static_cast<float>(Screen::width()),
            rect.y * static_cast<float>(Screen::height())};
}

float Camera::aspect() const {
    return _aspectOverride > 0.0f ? _aspectOverride : pixelWidth() / pixelHeight();
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so scaling the object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    // Keeps far beyond near, since equal planes would divide by zero in the projection: near 0.1
    // with far 0.05 gives far 0.1001.
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(),
                            nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    const float distance = -view.z;
    // w is zero for a point level with the camera, where the divide has no answer; the centre
    // stands in.
    if (clip.w == 0.0f) {
        return {0.5f, 0.5f, distance};
    }
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Half the view's height at distance d is d * tanHalf: at 60 degrees and 10 metres about 5.77,
    // so viewport y = 1 lies 5.77 metres above the axis.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    const float d = viewport.z;
    const Vec3 local((viewport.x * 2.0f - 1.0f) * d * tanHalf * aspect(),
                     (viewport.y * 2.0f - 1.0f) * d * tanHalf, d);
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    const Vec2 o = pixelOrigin();
    return {(screen.x - o.x) / pixelWidth(), (screen.y - o.y) / pixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const Vec2 o = pixelOrigin();
    return {o.x + viewport.x * pixelWidth(), o.y + viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Two points one metre apart in depth give the direction, which holds even with nearClipPlane at
// 0.
Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
