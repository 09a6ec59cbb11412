#include "engine/physics/MeshCollider.h"

#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

using internal::ShapeDesc;
using internal::ShapeKind;

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : _mesh(std::move(mesh)) {}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::DescribeShape(ShapeDesc& shapeDesc) const {
    shapeDesc.kind = ShapeKind::MESH;
    shapeDesc.mesh = _mesh;
}

} // namespace engine
