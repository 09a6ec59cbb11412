#include "engine/render/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/demo/DemoGround.h"

namespace engine::demo {

namespace {

// The meshed box of the demo's ground; a flat meadow continues beyond it.
const Vec3 GROUND_MIN(-16.0f, -14.0f, -12.0f);
const Vec3 GROUND_MAX(16.0f, 3.0f, 36.0f);

float Relief(float x, float z) {
    const float h = 0.22f * std::sin(x * 0.27f) + 0.18f * std::sin(z * 0.19f + 1.0f) + 0.08f * std::sin((x + z) * 0.5f);
    // Level at the box's edges, where the meadow takes over.
    const float edge = std::min({x - GROUND_MIN.x, GROUND_MAX.x - x, z - GROUND_MIN.z, GROUND_MAX.z - z});
    return h * std::clamp((edge - 1.0f) / 5.0f, 0.0f, 1.0f);
}

// The first solid point below p (tunnel floors).
Vec3 FloorBelow(Vec3 p) {
    for (int i = 0; i < 1000 && DemoGroundField(p) > 0.0f; ++i) {
        p.y -= 0.01f;
    }
    return p;
}

float Segment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Open space dug out of the ground: positive inside the tunnels.
float Dug(const Vec3& p) {
    // A ramp down from the surface, a level tunnel, a chamber at its end.
    const Vec3 mouth(0.0f, 0.6f, 4.0f);
    const Vec3 bend(0.0f, -6.0f, 13.5f);
    const Vec3 end(0.3f, -6.4f, 22.0f);
    const Vec3 chamber(0.6f, -6.3f, 25.5f);
    const float wobble = 0.12f * std::sin(p.x * 2.1f + p.z * 1.3f) * std::sin(p.y * 1.7f + p.z * 0.9f);
    float open = 1.7f - Segment(p, mouth, bend);
    open = std::max(open, 1.65f - Segment(p, bend, end));
    open = std::max(open, 3.3f - glm::length((p - chamber) * Vec3(1.0f, 1.25f, 1.0f)));
    // The floor of the tunnels is trodden flat-ish.
    return open + wobble;
}

std::shared_ptr<Material> Lit(const Color& color, float specular = 0.05f, float gloss = 0.3f) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->specular = specular;
    m->glossiness = gloss;
    return m;
}

std::shared_ptr<Material> Gem(std::uint32_t hex, float glow) {
    auto m = Lit(Srgb(hex), 1.0f, 0.92f);
    m->emission = Vec3(Srgb(hex)) * glow;
    return m;
}

GameObject& Prop(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

} // namespace

float DemoGroundField(const Vec3& p) {
    const float ground = p.y - Relief(p.x, p.z);
    return std::max(ground, Dug(p));
}

DemoScene BuildDemoScene(Scene& scene, TerrainRenderer& terrain, DemoView view) {
    DemoScene out;
    DemoGroundSettings ground;
    ground.min = GROUND_MIN;
    ground.max = GROUND_MAX;
    out.groundTriangles = MeshGround(
        ground, DemoGroundField,
        [](const Vec3& p) {
            // Walls the dig exposed: where the tunnel field, not the surface, makes the boundary.
            const float surface = p.y - Relief(p.x, p.z);
            return std::clamp((Dug(p) - surface) * 3.0f + 0.5f, 0.0f, 1.0f);
        },
        terrain);

    // Shared look.
    const auto crystal = ProceduralMesh::Gem(GemCut::CLUSTER, 1.0f, 3);
    const auto brilliant = ProceduralMesh::Gem(GemCut::BRILLIANT, 1.0f);
    const auto octa = ProceduralMesh::Gem(GemCut::OCTAHEDRON, 1.0f);
    const auto prism = ProceduralMesh::Gem(GemCut::CRYSTAL, 1.0f);
    const auto box = ProceduralMesh::Box(Vec3(1.0f));
    const auto rock = ProceduralMesh::Sphere(0.5f, 7, 5); // a low-poly boulder
    const auto crown = ProceduralMesh::Sphere(0.5f, 9, 7);
    const auto cylinder = ProceduralMesh::Cylinder(0.5f, 1.0f, 20);
    const auto sphere = ProceduralMesh::Sphere(0.5f, 20, 14);

    auto wood = Lit(Srgb(0xffffff));
    wood->texture = ProceduralTexture::Noise(128, Srgb(0x7a5232), Srgb(0xa87a4c), 6.0f, 4, 5);
    wood->textureScale = Vec2(1.0f, 1.0f);
    auto stone = Lit(Srgb(0x8d8982), 0.03f, 0.2f);
    stone->texture = ProceduralTexture::Noise(128, Srgb(0x6e6a64), Srgb(0xb0aba2), 8.0f, 5, 9);
    stone->triplanar = true;
    stone->textureScale = Vec2(0.8f);
    auto metal = Lit(Srgb(0x5d6168), 0.6f, 0.65f);
    auto bark = Lit(Srgb(0xffffff), 0.02f, 0.2f);
    bark->texture = ProceduralTexture::Noise(64, Srgb(0x4a3424), Srgb(0x6e5038), 8.0f, 3, 11);
    auto leaves = Lit(Srgb(0xffffff), 0.04f, 0.3f);
    leaves->texture = ProceduralTexture::Noise(64, Srgb(0x2f5a22), Srgb(0x4f7d30), 6.0f, 4, 13);
    leaves->triplanar = true;
    leaves->textureScale = Vec2(0.7f);
    auto bulb = std::make_shared<Material>();
    bulb->shader = ShaderKind::UNLIT;
    bulb->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    bulb->emission = Vec3(4.0f, 2.6f, 1.2f);
    const auto ruby = Gem(0xd0213b, 0.25f);
    const auto emerald = Gem(0x1fae5c, 0.25f);
    const auto sapphire = Gem(0x2a5bd8, 0.3f);
    const auto amethyst = Gem(0x9a4fd0, 0.35f);
    const auto gold = Lit(Srgb(0xf2c04a), 0.9f, 0.75f);
    gold->emission = Vec3(Srgb(0xf2c04a)) * 0.05f;

    // Surface: a crate of finds by the shaft, rocks in the grass.
    Prop(scene, "Crate", box, wood, Vec3(-2.2f, 0.35f, 3.0f), Vec3(0, 20, 0), Vec3(1.1f, 0.7f, 0.8f));
    Prop(scene, "CrateGem", brilliant, ruby, Vec3(-2.3f, 0.95f, 3.0f), Vec3(0, 10, 0), Vec3(0.42f));
    Prop(scene, "CrateGem2", octa, sapphire, Vec3(-1.9f, 0.93f, 2.8f), Vec3(10, 30, 5), Vec3(0.38f));
    Prop(scene, "Rock", rock, stone, Vec3(3.2f, 0.1f, 2.5f), Vec3(12, 40, 8), Vec3(1.3f, 0.8f, 1.1f));
    Prop(scene, "Rock2", rock, stone, Vec3(-4.5f, 0.05f, 7.5f), Vec3(-8, 75, 14), Vec3(1.8f, 1.0f, 1.5f));
    Prop(scene, "Rock3", rock, stone, Vec3(4.6f, 0.0f, 9.0f), Vec3(5, 10, -6), Vec3(0.9f, 0.6f, 0.8f));
    const Vec3 trees[] = {{-7.5f, 0.0f, 12.0f}, {7.0f, 0.0f, 15.0f}, {-11.0f, 0.0f, 25.0f}, {10.5f, 0.0f, 5.0f},
                          {2.5f, 0.0f, 30.0f}, {-4.0f, 0.0f, 33.0f}, {13.0f, 0.0f, 27.0f}};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        const float k = 0.8f + 0.12f * static_cast<float>(i % 4);
        const Vec3 base(trees[i].x, Relief(trees[i].x, trees[i].z), trees[i].z);
        Prop(scene, "Trunk", cylinder, bark, base + Vec3(0.0f, 1.2f * k, 0.0f), Vec3(0.0f), Vec3(0.32f, 2.4f, 0.32f) * k);
        Prop(scene, "Crown", crown, leaves, base + Vec3(0.0f, 3.1f * k, 0.0f), Vec3(0.0f, 37.0f * static_cast<float>(i), 0.0f),
             Vec3(3.0f, 2.6f, 3.0f) * k);
        Prop(scene, "Crown", crown, leaves, base + Vec3(0.5f, 4.0f * k, -0.3f), Vec3(0.0f, 11.0f * static_cast<float>(i), 0.0f),
             Vec3(1.9f, 1.7f, 1.9f) * k);
    }
    Prop(scene, "Post", cylinder, wood, Vec3(1.9f, 0.7f, 3.4f), Vec3(0.0f), Vec3(0.16f, 1.6f, 0.16f));
    Prop(scene, "Sign", box, wood, Vec3(1.9f, 1.35f, 3.4f), Vec3(0, -15, 0), Vec3(0.9f, 0.45f, 0.06f));

    // Underground: crystals in the chamber walls, gems on the floor, the lamp.
    Prop(scene, "Crystals", crystal, amethyst, Vec3(-1.8f, -7.4f, 26.8f), Vec3(0, 30, 25), Vec3(1.3f));
    Prop(scene, "Crystals2", crystal, emerald, Vec3(2.7f, -6.9f, 25.0f), Vec3(10, 0, -40), Vec3(1.0f));
    Prop(scene, "Crystals3", crystal, sapphire, Vec3(0.9f, -4.2f, 27.3f), Vec3(160, 10, 0), Vec3(0.9f));
    Prop(scene, "Prism", prism, emerald, Vec3(-1.1f, -7.3f, 20.0f), Vec3(-20, 0, 30), Vec3(0.7f));
    Prop(scene, "Nugget", octa, gold, Vec3(1.1f, -7.5f, 22.3f), Vec3(20, 45, 10), Vec3(0.35f, 0.25f, 0.3f));
    Prop(scene, "FloorGem", brilliant, ruby, Vec3(0.2f, -7.55f, 24.2f), Vec3(-15, 0, 10), Vec3(0.4f));

    const Vec3 lampBase = FloorBelow(Vec3(0.85f, -6.3f, 19.2f)) - Vec3(0.0f, 0.05f, 0.0f);
    Prop(scene, "LampFoot", cylinder, metal, lampBase + Vec3(0, 0.1f, 0), Vec3(0.0f), Vec3(0.36f, 0.2f, 0.36f));
    Prop(scene, "LampPole", cylinder, metal, lampBase + Vec3(0, 0.5f, 0), Vec3(0.0f), Vec3(0.07f, 0.8f, 0.07f));
    GameObject& lamp = Prop(scene, "Lamp", sphere, bulb, lampBase + Vec3(0, 1.0f, 0), Vec3(0.0f), Vec3(0.28f));
    out.lamp = &lamp.AddComponent<PointLight>(Color(1.0f, 0.7f, 0.42f, 1.0f), 3.2f, 10.0f);
    out.lampObject = &lamp;
    out.lampFloor = FloorBelow(lampBase + Vec3(-0.8f, 1.0f, -0.6f));
    // A soft glow round the bulb: one still, long-lived glowing particle.
    GameObject& glow = scene.CreateObject("LampGlow", &lamp.transform());
    ParticleSettings glowSettings;
    glowSettings.playOnAwake = true;
    glowSettings.bursts = {{0.0f, 1}};
    glowSettings.startLifetime = Vec2(1e6f);
    glowSettings.startSpeed = Vec2(0.0f);
    glowSettings.startSize = Vec2(1.4f);
    glowSettings.startRotation = Vec2(0.0f);
    glowSettings.startColorA = glowSettings.startColorB = Color(1.0f, 0.62f, 0.3f, 0.55f);
    glowSettings.fadeIn = 0.0f;
    glowSettings.fadeOut = 0.0f;
    glowSettings.shapeRadius = 0.0f;
    glowSettings.blend = ParticleBlend::ADDITIVE;
    glowSettings.lit = false;
    glow.AddComponent<ParticleSystem>(glowSettings);

    // The meadow beyond the dug area, out to the horizon.
    auto meadow = std::make_shared<Material>();
    meadow->shader = ShaderKind::TERRAIN;
    const float far = 400.0f;
    const float overlap = 0.5f; // under the box's edge, so no crack shows
    struct Strip {
        Vec3 centre;
        Vec2 size;
    };
    const Strip strips[4] = {
        {{0.0f, 0.0f, GROUND_MIN.z + overlap - far * 0.5f}, {far * 2.0f, far}},
        {{0.0f, 0.0f, GROUND_MAX.z - overlap + far * 0.5f}, {far * 2.0f, far}},
        {{GROUND_MIN.x + overlap - far * 0.5f, 0.0f, (GROUND_MIN.z + GROUND_MAX.z) * 0.5f}, {far, GROUND_MAX.z - GROUND_MIN.z}},
        {{GROUND_MAX.x - overlap + far * 0.5f, 0.0f, (GROUND_MIN.z + GROUND_MAX.z) * 0.5f}, {far, GROUND_MAX.z - GROUND_MIN.z}},
    };
    for (const Strip& strip : strips) {
        Prop(scene, "Meadow", ProceduralMesh::Plane(strip.size, 8), meadow, strip.centre);
    }

    GameObject& glitter = scene.CreateObject("Glitter");
    glitter.transform().SetLocalPosition(Vec3(-1.8f, -7.0f, 26.6f));
    glitter.transform().SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
    ParticleSettings glitterSettings = particles::GoldGlitter();
    glitterSettings.playOnAwake = true;
    glitterSettings.rateOverTime = 14.0f;
    glitter.AddComponent<ParticleSystem>(glitterSettings);

    GameObject& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    out.camera = &cam.AddComponent<Camera>();
    if (view == DemoView::SURFACE) {
        cam.transform().SetLocalPosition(Vec3(-2.5f, 1.75f, -3.5f));
        cam.transform().LookAt(Vec3(0.2f, -0.3f, 6.0f));
    } else {
        cam.transform().SetLocalPosition(Vec3(-0.2f, -6.2f, 14.6f));
        cam.transform().LookAt(Vec3(0.4f, -7.0f, 25.0f));
    }
    return out;
}

} // namespace engine::demo
