/*
 * Builds the settings for five particle effects. Each function fills a fresh ParticleSettings and
 * returns it by value, so a caller may adjust its copy without touching other effects.
 * ParticleSystem draws each particle's speed, size, lifetime and spin from the paired ranges and
 * mixes its colour between startColorA and startColorB. CONE shapes spray along the object's local
 * +z, so the object must be turned to aim them.
 */
#include "engine/render/ParticlePresets.h"

#include "engine/render/ColorUtil.h"

namespace engine::particles {

ParticleSettings Dust() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.bursts = {{0.0f, 28}};
    s.startLifetime = {0.5f, 1.1f};
    s.startSpeed = {1.0f, 3.2f};
    s.startSize = {0.12f, 0.3f};
    s.sizeOverLifetime = {0.8f, 2.2f};
    s.startColorA = Srgb(0x8a6a4a, 0.85f);
    s.startColorB = Srgb(0x5e4630, 0.85f);
    // A fraction of 9.81 m/s²: 0.35 pulls the soil down at about 3.4 m/s².
    s.gravity = 0.35f;
    s.drag = 2.5f;
    s.shape = ParticleShape::CONE;
    s.shapeAngle = 40.0f;
    s.shapeRadius = 0.15f;
    s.angularVelocity = {-90.0f, 90.0f};
    s.sprite = ParticleSprite::SMOKE;
    s.maxParticles = 64;
    return s;
}

ParticleSettings DrillDust() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    // With lifetimes of at most 0.8 s, this rate keeps about 36 grains alive (45 × 0.8), well
    // under the cap of 80.
    s.rateOverTime = 45.0f;
    s.startLifetime = {0.35f, 0.8f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.06f, 0.16f};
    s.sizeOverLifetime = {1.0f, 2.5f};
    s.startColorA = Srgb(0x9a7b5a, 0.8f);
    s.startColorB = Srgb(0x6b5540, 0.8f);
    s.gravity = 0.6f;
    s.drag = 1.5f;
    s.shape = ParticleShape::CONE;
    s.shapeAngle = 28.0f;
    s.shapeRadius = 0.05f;
    s.sprite = ParticleSprite::SMOKE;
    s.maxParticles = 80;
    return s;
}

ParticleSettings Explosion() {
    ParticleSettings s;
    s.duration = 0.6f;
    // The two bursts add up to 100 particles, which must stay within maxParticles because emission
    // past the cap is dropped.
    s.bursts = {{0.0f, 70}, {0.08f, 30}};
    s.startLifetime = {0.25f, 0.8f};
    s.startSpeed = {3.0f, 11.0f};
    s.startSize = {0.35f, 0.9f};
    s.sizeOverLifetime = {0.6f, 1.8f};
    s.startColorA = Color(3.0f, 2.2f, 0.9f, 1.0f); // brighter than white: it glows
    s.startColorB = Color(2.6f, 1.0f, 0.25f, 1.0f);
    s.endColor = Color(0.6f, 0.12f, 0.03f, 1.0f);
    s.fadeIn = 0.0f;
    s.fadeOut = 0.6f;
    s.drag = 3.5f;
    s.gravity = -0.1f; // hot gas rises a little
    s.shape = ParticleShape::SPHERE;
    s.shapeRadius = 0.3f;
    s.angularVelocity = {-180.0f, 180.0f};
    s.blend = ParticleBlend::ADDITIVE;
    s.sprite = ParticleSprite::SOFT_DOT;
    s.lit = false;
    s.maxParticles = 120;
    return s;
}

ParticleSettings ExplosionSmoke() {
    ParticleSettings s;
    s.duration = 0.8f;
    // Starts 0.05 s into the cycle, so the fireball's first burst at time 0 comes before the
    // smoke.
    s.bursts = {{0.05f, 30}};
    s.startLifetime = {1.2f, 2.4f};
    s.startSpeed = {1.0f, 4.0f};
    s.startSize = {0.6f, 1.3f};
    s.sizeOverLifetime = {0.7f, 2.4f};
    s.startColorA = Srgb(0x4a4440, 0.75f);
    s.startColorB = Srgb(0x2c2826, 0.75f);
    s.fadeIn = 0.1f;
    s.fadeOut = 0.6f;
    s.drag = 1.8f;
    s.gravity = -0.05f;
    s.shape = ParticleShape::SPHERE;
    s.shapeRadius = 0.5f;
    s.angularVelocity = {-45.0f, 45.0f};
    s.sprite = ParticleSprite::SMOKE;
    s.maxParticles = 40;
    s.seed = 7;
    return s;
}

ParticleSettings GoldGlitter() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.rateOverTime = 35.0f;
    // Since the effect loops, this burst repeats at the start of every one-second cycle on top of
    // the steady rate. At most two bursts overlap, so about 86 sparks live at once (35 × 1.6 + 2 ×
    // 15), below the cap of 120.
    s.bursts = {{0.0f, 15}};
    s.startLifetime = {0.8f, 1.6f};
    s.startSpeed = {0.8f, 2.6f};
    s.startSize = {0.06f, 0.16f};
    s.sizeOverLifetime = {1.0f, 0.4f};
    s.startColorA = Color(2.2f, 1.6f, 0.45f, 1.0f);
    s.startColorB = Color(1.6f, 1.05f, 0.2f, 1.0f);
    s.fadeIn = 0.1f;
    s.fadeOut = 0.5f;
    s.gravity = 0.25f;
    s.drag = 0.8f;
    s.shape = ParticleShape::CONE;
    s.shapeAngle = 30.0f;
    s.shapeRadius = 0.25f;
    s.angularVelocity = {-120.0f, 120.0f};
    s.blend = ParticleBlend::ADDITIVE;
    s.sprite = ParticleSprite::SPARK;
    s.lit = false;
    s.twinkle = 0.8f;
    s.maxParticles = 120;
    return s;
}

} // namespace engine::particles
