#pragma once
// A triangle mesh collider (terrain chunks, level geometry). It is always static or follows
// its transform: a RigidBody never uses a mesh as its shape. Setting a new mesh replaces the
// collider in place; the replacement takes effect for queries at once and for bodies at the
// next step, and bodies resting on the old mesh are woken so they fall if the ground went away.
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PreparedMesh.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr);
    // With a shape built elsewhere (a worker): nothing is built when the collider joins.
    explicit MeshCollider(std::unique_ptr<PreparedMesh> prepared);
    ~MeshCollider() override;

    [[nodiscard]] const std::shared_ptr<const CollisionMesh>& mesh() const { return _mesh; }
    // A null or empty mesh leaves a collider that touches nothing.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    // The prepared shape replaces the collider's in place; only the swap costs this thread.
    void SetPreparedMesh(std::unique_ptr<PreparedMesh> prepared);

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;
    std::shared_ptr<const CollisionMesh> _mesh;
    std::unique_ptr<PreparedMesh> _prepared; // its shape is taken when the world builds ours
};

} // namespace engine
