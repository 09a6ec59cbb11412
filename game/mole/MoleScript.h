#pragma once
// A mole: it lies buried where the designer put it until a tunnel or a cave opens floor next
// to it, then wanders the navigation mesh. A body that walks into its detection volume in
// plain sight (no blocking layer between, looking level) is chased at the chase speed with
// the deadly touch volume on; when a body leaves the volume the mole goes back to wandering,
// still at the chase speed until it is next reactivated.
//
// The wander radius is applied twice: a destination lies up to radius x radius metres away.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/LayerMask.h"
#include "game/mole/MoleTuning.h"

#include <random>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Transform;
namespace Wait {
struct Seconds;
}
} // namespace engine

namespace game {

class MoleCrowd;

class MoleScript : public engine::Behaviour {
public:
    static constexpr const char* BLEND = "Blend"; // the walk cycle's speed parameter
    static constexpr float SAMPLE_REACH = 100.0f; // metres: half box a destination is found in
    static constexpr engine::nav::NavAreaMask AREA_MASK = 1; // plain walkable ground

    MoleScript(const MoleSettings& settings, unsigned seed);

    MoleCrowd* m_crowd = nullptr;
    engine::nav::NavAgentId m_agent; // invalid while buried
    engine::Transform* m_currentTarget = nullptr;
    float m_randomRadius = 1.0f;      // metres
    float m_randomDesInterval = 1.0f; // seconds of game time
    engine::LayerMask m_blockingLayer = engine::LayerMask::None();
    float m_defaultSpeed = 1.0f; // metres per second
    float m_chaseSpeed = 1.0f;   // metres per second
    engine::Animator* m_animator = nullptr;
    engine::Collider* m_damageCollider = nullptr;    // on a child; on only while chasing
    engine::Collider* m_detectionCollider = nullptr; // on this object; on once awake
    engine::nav::NavPoint m_hit; // the last wander destination found on the mesh
    const engine::Wait::Seconds* m_wfs = nullptr;
    float m_multiplier = 1.0f;

    // Picks a wander destination and sends the agent there; false while buried or when no
    // mesh lies within reach of the point drawn.
    bool RandomDestination();
    // Looks for floor within the wake reach and joins the crowd on it; true once awake.
    bool TryWake();

    [[nodiscard]] bool awake() const { return m_agent.Valid(); }
    [[nodiscard]] bool chasing() const { return m_currentTarget != nullptr; }
    // The agent's configured top speed, metres per second (the one the next join takes
    // while buried).
    [[nodiscard]] float agentSpeed() const { return _speed; }
    // The point drawn before the mesh was searched, by the last RandomDestination.
    [[nodiscard]] const engine::Vec3& lastWanderPoint() const { return _lastWanderPoint; }
    [[nodiscard]] bool damageOn() const;

    // Moles of every scene, in creation order, and how many chase something now.
    [[nodiscard]] static const std::vector<MoleScript*>& All() { return s_all; }
    [[nodiscard]] static int ChasingCount();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

private:
    engine::Routine WanderRoutine();
    void StartWander();
    void SetSpeed(float speed);
    void SetDamage(bool on);
    void Lose();

    static inline std::vector<MoleScript*> s_all;

    MoleSettings _settings;
    std::mt19937 _random;
    float _speed = 0.0f;
    float _wakeClock = 0.0f;
    bool _startedOnce = false;
    engine::RoutineHandle _wander;
    engine::Ref<engine::Collider> _targetBody; // the chased body's collider
    engine::Vec3 _lastWanderPoint{0.0f};
};

} // namespace game
