/*
 * Keeps a box's full edge lengths, made non-negative through their absolute values, and describes
 * the shape by half of them: (2, -4, 6) yields (1, 2, 3).
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/internal/ShapeDesc.h"

#include <algorithm>

namespace engine {

using internal::ShapeDesc;
using internal::ShapeKind;

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : _size(glm::abs(size)) {
    SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeDesc& shapeDesc) const {
    shapeDesc.kind = ShapeKind::BOX;
    shapeDesc.halfExtents = _size * 0.5f;
}

} // namespace engine
