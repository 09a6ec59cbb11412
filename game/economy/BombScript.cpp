/*
 * Runs a dynamite stick from activation to its return to the pool. Each activation restarts the
 * Fuse routine, which ends in Explode; Explode asks the terrain for a hole and leaves the damage
 * to OnBlastDone, which the dig request calls on completion. The position is read once and passed
 * along, so the hole, the damage, the particles and the shake share one centre. A missing terrain
 * is handled as a refusal.
 */
#include "game/economy/BombScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/terrain/Terrain.h"
#include "game/model/IWorldTerrain.h"
#include "game/ores/IActivatable.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/player/CameraShake.h"
#include "game/player/HealthScript.h"
#include "game/player/IPlayerBody.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"

#include <span>
#include <spdlog/spdlog.h>

namespace game {

void BombScript::Start() {
    m_results.assign(static_cast<std::size_t>(std::max(m_resultCount, 0)), nullptr);
}

// Pooled sticks are reused, so a routine left from the previous use is stopped first; otherwise
// two fuses could run on one stick.
void BombScript::OnEnable() {
    StopAllRoutines();
    StartRoutine(Fuse());
}

// With a fuse of 3 seconds the chunks unlock at about 3 s and the blast comes at about 3.5 s, both
// after the one-frame wait.
engine::Routine BombScript::Fuse() {
    co_await engine::Wait::NextFrame();
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_cdBoom);
    }
    co_await engine::Wait::Seconds(m_duration);
    if (OreGenerator::Instance != nullptr) {
        OreGenerator::Instance->DigChunkAroundPos(transform().position());
    }
    co_await engine::Wait::Seconds(UNLOCK_LEAD_SECONDS);
    // Being kinematic, the stick no longer falls or rolls while the blast is worked out;
    // BackToPool undoes this.
    if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
        body->SetKinematic(true);
    }
    Explode();
}

void BombScript::Explode() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayShot(sound->m_boom);
    }
    const engine::Vec3 centre = transform().position();
    engine::terrain::Terrain* terrain = m_terrain;
    if (terrain == nullptr && IWorldTerrain::Instance != nullptr) {
        terrain = IWorldTerrain::Instance->WorldTerrain();
    }
    auto request = engine::terrain::DigRequest::At(centre);
    request.m_brush = brush;
    request.m_action = action;
    request.m_textureIndex = textureIndex;
    request.m_opacity = opacity;
    request.m_size = size;
    // The hole may be finished later than this call, so the callback holds a Ref and does nothing
    // if the stick is gone by then.
    request.m_onComplete = [self = engine::Ref<BombScript>(this), centre] {
        if (self) {
            self->OnBlastDone(centre);
        }
    };
    const engine::terrain::DigResult result =
        terrain != nullptr ? terrain->Dig(std::move(request))
                           : engine::terrain::DigResult{false, "no terrain", 0};
    if (!result) {
        spdlog::info("Interrupted");
        spdlog::info("dynamite blast refused ({}); the stick goes back to its pool",
                     result.m_reason);
        ++_refused;
        BackToPool();
    }
    if (ParticleManager* particles = ParticleManager::Instance) {
        particles->PlayParticleAtPosition(centre, engine::Vec3{0.0f},
                                          particles->m_explosionParticle);
    }
    ShakeNearbyCamera(centre);
}

void BombScript::OnBlastDone(engine::Vec3 centre) {
    // m_resultCount can change after the first frame, so the buffer is sized again here. Its size
    // caps how many colliders one blast can hit; a negative count gives zero.
    if (m_results.size() != static_cast<std::size_t>(std::max(m_resultCount, 0))) {
        m_results.assign(static_cast<std::size_t>(std::max(m_resultCount, 0)), nullptr);
    }
    const int hits = engine::Physics::OverlapSphere(centre, blastRadius(), m_explodeLayer,
                                                    std::span<engine::Collider*>(m_results));
    _lastHits = hits;
    for (int i = 0; i < hits; ++i) {
        engine::Collider* collider = m_results[static_cast<std::size_t>(i)];
        if (collider == nullptr) {
            continue;
        }
        engine::GameObject& hit = collider->gameObject();
        if (auto* activatable = hit.GetComponent<IActivatable>()) {
            activatable->ForceActivate();
        }
        // The health holder may sit above the object that carries the collider, so the parents are
        // searched as well.
        if (auto* health = hit.GetComponentInParent<HealthScript>()) {
            health->ChangeValue(-m_explosionDamage);
        }
    }
    ++_blasts;
    BackToPool();
}

// Physics is turned back on before the stick is returned, because a kinematic body would ignore
// the impulse of the next throw. With no pooler at all the stick is only hidden.
void BombScript::BackToPool() {
    if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
        body->SetKinematic(false);
    }
    ObjectPool* pooler = m_pooler != nullptr ? m_pooler : OrePooler::Instance;
    if (pooler != nullptr) {
        pooler->Return(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void BombScript::ShakeNearbyCamera(const engine::Vec3& centre) const {
    const IPlayerBody* player = IPlayerBody::Instance;
    if (player == nullptr || player->Camera() == nullptr || !(m_shakeRange > 0.0f)) {
        return;
    }
    auto* shake = player->Camera()->gameObject().GetComponent<CameraShake>();
    if (shake == nullptr) {
        return;
    }
    // Full strength at the stick, fading to nothing at m_shakeRange.
    const float distance = glm::distance(player->Camera()->position(), centre);
    // At the default range of 18 m a camera 4.5 m away gets 0.75; from 18 m on nothing shakes.
    const float strength = 1.0f - distance / m_shakeRange;
    if (strength > 0.0f) {
        shake->Shake(strength);
    }
}

} // namespace game
