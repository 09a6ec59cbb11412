#pragma once
// The six planes of a camera's view volume, for culling boxes.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <array>

namespace engine {

class Frustum {
public:
    // From an OpenGL view-projection matrix (clip volume -w..w on every axis).
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    [[nodiscard]] bool Intersects(const Bounds& box) const;
    [[nodiscard]] bool Contains(const Vec3& point) const;

private:
    std::array<Vec4, 6> _planes{}; // normal xyz pointing inside, w the offset
};

} // namespace engine
