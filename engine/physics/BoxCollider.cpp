#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/internal/ShapeDesc.h"

namespace engine {

using internal::ShapeKind;
using internal::ShapeDesc;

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
