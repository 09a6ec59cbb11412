#include "game/ores/PhysicsCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ores/IGroundProbe.h"
#include "game/ores/OreLooks.h"
#include "game/util/Yielder.h"

#include <algorithm>

namespace game {

namespace {
// Ground colliders an ore meets in one check: a few terrain chunks and a rock or two.
constexpr std::size_t EXPECTED_CONTACTS = 8;
} // namespace

engine::SphereCollider& PhysicsCollectable::AddBody(engine::GameObject& o,
                                                    const OreObjectSettings& settings) {
    o.layer = settings.m_itemLayer;
    o.AddComponent<engine::SphereCollider>(settings.m_radius);
    auto& sense = o.AddComponent<engine::SphereCollider>(settings.m_senseRadius);
    sense.SetTrigger(true);
    sense.SetEnabled(false);
    o.AddComponent<engine::RigidBody>(engine::RigidBodySettings{
        .mass = settings.m_mass, .angularDrag = 0.5f, .isKinematic = true});
    return sense;
}

void PhysicsCollectable::UseSettings(const OreObjectSettings& settings, engine::Collider& sense) {
    m_detectionLayers = settings.m_groundLayers;
    m_launchForce = settings.m_launchForce;
    m_triggerCollider = &sense;
    m_itemLayer = settings.m_itemLayer;
    m_pickupLayer = settings.m_pickupLayer;
    m_clearRadius = settings.m_senseRadius;
}

void PhysicsCollectable::Awake() {
    // Found here rather than on the first frame: a restored loose ore is launched in the
    // frame it is spawned, before its first Update.
    m_rb = gameObject().GetComponent<engine::RigidBody>();
    m_terrainColliders.reserve(EXPECTED_CONTACTS);
    m_triggerWait = &Yielder::Get(CHECK_SECONDS);
    gameObject().GetComponents<engine::Collider>(_colliders);
}

void PhysicsCollectable::OnEnable() {
    ResetActivation();
}

void PhysicsCollectable::OnDisable() {
    // Deactivation stops the routine; forget it so the next life can check again.
    if (_check.valid()) {
        StopRoutine(_check);
        _check = {};
    }
    SetSensing(false);
    // Colliders join the world again on the layer they find, so the next life starts on
    // the item layer without re-seating them.
    gameObject().layer = m_itemLayer;
}

void PhysicsCollectable::ResetActivation() {
    m_terrainColliders.clear();
    SetSensing(false);
    const bool moved = gameObject().layer != m_itemLayer;
    gameObject().layer = m_itemLayer;
    if (!m_launched) {
        Hold();
        if (moved) {
            Reseat();
        }
    }
}

void PhysicsCollectable::Hold() {
    if (m_rb != nullptr) {
        m_rb->SetKinematic(true);
        m_rb->SetEnabled(false); // its shape stays behind as a static collider
    }
    for (engine::Collider* c : _colliders) {
        c->SetFixedInPlace(true);
    }
}

void PhysicsCollectable::Release() {
    for (engine::Collider* c : _colliders) {
        c->SetFixedInPlace(false);
    }
    if (m_rb != nullptr) {
        m_rb->SetEnabled(true);
        m_rb->SetKinematic(false);
    }
}

void PhysicsCollectable::Reseat() {
    for (engine::Collider* c : _colliders) {
        if (c->enabled() && c != m_triggerCollider) {
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
    }
}

void PhysicsCollectable::Activate() {
    if (m_launched) {
        return;
    }
    PerformActivation();
}

void PhysicsCollectable::ForceActivate() {
    m_engaged = true;
    PerformActivation();
}

void PhysicsCollectable::ForceLaunch() {
    m_engaged = true;
    PerformLaunch();
}

void PhysicsCollectable::Collect() {
    m_engaged = false;
    m_launched = false;
    Hold();
}

void PhysicsCollectable::PerformLaunch() {
    Release();
    OreLooks::HideVein(gameObject()); // out of the ground, it no longer streaks the walls
    if (m_rb != nullptr) {
        m_rb->AddForce(engine::Vec3(0.0f, m_launchForce, 0.0f), engine::ForceMode::IMPULSE);
    }
    m_launched = true;
    gameObject().layer = m_pickupLayer;
}

void PhysicsCollectable::PerformActivation() {
    if (_check.valid() || !gameObject().activeInHierarchy()) {
        return;
    }
    m_terrainColliders.clear();
    SetSensing(true);
    _check = StartRoutine(GroundCheck());
}

engine::Routine PhysicsCollectable::GroundCheck() {
    // Awaited through a local reference: given `co_await *m_triggerWait`, g++ 12 with
    // -fsanitize=vptr checks `this` again on resuming, from a register that was set only
    // before the suspension (so the sanitizer run reported a wrong dynamic type here).
    const engine::Wait::Seconds& wait = *m_triggerWait;
    co_await wait;
    const bool touched = !m_terrainColliders.empty();
    if (touched && !m_engaged) {
        m_engaged = true; // the dug cavity has reached the object
    } else if (!touched && (m_engaged || InOpenAir())) {
        m_engaged = true;
        PerformLaunch(); // dug free
    }
    SetSensing(false);
    _check = {};
}

bool PhysicsCollectable::InOpenAir() const {
    const IGroundProbe* probe = IGroundProbe::Instance;
    return probe != nullptr && !probe->TouchesGround(transform().position(), m_clearRadius);
}

void PhysicsCollectable::OnTriggerEnter(engine::Collider& other) {
    if (!_check.valid() || !m_detectionLayers.Contains(other.gameObject().layer)) {
        return;
    }
    if (std::find(m_terrainColliders.begin(), m_terrainColliders.end(), &other) ==
        m_terrainColliders.end()) {
        m_terrainColliders.push_back(&other);
    }
}

void PhysicsCollectable::SetSensing(bool on) {
    if (m_triggerCollider != nullptr) {
        m_triggerCollider->SetEnabled(on);
    }
}

} // namespace game
