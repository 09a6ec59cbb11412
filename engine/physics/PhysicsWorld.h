#pragma once
// The physics world of a run: owns Bullet's world, takes colliders and bodies as they are
// enabled, steps in the runtime's fixed step and delivers trigger notices there. One exists at
// a time (the game, a test, a benchmark); components and the Physics queries use the current
// one. Create it before the scene's objects wake and destroy it before the Runtime; colliders
// that outlive it simply drop out of physics.
//
// One fixed step: place colliders that moved and follow layer changes, step the simulation,
// write dynamic bodies' poses to their transforms, then send trigger exits and enters.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Runtime;

namespace internal {
class WorldImpl;
}

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f}; // m/s²
    int solverIterations = 6;         // contact solver passes per step; more stacks steadier
    float sleepLinearSpeed = 0.3f;    // m/s: slower bodies may fall asleep...
    float sleepAngularSpeed = 1.0f;   // rad/s
    float sleepTime = 1.0f;           // ...after resting this many seconds
};

class PhysicsWorld : public EngineSystem {
public:
    // Registers with `runtime` for the fixed step.
    explicit PhysicsWorld(Runtime& runtime, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world components join, or null when none exists.
    [[nodiscard]] static PhysicsWorld* Current();

    void OnFixedStep(float fixedDeltaSeconds) override;

    [[nodiscard]] int colliderCount() const;
    [[nodiscard]] int bodyCount() const;
    [[nodiscard]] int awakeBodyCount() const;
    [[nodiscard]] int triggerPairCount() const;
    // Objects whose pose the last step's sync read because their transform (or an
    // ancestor's) had changed; still objects are not read.
    [[nodiscard]] int posesReadLastStep() const;

private:
    Runtime* _runtime;
    std::unique_ptr<internal::WorldImpl> _impl;
    PhysicsWorld* _previous;
};

} // namespace engine
