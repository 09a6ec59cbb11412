/*
 * Runs one mole as a small state machine: buried without a crowd agent, wandering with a routine
 * that draws destinations, or chasing a target. The agent in the shared crowd does the walking;
 * each frame the script feeds it a destination and copies its position and heading back to the
 * transform. Trigger events start and end a chase, and the update ends one too when the target
 * vanishes. The wander routine and a chase exclude each other, as both set the same agent's
 * destination.
 */
#include "game/mole/MoleScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/mole/MoleCrowd.h"
#include "game/util/Yielder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr float MIN_TURN_SPEED = 0.05f; // metres per second: slower, the mole keeps its heading
} // namespace

MoleScript::MoleScript(const MoleSettings& settings, unsigned seed)
    : m_randomRadius(settings.m_randomRadius), m_randomDesInterval(settings.m_randomDesInterval),
      m_blockingLayer(settings.m_blockingLayer), m_defaultSpeed(settings.m_defaultSpeed),
      m_chaseSpeed(settings.m_chaseSpeed), m_multiplier(settings.m_multiplier), _settings(settings),
      _random(seed) {
    _speed = m_defaultSpeed;
}

// A mole disabled in the middle of a chase keeps its target, so having one is not enough to be
// counted.
int MoleScript::ChasingCount() {
    return static_cast<int>(std::count_if(s_all.begin(), s_all.end(), [](const MoleScript* m) {
        return m->chasing() && m->isActiveAndEnabled();
    }));
}

bool MoleScript::damageOn() const {
    return m_damageCollider != nullptr && m_damageCollider->enabled();
}

void MoleScript::Awake() {
    s_all.push_back(this);
}

void MoleScript::OnDestroy() {
    std::erase(s_all, this);
    // The crowd may have been destroyed before its moles; the agent is then gone with it and there
    // is nothing to remove.
    if (m_crowd != nullptr && m_crowd->crowd() != nullptr && m_agent.Valid()) {
        m_crowd->crowd()->RemoveAgent(m_agent);
    }
    m_agent = {};
}

void MoleScript::OnEnable() {
    // Before Start the wait object is still null, and the wander routine would dereference it.
    if (!_startedOnce) {
        return; // the first frame sets it up
    }
    StopAllRoutines();
    // The handle is stale once all routines are stopped; clearing it keeps StartWander from
    // stopping it again.
    _wander = {};
    StartWander();
    SetDamage(false);
    SetSpeed(m_defaultSpeed);
}

// The order matters: the speed is set before TryWake copies it into the agent, the detection
// volume goes off before a successful wake turns it on, and the wait exists before the routine
// uses it. The interval is read once, here.
void MoleScript::Start() {
    _startedOnce = true;
    SetSpeed(m_defaultSpeed);
    m_wfs = &Yielder::Get(m_randomDesInterval);
    SetDamage(false);
    if (!awake() && m_detectionCollider != nullptr) {
        m_detectionCollider->SetEnabled(false); // nothing to see from inside the rock
    }
    TryWake();
    StartWander();
}

void MoleScript::StartWander() {
    if (_wander.valid()) {
        StopRoutine(_wander);
    }
    _wander = StartRoutine(WanderRoutine());
}

// Keeps running while the mole is buried, when each draw simply fails, so a mole that wakes gets a
// destination on the next pass.
engine::Routine MoleScript::WanderRoutine() {
    while (true) {
        RandomDestination();
        // Through a local reference: g++ 12's vptr check of `this` in `co_await *m_wfs` reads
        // a register set before the suspension (a false report in the sanitizer run).
        const engine::Wait::Seconds& wait = *m_wfs;
        co_await wait;
    }
}

bool MoleScript::RandomDestination() {
    if (!awake() || m_crowd == nullptr || m_crowd->crowd() == nullptr ||
        m_crowd->mesh() == nullptr) {
        return false;
    }
    // A point inside the unit circle, uniform over its area.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The square root evens out the area: a draw of 0.25 gives 0.5, and a quarter of the circle's
    // area lies within half its radius. With a wander radius of 3 that point is 0.5 x 9 = 4.5 m
    // away.
    const float r = std::sqrt(unit(_random));
    const float angle = 2.0f * std::numbers::pi_v<float> * unit(_random);
    const float reach = m_randomRadius * m_randomRadius;
    const engine::Vec3 from = m_crowd->crowd()->Position(m_agent);
    _lastWanderPoint =
        from + engine::Vec3(r * std::cos(angle) * reach, 0.0f, r * std::sin(angle) * reach);
    const engine::Vec3 box(SAMPLE_REACH);
    if (!m_crowd->mesh()->FindNearest(_lastWanderPoint, box, AREA_MASK, m_hit)) {
        return false;
    }
    return m_crowd->crowd()->SetDestination(m_agent, m_hit.m_position);
}

// Searches the mesh around the buried position and places an agent on the nearest floor. If no
// floor is in reach or the crowd refuses the agent, the mole stays where it is and Update tries
// again later.
bool MoleScript::TryWake() {
    if (awake()) {
        return true;
    }
    if (m_crowd == nullptr || m_crowd->crowd() == nullptr || m_crowd->mesh() == nullptr) {
        return false;
    }
    engine::nav::NavPoint floor;
    if (!m_crowd->mesh()->FindNearest(transform().position(), _settings.m_wakeReach, AREA_MASK,
                                      floor)) {
        return false;
    }
    engine::nav::NavAgentSettings agent;
    agent.m_radius = _settings.m_agentRadius;
    agent.m_height = _settings.m_agentHeight;
    agent.m_speed = _speed;
    agent.m_acceleration = _settings.m_acceleration;
    m_agent = m_crowd->crowd()->AddAgent(floor.m_position, agent);
    if (!m_agent.Valid()) {
        return false;
    }
    transform().SetPosition(m_crowd->crowd()->Position(m_agent));
    if (m_detectionCollider != nullptr) {
        m_detectionCollider->SetEnabled(true);
    }
    return true;
}

// While buried just the stored value changes; TryWake hands it to the agent on joining.
void MoleScript::SetSpeed(float speed) {
    _speed = speed;
    if (awake() && m_crowd != nullptr && m_crowd->crowd() != nullptr) {
        m_crowd->crowd()->SetSpeed(m_agent, speed);
    }
}

void MoleScript::SetDamage(bool on) {
    if (m_damageCollider != nullptr) {
        m_damageCollider->SetEnabled(on);
    }
}

void MoleScript::Update() {
    engine::nav::NavCrowd* crowd = m_crowd != nullptr ? m_crowd->crowd() : nullptr;
    if (crowd == nullptr) {
        return;
    }
    // An agent the crowd no longer holds counts as buried again, and the wake search below
    // resumes.
    if (awake() && !crowd->IsAlive(m_agent)) {
        m_agent = {};
    }
    if (!awake()) {
        // Spaces the mesh searches by the wake interval instead of making one each frame.
        _wakeClock += engine::Time::deltaTime();
        if (_wakeClock < _settings.m_wakeInterval) {
            return;
        }
        _wakeClock = 0.0f;
        if (!TryWake()) {
            return;
        }
    }
    if (m_animator != nullptr) {
        m_animator->SetFloat(BLEND, _speed * m_multiplier);
    }
    if (m_currentTarget != nullptr) {
        // A body that went away without leaving the volume (its collider switched off at a
        // death) is as good as gone.
        const engine::Collider* body = _targetBody.Get();
        // The collider reference is tested first, so the plain target pointer is not followed once
        // the body is destroyed.
        if (body == nullptr || !body->isInWorld() ||
            !m_currentTarget->gameObject().activeInHierarchy()) {
            Lose();
        } else {
            crowd->SetDestination(m_agent, m_currentTarget->position());
        }
    }
    transform().SetPosition(crowd->Position(m_agent));
    const engine::Vec3 v = crowd->Velocity(m_agent);
    if (v.x * v.x + v.z * v.z > MIN_TURN_SPEED * MIN_TURN_SPEED) {
        // Degrees from +z towards +x: a velocity along +z gives 0, along +x gives 90.
        const float yaw = std::atan2(v.x, v.z) * 180.0f / std::numbers::pi_v<float>;
        transform().SetEulerAngles({0.0f, yaw, 0.0f});
    }
}

void MoleScript::OnTriggerEnter(engine::Collider& other) {
    if (!awake()) {
        return;
    }
    const engine::Vec3 mole = transform().position();
    const engine::Vec3 body = other.transform().position();
    engine::Vec3 d = body - mole;
    const float distance = glm::length(d);
    d.y = 0.0f;
    const float flat = glm::length(d);
    // A body straight above or below has no level direction to divide out; it skips the ray and
    // counts as seen.
    if (flat > 1e-4f) {
        // Level with the mole's eyes: rock between them hides the body.
        const engine::Vec3 eye = mole + engine::Vec3(0.0f, _settings.m_sightHeight, 0.0f);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(eye, d / flat, distance, m_blockingLayer, hit,
                                     engine::QueryTriggers::IGNORE)) {
            return;
        }
    }
    // The latest body seen replaces an earlier target.
    m_currentTarget = &other.transform();
    _targetBody = &other;
    if (_wander.valid()) {
        StopRoutine(_wander);
        _wander = {};
    }
    SetSpeed(m_chaseSpeed);
    SetDamage(true);
}

void MoleScript::OnTriggerExit(engine::Collider& /*other*/) {
    if (!awake()) {
        return;
    }
    Lose();
}

// The new routine draws a point before its first wait, which replaces the chase's last
// destination.
void MoleScript::Lose() {
    m_currentTarget = nullptr;
    _targetBody = nullptr;
    StartWander();
    SetDamage(false);
}

} // namespace game
