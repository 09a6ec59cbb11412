#pragma once
// The game's shared effects as settings: pass one to a ParticleSystem.
#include "engine/render/ParticleSystem.h"

namespace engine::particles {

// A puff of soil where the shovel hits; one burst.
[[nodiscard]] ParticleSettings Dust();
// A steady spray of grit while the drill runs; loops until stopped.
[[nodiscard]] ParticleSettings DrillDust();
// The fireball of a dynamite blast; one burst, glowing. Pair with ExplosionSmoke on a child.
[[nodiscard]] ParticleSettings Explosion();
[[nodiscard]] ParticleSettings ExplosionSmoke();
// Twinkling gold sparks rising from an opened chest; loops until stopped.
[[nodiscard]] ParticleSettings GoldGlitter();

} // namespace engine::particles
