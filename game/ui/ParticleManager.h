#pragma once
// The shared particle effects of the game scene, one scene object each: callers move an
// effect to where they want it and play it (the dust of a shovel hit, the drill's grit,
// the dynamite blast, the glitter of an opened chest). Playing an effect that is already
// playing moves it and restarts it; there is only ever one of each.
//
// The first manager registers as Instance; a second destroys its own object when created.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace game {

struct ParticleEffects {
    engine::ParticleSystem* dust = nullptr;           // dust at a shovel hit
    engine::ParticleSystem* dustContinuous = nullptr; // while the drill runs
    engine::ParticleSystem* explosion = nullptr;      // dynamite
    engine::ParticleSystem* gold = nullptr;           // an opening chest
};

class ParticleManager : public engine::Behaviour {
public:
    static inline ParticleManager* Instance = nullptr;

    explicit ParticleManager(const ParticleEffects& effects = {});

    engine::ParticleSystem* m_dustParticle = nullptr;
    engine::ParticleSystem* m_dustContinous = nullptr;
    engine::ParticleSystem* m_explosionParticle = nullptr;
    engine::ParticleSystem* m_goldParticle = nullptr;

    // Moves `particle` to the world `position`, sets its local Euler angles to `rotation`
    // (degrees) and plays it, with its child effects. A null effect is ignored.
    void PlayParticleAtPosition(const engine::Vec3& position, const engine::Vec3& rotation,
                                engine::ParticleSystem* particle);
    // Stops `particle` (not its children) with `beh`. A null effect is ignored.
    void StopParticle(engine::ParticleSystem* particle, engine::ParticleStopBehavior beh);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
