/*
 * Gives the world a triangle mesh to collide with, bare or with a shape built beforehand by
 * PreparedMesh::Build. Both setters replace mesh and prepared shape together, then call
 * ShapeChanged. DescribeShape reports the pair, lending the prepared shape as a raw pointer while
 * the collider keeps ownership.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/internal/GridMeshShape.h"
#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

using internal::ShapeDesc;
using internal::ShapeKind;

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : _mesh(std::move(mesh)) {}

// _mesh is declared before _prepared, so the mesh is read before the pointer is moved from.
MeshCollider::MeshCollider(std::unique_ptr<PreparedMesh> prepared)
    : _mesh(prepared != nullptr ? prepared->mesh() : nullptr), _prepared(std::move(prepared)) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    // A prepared shape belongs to the old mesh and must not be offered with the new one.
    _prepared.reset();
    ShapeChanged();
}

void MeshCollider::SetPreparedMesh(std::unique_ptr<PreparedMesh> prepared) {
    _mesh = prepared != nullptr ? prepared->mesh() : nullptr;
    _prepared = std::move(prepared);
    ShapeChanged();
}

std::unique_ptr<PreparedMesh> PreparedMesh::Build(std::shared_ptr<const CollisionMesh> mesh) {
    std::unique_ptr<PreparedMesh> prepared(new PreparedMesh());
    prepared->_shape = std::make_unique<internal::GridMeshShape>(mesh, btVector3(1, 1, 1));
    prepared->_mesh = std::move(mesh);
    return prepared;
}

PreparedMesh::~PreparedMesh() = default;

void MeshCollider::DescribeShape(ShapeDesc& shapeDesc) const {
    shapeDesc.kind = ShapeKind::MESH;
    shapeDesc.mesh = _mesh;
    shapeDesc.prepared = _prepared.get();
}

} // namespace engine
