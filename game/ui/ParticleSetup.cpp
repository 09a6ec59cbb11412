/*
 * Builds a root object with one child object per shared effect, collecting the effect pointers for
 * the manager component that goes on the root.
 */
#include "game/ui/ParticleSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticlePresets.h"
#include "game/ui/ParticleManager.h"

namespace game {

namespace {

engine::ParticleSystem& Effect(engine::Scene& scene, engine::Transform& parent, const char* name,
                               const engine::ParticleSettings& settings) {
    return scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>(settings);
}

} // namespace

ParticleManager& CreateParticleManager(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("ParticleManager");
    ParticleEffects effects;
    effects.dust = &Effect(scene, root.transform(), "DustParticle", engine::particles::Dust());
    effects.dustContinuous =
        &Effect(scene, root.transform(), "DustContinuous", engine::particles::DrillDust());
    effects.explosion =
        &Effect(scene, root.transform(), "ExplosionParticle", engine::particles::Explosion());
    // The smoke's pointer is not kept: it sits under the explosion's object, so moving and playing
    // the blast brings it along.
    Effect(scene, effects.explosion->transform(), "Smoke", engine::particles::ExplosionSmoke());
    effects.gold =
        &Effect(scene, root.transform(), "GoldParticle", engine::particles::GoldGlitter());
    // Added last because the manager's constructor copies the pointers out of `effects`; one
    // filled in afterwards would not reach it.
    return root.AddComponent<ParticleManager>(effects);
}

} // namespace game
