/*
 * Describes a sphere to the physics world by its radius, storing a negative one as 0 and calling
 * ShapeChanged after a new radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/internal/ShapeDesc.h"

#include <algorithm>

namespace engine {

using internal::ShapeDesc;
using internal::ShapeKind;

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
