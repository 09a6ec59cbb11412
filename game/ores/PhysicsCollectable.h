#pragma once
// A pick-up buried in the ground (an ore). It lies still in the ground until digging reaches
// it; then it senses, in short checks, whether ground still touches it, and once it has been
// dug free it is thrown up and becomes a loose pick-up.
//
// In the ground: not engaged, not launched, kinematic, on the item layer (what the tools'
// overlap query looks for). While it is in the ground its body is also switched off and its
// colliders stand as fixed static ones, which the physics step skips: a buried object costs
// nothing per step (a kinematic body would be synced every step). Engaged: a check found the dug
// surface touching it. Launched: a check found no ground any more (or a blast or a restore forced
// it): it moves under physics on the pick-up layer (what the pick-up ray looks for). Collected:
// back to still, and its owner returns it to its pool.
//
// A check switches the sensing volume on, lists the distinct ground colliders that enter it
// during CHECK_SECONDS, then decides and switches the volume off again, so buried objects
// cost nothing per physics step. At most one check runs at a time. Ground met and not yet
// engaged: engaged. No ground met and engaged: launched. No ground met and never engaged:
// launched only when the ground probe finds open air all round (a dig swallowed the object
// whole); deep in untouched ground nothing changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/ores/IActivatable.h"
#include "game/ores/ICollectable.h"
#include "game/ores/OreObjectSettings.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class RigidBody;
class SphereCollider;
} // namespace engine

namespace game {

class PhysicsCollectable : public engine::Behaviour, public ICollectable, public IActivatable {
public:
    static constexpr float CHECK_SECONDS = 0.2f; // game seconds a ground check listens

    bool m_engaged = false;
    engine::LayerMask m_detectionLayers; // layers whose colliders count as ground
    float m_launchForce = 2.0f;          // newton-seconds, straight up
    bool m_launched = false;
    std::vector<engine::Collider*>
        m_terrainColliders;                        // met during the current check; compared only
    engine::Collider* m_triggerCollider = nullptr; // the sensing volume, a trigger on this object
    engine::RigidBody* m_rb = nullptr;             // found on this object when it wakes
    int m_itemLayer = 0;
    int m_pickupLayer = 0;
    // Metres around the centre that must be free of ground (IGroundProbe) for an object
    // that no dug surface ever reached to count as dug free; usually the sensing radius.
    float m_clearRadius = 0.3f;

    // What a buried pick-up is made of, from `settings`: the item layer, the solid sphere,
    // the sensing sphere (a trigger, off) and a kinematic body. Returns the sensing sphere.
    static engine::SphereCollider& AddBody(engine::GameObject& o,
                                           const OreObjectSettings& settings);
    // Takes the layers, throw and clearance of `settings`, and `sense` as the sensing volume.
    void UseSettings(const OreObjectSettings& settings, engine::Collider& sense);

    // Starts a ground check unless the object is already loose.
    void Activate() override;
    // Counts the object as reached, then starts a ground check (loose objects too).
    void ForceActivate() override;
    // Counts the object as reached and throws it up at once (ores saved as loose).
    void ForceLaunch();
    // Back to still: not engaged, not launched, kinematic.
    void Collect() override;
    // The throw: moving body, an upward impulse of m_launchForce, the pick-up layer.
    virtual void PerformLaunch();

    [[nodiscard]] bool isChecking() const { return _check.valid(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Runs whenever the object becomes active (leaving the pool included): forgets the last
    // check and puts the object back on the item layer.
    virtual void ResetActivation();

private:
    void PerformActivation();
    engine::Routine GroundCheck();
    [[nodiscard]] bool InOpenAir() const;
    void SetSensing(bool on);
    // Held still in the ground (no body, fixed colliders) or free to move under physics.
    void Hold();
    void Release();
    // Puts the colliders back into the world at the object's current layer and pose.
    void Reseat();

    const engine::Wait::Seconds* m_triggerWait = nullptr; // shared with every collectable
    engine::RoutineHandle _check;
    std::vector<engine::Collider*> _colliders; // this object's, found when it wakes
};

} // namespace game
