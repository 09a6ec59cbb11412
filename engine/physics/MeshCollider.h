#pragma once
// A triangle mesh collider (terrain chunks, level geometry). It is always static or follows
// its transform: a RigidBody never uses a mesh as its shape. Setting a new mesh replaces the
// collider in place; the replacement takes effect for queries at once and for bodies at the
// next step, and bodies resting on the old mesh are woken so they fall if the ground went away.
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr);

    [[nodiscard]] const std::shared_ptr<const CollisionMesh>& mesh() const { return _mesh; }
    // A null or empty mesh leaves a collider that touches nothing.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;
    std::shared_ptr<const CollisionMesh> _mesh;
};

} // namespace engine
