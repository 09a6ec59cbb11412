/*
 * Decides how each ore type looks: its material, its glow over time and the vein shown around it.
 * Colour comes from one table through ColourOf, so material, glow and vein agree. MakeMaterial
 * sets the glow for time zero, and later values come from calling GlowAt again. Apply needs a
 * renderer on the object, which AddRenderer supplies.
 */
#include "game/ores/OreLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainVein.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

// The table below is indexed by the enum's value, so its rows must stay in OreType order.
struct Finish {
    std::uint32_t rgb;
    float specular;
    float glossiness;
};

// Stone grey, copper orange, iron rust, silver pale, gold yellow, platinum white-blue,
// diamond cyan. Metals and gems shine; stone stays dull.
constexpr std::array<Finish, ORE_TYPE_COUNT> FINISHES{{
    {0x8a8a86, 0.04f, 0.2f},
    {0xd9772e, 0.45f, 0.6f},
    {0x8e4326, 0.06f, 0.3f},
    {0xa9aeb6, 0.75f, 0.8f},
    {0xf2c230, 0.7f, 0.75f},
    {0xdce9ff, 0.8f, 0.85f},
    {0x46e6f0, 0.95f, 0.95f},
}};

const Finish& FinishOf(OreType type) {
    const auto i = static_cast<std::size_t>(type);
    // A value outside the table falls back to the first row; a negative one turns into a huge
    // index and does the same.
    return FINISHES[i < FINISHES.size() ? i : 0];
}

} // namespace

engine::Color OreLooks::ColourOf(OreType type) {
    return engine::Srgb(FinishOf(type).rgb);
}

std::shared_ptr<engine::Material> OreLooks::MakeMaterial(OreType type, const OreLookSettings& s) {
    auto m = std::make_shared<engine::Material>();
    const Finish& f = FinishOf(type);
    m->shader = engine::ShaderKind::LIT;
    m->color = ColourOf(type);
    m->specular = f.specular;
    m->glossiness = f.glossiness;
    m->emission = GlowAt(type, s, 0.0);
    return m;
}

engine::Vec3 OreLooks::GlowAt(OreType type, const OreLookSettings& s, double seconds) {
    // A period of 0.01 s or less is replaced by one second, which also rules out a division by
    // zero.
    const double period = s.m_glintSeconds > 0.01f ? s.m_glintSeconds : 1.0;
    // The offset per type keeps the types from flaring at the same moment.
    const double phase = seconds / period + static_cast<double>(type) * 0.37;
    // A short swell per period rather than a plain sine: most of the time the glow rests,
    // then it flares briefly, which reads as a glint.
    const double wave = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (phase - std::floor(phase)));
    // The sixth power narrows the swell: mid-period the wave is 1 and stays 1, while a quarter in
    // it is 0.5 and drops to about 0.016.
    const float flare = static_cast<float>(std::pow(wave, 6.0));
    return engine::Vec3(ColourOf(type)) * (s.m_glow * (1.0f + s.m_glintDepth * flare));
}

void OreLooks::ShowVein(engine::GameObject& ore, OreType type) {
    auto* vein = ore.GetComponent<engine::TerrainVein>();
    // HideVein only disables the component, so a reused ore finds its vein here instead of gaining
    // a second one.
    if (vein == nullptr) {
        vein = &ore.AddComponent<engine::TerrainVein>();
    }
    vein->color = ColourOf(type);
    vein->radius = ORE_VEIN_RADIUS;
    vein->SetEnabled(true);
}

void OreLooks::HideVein(engine::GameObject& ore) {
    if (auto* vein = ore.GetComponent<engine::TerrainVein>()) {
        vein->SetEnabled(false);
    }
}

void OreLooks::AddRenderer(engine::GameObject& ore) {
    ore.AddComponent<engine::MeshRenderer>();
}

void OreLooks::Apply(engine::GameObject& ore, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material) {
    auto* renderer = ore.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    // A null mesh or material leaves the renderer's current one in place.
    if (mesh) {
        renderer->mesh = std::move(mesh);
    }
    if (material) {
        renderer->material = std::move(material);
    }
}

} // namespace game
