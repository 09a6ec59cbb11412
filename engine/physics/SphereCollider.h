#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.0f));

    // Metres, scaled by the largest axis of the object's scale.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;
    float _radius;
};

} // namespace engine
