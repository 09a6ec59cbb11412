#pragma once
// A collision mesh with its collider shape already built, for MeshCollider: a terrain chunk's
// shape is built on the worker that meshed the chunk, and the main thread only swaps it in.
// Built for an unscaled collider (a terrain chunk's); a collider with a scale builds its own.
#include "engine/physics/CollisionMesh.h"

#include <memory>

namespace engine {

class MeshCollider;

namespace internal {
class GridMeshShape;
class WorldImpl;
} // namespace internal

class PreparedMesh {
public:
    // Any thread: builds the shape's grid over the mesh, which the result keeps alive.
    [[nodiscard]] static std::unique_ptr<PreparedMesh>
    Build(std::shared_ptr<const CollisionMesh> mesh);
    ~PreparedMesh();
    PreparedMesh(const PreparedMesh&) = delete;
    PreparedMesh& operator=(const PreparedMesh&) = delete;

    [[nodiscard]] const std::shared_ptr<const CollisionMesh>& mesh() const { return _mesh; }
    // False once a collider has taken the shape.
    [[nodiscard]] bool hasShape() const { return _shape != nullptr; }

private:
    friend class MeshCollider;
    friend class internal::WorldImpl;
    PreparedMesh() = default;

    std::shared_ptr<const CollisionMesh> _mesh;
    std::unique_ptr<internal::GridMeshShape> _shape;
};

} // namespace engine
