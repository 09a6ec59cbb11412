/*
 * Holds a capsule's radius, length and axis, raises negative sizes to zero, and reports each
 * change through ShapeChanged so that a capsule in the world is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/internal/ShapeDesc.h"

#include <algorithm>

namespace engine {

using internal::ShapeDesc;
using internal::ShapeKind;

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, const Vec3& center)
    : _radius(std::max(radius, 0.0f)), _height(std::max(height, 0.0f)), _axis(axis) {
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
    _axis = axis;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(ShapeDesc& shapeDesc) const {
    shapeDesc.kind = ShapeKind::CAPSULE;
    shapeDesc.radius = _radius;
    // The stored height stays untouched: radius 0.5 with height 0.6 yields 1.0, and reducing the
    // radius to 0.3 brings 0.6 back.
    shapeDesc.height = std::max(_height, 2.0f * _radius);
    shapeDesc.axis = static_cast<int>(_axis);
}

} // namespace engine
