#pragma once
// An axis-aligned box, for culling and for what a mesh occupies.
#include "engine/core/Math.h"

#include <limits>

namespace engine {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    [[nodiscard]] bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this box after `m` (exact for the box's corners).
    [[nodiscard]] Bounds Transformed(const Mat4& m) const;
};

} // namespace engine
