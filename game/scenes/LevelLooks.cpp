#include "game/scenes/LevelLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"

#include <memory>

namespace game {

namespace {

// The glow reaches this far beyond the pocket's rim, metres: a few swings of warning.
constexpr float LAVA_GLOW_REACH = 8.0f;
constexpr float GAS_GLOW_REACH = 6.0f;

std::shared_ptr<engine::Material> LavaMaterial() {
    auto m = std::make_shared<engine::Material>();
    m->shader = engine::ShaderKind::UNLIT;
    // Dark crust floating on bright melt, tri-planar so the ball has no seams.
    m->texture = engine::ProceduralTexture::Noise(128, engine::Srgb(0x2a0603),
                                                  engine::Srgb(0xffa020), 6.0f, 5, 7);
    m->triplanar = true;
    m->textureScale = engine::Vec2(0.45f);
    // Over-bright, so the melt glows through the tone curve while the crust stays dark.
    m->color = engine::Color{2.6f, 1.5f, 0.9f, 1.0f};
    m->emission = {0.12f, 0.02f, 0.0f};
    m->doubleSided = true; // seen from inside when a tunnel breaks in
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

void AddBall(engine::GameObject& parent, const char* name, float radius,
             std::shared_ptr<engine::Material> material) {
    engine::GameObject& ball = parent.scene().CreateObject(name, &parent.transform());
    ball.layer = parent.layer;
    ball.AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Sphere(radius, 20, 14),
                                            std::move(material));
}

} // namespace

void AddHazardLook(engine::GameObject& pocket, HazardKind kind, float radius) {
    // Materials are shared by every pocket of a kind; made on the first call.
    if (kind == HazardKind::LAVA) {
        static const auto lava = LavaMaterial();
        AddBall(pocket, "Melt", radius, lava);
        pocket.AddComponent<engine::PointLight>(engine::Color(1.0f, 0.36f, 0.08f, 1.0f), 9.0f,
                                                radius + LAVA_GLOW_REACH);
    } else {
        static const auto haze = GasMaterial(0.38f, {0.05f, 0.22f, 0.03f});
        static const auto core = GasMaterial(0.55f, {0.12f, 0.4f, 0.06f});
        AddBall(pocket, "Haze", radius, haze);
        AddBall(pocket, "Core", radius * 0.6f, core);
        pocket.AddComponent<engine::PointLight>(engine::Color(0.45f, 1.0f, 0.3f, 1.0f), 5.0f,
                                                radius + GAS_GLOW_REACH);
    }
}

} // namespace game
