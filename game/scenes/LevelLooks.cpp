#include "game/scenes/LevelLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "game/scenes/HazardMotion.h"

#include <memory>

namespace game {

namespace {

// The glow reaches this far beyond the pocket's rim, metres: a few swings of warning.
constexpr float LAVA_GLOW_REACH = 8.0f;
constexpr float GAS_GLOW_REACH = 6.0f;

std::shared_ptr<engine::Material> LavaMaterial() {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::UNLIT;
    // Dark crust floating on bright melt, on the ball's own uvs so that its turning moves the
    // crust over the glow.
    m->texture = engine::ProceduralTexture::Noise(128, engine::Srgb(0x2a0603),
                                                  engine::Srgb(0xffa020), 6.0f, 5, 7);
    m->textureScale = engine::Vec2(3.0f, 2.0f);
    // Over-bright, so the melt glows through the tone curve while the crust stays dark.
    m->color = engine::Color{2.0f, 1.05f, 0.6f, 1.0f};
    m->emission = {0.1f, 0.015f, 0.0f};
    m->doubleSided = true; // seen from inside when a tunnel breaks in
    return m;
}

// A thin veil of glowing melt just over the crust, turning against it: where bright patches
// of the two meet the surface flares, where crust meets crust it stays dark.
std::shared_ptr<engine::Material> LavaVeilMaterial() {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::UNLIT;
    m->texture = engine::ProceduralTexture::Noise(64, engine::Srgb(0x000000),
                                                  engine::Srgb(0xff6a10), 4.0f, 4, 23);
    m->textureScale = engine::Vec2(2.0f, 1.5f);
    m->color = engine::Color{0.8f, 0.38f, 0.12f, 1.0f};
    m->blend = engine::BlendMode::ADDITIVE;
    m->doubleSided = true;
    return m;
}

std::shared_ptr<engine::Material> GasMaterial(float alpha, engine::Vec3 emission) {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::UNLIT;
    m->texture = engine::ProceduralTexture::Noise(64, engine::Srgb(0x2f7a1c),
                                                  engine::Srgb(0xb8f04a), 3.0f, 3, 11);
    m->triplanar = true;
    m->textureScale = engine::Vec2(0.3f);
    m->color = engine::Color(0.55f, 1.0f, 0.35f, alpha);
    m->emission = emission;
    m->blend = engine::BlendMode::ALPHA;
    m->doubleSided = true;
    return m;
}

engine::Transform& AddBall(engine::GameObject& parent, const char* name, float radius,
                           std::shared_ptr<engine::Material> material) {
    engine::GameObject& ball = parent.scene().CreateObject(name, &parent.transform());
    ball.layer = parent.layer;
    ball.AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Sphere(radius, 20, 14),
                                            std::move(material));
    return ball.transform();
}

// Embers that leave the melt's surface and rise, fading, into whatever space is open above it.
engine::ParticleSettings Sparks(float radius) {
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.rateOverTime = 10.0f;
    s.startLifetime = {1.2f, 2.2f};
    s.startSpeed = {0.2f, 0.6f};
    s.startSize = {0.05f, 0.11f};
    s.startColorA = engine::Srgb(0xffd060);
    s.startColorB = engine::Srgb(0xff6018);
    s.endColor = engine::Color{0.8f, 0.2f, 0.05f, 1.0f};
    s.gravity = -0.06f; // hot: they float up
    s.drag = 0.4f;
    s.shape = engine::ParticleShape::HEMISPHERE;
    s.shapeRadius = radius * 0.95f;
    s.blend = engine::ParticleBlend::ADDITIVE;
    s.lit = false;
    s.twinkle = 0.5f;
    s.sprite = engine::ParticleSprite::SPARK;
    s.maxParticles = 32;
    return s;
}

// Slow puffs that drift out of the cloud and thin away.
engine::ParticleSettings Puffs(float radius) {
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.rateOverTime = 3.0f;
    s.startLifetime = {3.0f, 5.0f};
    s.startSpeed = {0.1f, 0.3f};
    s.startSize = {0.8f * radius, 1.2f * radius};
    s.sizeOverLifetime = {0.7f, 1.4f};
    s.startColorA = engine::Color{0.5f, 0.95f, 0.3f, 0.18f};
    s.startColorB = engine::Color{0.35f, 0.75f, 0.2f, 0.12f};
    s.angularVelocity = {-15.0f, 15.0f};
    s.fadeIn = 0.3f;
    s.fadeOut = 0.5f;
    s.shape = engine::ParticleShape::SPHERE;
    s.shapeRadius = radius * 0.7f;
    s.blend = engine::ParticleBlend::ALPHA;
    s.lit = false;
    s.sprite = engine::ParticleSprite::SMOKE;
    s.maxParticles = 20;
    return s;
}

} // namespace

void AddHazardLook(engine::GameObject& pocket, HazardKind kind, float radius) {
    // Materials are shared by every pocket of a kind; made on the first call.
    auto& motion = pocket.AddComponent<HazardMotion>();
    // Each pocket starts its cycle somewhere else along it.
    motion.m_phase = 0.37f * (pocket.transform().position().x + pocket.transform().position().z);
    engine::GameObject& effects = pocket.scene().CreateObject("Effects", &pocket.transform());
    effects.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // the emitters' +z points up
    if (kind == HazardKind::LAVA) {
        static const auto lava = LavaMaterial();
        static const auto veil = LavaVeilMaterial();
        motion.m_outer = &AddBall(pocket, "Melt", radius, lava);
        motion.m_inner = &AddBall(pocket, "Veil", radius * 1.02f, veil);
        motion.m_light = &pocket.AddComponent<engine::PointLight>(
            engine::Color(1.0f, 0.36f, 0.08f, 1.0f), 9.0f, radius + LAVA_GLOW_REACH);
        motion.m_turnSpeed = 6.0f;
        motion.m_breathe = 0.01f;
        motion.m_flicker = 0.18f;
        effects.AddComponent<engine::ParticleSystem>(Sparks(radius));
    } else {
        static const auto haze = GasMaterial(0.38f, {0.05f, 0.22f, 0.03f});
        static const auto core = GasMaterial(0.55f, {0.12f, 0.4f, 0.06f});
        motion.m_outer = &AddBall(pocket, "Haze", radius, haze);
        motion.m_inner = &AddBall(pocket, "Core", radius * 0.6f, core);
        motion.m_light = &pocket.AddComponent<engine::PointLight>(
            engine::Color(0.45f, 1.0f, 0.3f, 1.0f), 5.0f, radius + GAS_GLOW_REACH);
        motion.m_turnSpeed = 4.0f;
        motion.m_breathe = 0.12f;
        motion.m_flicker = 0.06f;
        effects.AddComponent<engine::ParticleSystem>(Puffs(radius));
    }
}

} // namespace game
