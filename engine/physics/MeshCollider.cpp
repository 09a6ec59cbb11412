#include "engine/physics/MeshCollider.h"

#include "engine/physics/internal/ShapeSpec.h"

namespace engine {

using physics_detail::ShapeKind;
using physics_detail::ShapeSpec;

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : _mesh(std::move(mesh)) {}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::DescribeShape(ShapeSpec& spec) const {
    spec.kind = ShapeKind::MESH;
    spec.mesh = _mesh;
}

} // namespace engine
