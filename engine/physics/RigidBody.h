#pragma once
// Makes its object move under physics. The body's shape is the first enabled, non-trigger,
// convex collider (box, sphere, capsule) on the same object; other colliders on the object
// (triggers, extra shapes) follow the object's transform. A body without such a collider
// still falls but touches nothing.
//
// Dynamic: gravity, forces and contacts move it, and it writes its pose to the transform after
// every step; setting the transform teleports it. Kinematic: it follows its transform, pushes
// dynamic bodies and ignores forces. Bodies at rest fall asleep and cost little; forces,
// impulses, velocity changes and contacts with moving bodies wake them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Collider;

namespace internal {
struct BodyProxy;
class WorldImpl;
} // namespace internal

enum class ForceMode {
    FORCE,           // newtons, applied over the next step
    ACCELERATION,    // m/s², applied over the next step whatever the mass
    IMPULSE,         // newton-seconds, changes velocity at once
    VELOCITY_CHANGE, // m/s, changes velocity at once whatever the mass
};

struct RigidBodySettings {
    float mass = 1.0f;         // kg, > 0
    float drag = 0.0f;         // share of linear speed lost per second, 0..1
    float angularDrag = 0.05f; // share of angular speed lost per second, 0..1
    bool useGravity = true;
    bool isKinematic = false;
    // Swept motion for bodies that move more than half their size in one step, so small fast
    // bodies (thrown ores, dynamite) never pass through thin ground.
    bool continuousCollision = true;
    bool freezeRotation = false;
};

class RigidBody : public Component {
public:
    explicit RigidBody(const RigidBodySettings& settings = {});
    ~RigidBody() override;

    [[nodiscard]] const RigidBodySettings& settings() const { return _settings; }

    [[nodiscard]] float mass() const { return _settings.mass; }
    void SetMass(float kg);
    [[nodiscard]] bool isKinematic() const { return _settings.isKinematic; }
    // Switching to kinematic stops the body where it is; switching back lets it fall.
    void SetKinematic(bool kinematic);
    [[nodiscard]] bool useGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool use);
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    void SetContinuousCollision(bool on);
    void SetFreezeRotation(bool freeze);

    // Metres per second, world space. Setting it on a kinematic body does nothing.
    [[nodiscard]] Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about world axes.
    [[nodiscard]] Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Ignored on kinematic bodies and while the body is not in the world.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::FORCE);

    [[nodiscard]] bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The collider that gives the body its shape, or null.
    [[nodiscard]] Collider* shapeCollider() const;
    [[nodiscard]] bool isInWorld() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::WorldImpl;
    void Refresh();

    RigidBodySettings _settings;
    std::unique_ptr<internal::BodyProxy> _proxy;
};

} // namespace engine
