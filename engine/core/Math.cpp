/*
 * Builds rotations and reads them back in the engine's conventions, and clamps and steps plain
 * numbers. FromEuler and ToEuler must keep the same order of axes, because ToEuler picks the
 * angles out of the matrix which that order produces.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, RIGHT);
    const Quat qy = glm::angleAxis(r.y, UP);
    const Quat qz = glm::angleAxis(r.z, FORWARD);
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.9999f) {
        // Column 2 is (sin y cos x, -sin x, cos y cos x), so cos x cancels inside atan2 as long as
        // it is not close to zero.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis; keep roll at zero.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float rad) {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) {
            deg += 360.0f;
        }
        // A tiny negative angle such as -0.000001 plus 360 rounds to 360.0f, which lies outside
        // [0, 360).
        return deg >= 360.0f ? 0.0f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Here `up` is zero or parallel to f, so another axis stands in: UP, or RIGHT when f
        // itself is nearly vertical.
        r = glm::cross(std::abs(f.y) < 0.99f ? UP : RIGHT, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself once it is within reach: from 9 towards 10 by 3 gives 10, not 12.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace engine::math
