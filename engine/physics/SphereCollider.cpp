#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

using internal::ShapeKind;
using internal::ShapeDesc;

SphereCollider::SphereCollider(float radius, const Vec3& center) : _radius(std::max(radius, 0.0f)) {
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void SphereCollider::DescribeShape(ShapeDesc& shapeDesc) const {
    shapeDesc.kind = ShapeKind::SPHERE;
    shapeDesc.radius = _radius;
}

} // namespace engine
