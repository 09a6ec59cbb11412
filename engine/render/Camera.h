#pragma once
// A view into the world. It looks along its transform's forward (+z), x to the right and y
// up on screen. Points convert between three spaces:
//   world:    metres;
//   viewport: x and y from 0 to 1 across the camera's rectangle (origin bottom-left),
//             z the distance in metres in front of the camera along its forward axis;
//   screen:   like viewport, but x and y in drawable pixels (as Input reports touches).
// A point behind the camera gets a negative z, and its x and y come out mirrored through
// the centre (the perspective divide by a negative depth), as in the usual engines.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClear {
    SKY,         // the sky gradient with the sun
    SOLID_COLOR, // backgroundColor
    DEPTH_ONLY,  // keep the colours below (a camera drawn over another)
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.1f;  // metres
    float farClipPlane = 400.0f; // metres
    int depth = 0;               // cameras draw in ascending order
    CameraClear clearFlags = CameraClear::SKY;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};       // normalised x, y, width, height of the drawable
    std::uint32_t cullingMask = 0xFFFFFFFFu; // bit per layer drawn

    // The enabled camera whose object is tagged "MainCamera", else the first enabled one.
    [[nodiscard]] static Camera* main();
    [[nodiscard]] static const std::vector<Camera*>& allCameras();

    // Width over height of the camera's pixels; from Screen unless set.
    [[nodiscard]] float aspect() const;
    void SetAspect(float widthOverHeight) { _aspectOverride = widthOverHeight; }
    void ResetAspect() { _aspectOverride = 0.0f; }
    [[nodiscard]] float pixelWidth() const;
    [[nodiscard]] float pixelHeight() const;
    // The drawable offset of the camera's rectangle, in pixels.
    [[nodiscard]] Vec2 pixelOrigin() const;

    // OpenGL view matrix: the game's left-handed camera space with z flipped, so x stays
    // right, y up, and the camera looks down -z as OpenGL expects.
    [[nodiscard]] Mat4 worldToCameraMatrix() const;
    [[nodiscard]] Mat4 projectionMatrix() const;
    [[nodiscard]] Mat4 viewProjectionMatrix() const {
        return projectionMatrix() * worldToCameraMatrix();
    }

    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point (x, y; z ignored).
    [[nodiscard]] Ray ViewportPointToRay(const Vec3& viewport) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vec3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspectOverride = 0.0f;
};

} // namespace engine
