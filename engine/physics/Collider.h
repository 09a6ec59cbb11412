#pragma once
// Base of every collision shape on a game object. A collider is in the physics world while it
// is active and enabled: disabling it (or its object) takes it out at once, with no trigger
// exit notices. Without a RigidBody on its object a collider is static, but it follows its
// transform: moving the object moves the collider at the next physics step (or at
// Physics::SyncTransforms). The object's `layer` decides what it collides with
// (PhysicsLayers) and which queries see it (LayerMask). The transform's scale scales the shape.
//
// A trigger collider never blocks anything; it reports OnTriggerEnter/OnTriggerExit to the
// components of both objects, once per pair of colliders, during the fixed step.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

#include <memory>

namespace engine {

class RigidBody;

namespace internal {
struct ColliderProxy;
struct ShapeDesc;
class WorldImpl;
} // namespace internal

class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // Centre of the shape in the object's local space (metres, scaled with the object).
    [[nodiscard]] const Vec3& center() const { return _center; }
    void SetCenter(const Vec3& center);

    [[nodiscard]] const PhysicsMaterial& material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    // True while the collider takes part in the physics world.
    [[nodiscard]] bool isInWorld() const;
    // World bounds as the physics world last placed them; empty when not in the world.
    [[nodiscard]] Bounds bounds() const;
    // The body that moves this collider, or null for a static one.
    [[nodiscard]] RigidBody* attachedRigidBody() const;

    // A static collider that never moves or changes layer while enabled (terrain chunks, level
    // geometry) can say so, and the world stops checking its transform every step. Changes
    // made anyway take effect when it is next enabled.
    [[nodiscard]] bool fixedInPlace() const { return _fixedInPlace; }
    void SetFixedInPlace(bool fixed) { _fixedInPlace = fixed; }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after a change of shape parameters.
    void ShapeChanged();

private:
    friend class internal::WorldImpl;
    // The shape in local space, before the object's scale.
    virtual void DescribeShape(internal::ShapeDesc& shapeDesc) const = 0;

    std::unique_ptr<internal::ColliderProxy> _proxy;
    Vec3 _center{0.0f};
    PhysicsMaterial _material;
    bool _isTrigger = false;
    bool _fixedInPlace = false;
};

} // namespace engine
