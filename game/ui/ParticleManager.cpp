/*
 * Moves a shared particle effect into place and plays or stops it for callers, who reach the
 * registered manager through a static pointer and pass in the effect they want.
 */
#include "game/ui/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

ParticleManager::ParticleManager(const ParticleEffects& effects)
    : m_dustParticle(effects.dust), m_dustContinous(effects.dustContinuous),
      m_explosionParticle(effects.explosion), m_goldParticle(effects.gold) {}

void ParticleManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ParticleManager::OnDestroy() {
    // A duplicate that Awake sent away also ends up here; the check keeps it from clearing the
    // pointer to the manager that is still registered.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ParticleManager::PlayParticleAtPosition(const engine::Vec3& position,
                                             const engine::Vec3& rotation,
                                             engine::ParticleSystem* particle) {
    if (particle == nullptr) {
        return;
    }
    engine::Transform& t = particle->transform();
    // The move comes before Play so that the restarted effect begins at the new place.
    t.SetPosition(position);
    t.SetLocalEulerAngles(rotation);
    particle->Play();
}

void ParticleManager::StopParticle(engine::ParticleSystem* particle,
                                   engine::ParticleStopBehavior beh) {
    if (particle != nullptr) {
        particle->Stop(beh, false);
    }
}

} // namespace game
