#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vec3& size = Vec3(1.0f), const Vec3& center = Vec3(0.0f));

    // Full edge lengths in metres, before the object's scale.
    [[nodiscard]] const Vec3& size() const { return _size; }
    void SetSize(const Vec3& size);

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;
    Vec3 _size;
};

} // namespace engine
