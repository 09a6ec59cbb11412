#pragma once
// What a collider's shape is, in its own local space, before the object's scale. Colliders
// describe themselves with it; the world turns it into a Bullet shape.
#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PreparedMesh.h"

#include <memory>

namespace engine::internal {

enum class ShapeKind { BOX, SPHERE, CAPSULE, MESH };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::BOX;
    Vec3 halfExtents{0.5f}; // BOX
    float radius = 0.5f;    // SPHERE, CAPSULE
    float height = 2.0f;    // CAPSULE, cap to cap
    int axis = 1;           // CAPSULE: 0 x, 1 y, 2 z
    bool upright = false;   // CAPSULE ignores the object's rotation (character controllers)
    std::shared_ptr<const CollisionMesh> mesh; // MESH
    PreparedMesh* prepared = nullptr;          // MESH: its shape, if built already, is taken
};

} // namespace engine::internal
