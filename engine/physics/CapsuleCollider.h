#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    // `height` is the full length from cap to cap (metres); it is at least 2 * radius.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y,
                             const Vec3& center = Vec3(0.0f));

    [[nodiscard]] float radius() const { return _radius; }
    [[nodiscard]] float height() const { return _height; }
    [[nodiscard]] Axis axis() const { return _axis; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetAxis(Axis axis);

private:
    void DescribeShape(internal::ShapeDesc& shapeDesc) const override;
    float _radius;
    float _height;
    Axis _axis;
};

} // namespace engine
