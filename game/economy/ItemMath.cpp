/*
 * Normalises directions and builds the turn between two of them, with fallbacks for degenerate
 * input.
 */
#include "game/economy/ItemMath.h"

#include <cmath>

namespace game {

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    // Written as a negation so that a NaN length gives zero too.
    if (!(length > 1e-5f)) {
        return engine::Vec3{0.0f};
    }
    return v / length;
}

engine::Quat FromToRotation(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 a = NormalizedOrZero(from);
    const engine::Vec3 b = NormalizedOrZero(to);
    if (a == engine::Vec3{0.0f} || b == engine::Vec3{0.0f}) {
        return engine::Quat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    const float d = glm::dot(a, b);
    // Near -1 the quaternion built below shrinks towards zero and has no usable axis.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to `a`.
        engine::Vec3 axis = glm::cross(engine::math::RIGHT, a);
        if (glm::length(axis) < 1e-4f) {
            axis = glm::cross(engine::math::UP, a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const engine::Vec3 c = glm::cross(a, b);
    // Normalising halves the angle: for perpendicular inputs w is 1 / sqrt(2), the cosine of 45
    // degrees.
    return glm::normalize(engine::Quat{1.0f + d, c.x, c.y, c.z});
}

} // namespace game
