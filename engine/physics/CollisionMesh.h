#pragma once
// Triangle soup for a MeshCollider, in the collider's local space. Shared read-only between
// colliders: a collider keeps its mesh alive while it uses it.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices; // three per triangle, into `vertices`

    [[nodiscard]] size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
