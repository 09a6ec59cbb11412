/*
 * Builds the demo world in a fixed order: job pool, mesh sink, terrain, digs, then the objects.
 * The digs come before the props because FloorBelow reads the terrain's field to find where things
 * stand, and a tunnel must exist before a lamp can be set on its floor. Props share a handful of
 * unit-sized meshes and materials and differ by transform. The view decides which lamps are built
 * and where the camera starts; the placed lamp comes last, since it is found by a ray along the
 * camera's forward direction. DemoWorld owns the pool, the sink and the terrain, while the scene
 * holds the objects.
 */
#include "engine/render/demo/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/jobs/JobPool.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/PropKit.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/DigRequest.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace engine::demo {

namespace {

// The terrain's box; a flat meadow continues beyond it.
const Vec3 GROUND_MIN(-24.0f, -16.0f, -16.0f);
const Vec3 GROUND_MAX(24.0f, 8.0f, 48.0f);

// The first solid point below p.
Vec3 FloorBelow(const terrain::Terrain& t, Vec3 p) {
    // Walks down in steps of 1 cm for at most 20 m, so a point 2 m above flat ground takes about
    // 200 steps. The start must lie in air: a point already in the ground comes back unchanged,
    // and one started above the grass never reaches the tunnel beneath.
    for (int i = 0; i < 2000 && t.FieldValue(p) > 0.0f; ++i) {
        p.y -= 0.01f;
    }
    return p;
}

// Digs the ramp, the tunnel and the chamber with the requests a shovel would send, and waits
// until the terrain has meshed them.
void DigTunnels(terrain::Terrain& t) {
    auto dig = [&t](const Vec3& at, float radius) {
        terrain::DigRequest r;
        r.m_position = at;
        r.m_brush = terrain::Brush::SPHERE;
        r.m_action = terrain::DigAction::DIG;
        r.m_textureIndex = 4; // the texture the game's digs paint
        r.m_opacity = 100.0f;
        r.m_size = radius;
        (void)t.Dig(std::move(r));
    };
    auto line = [&dig](const Vec3& a, const Vec3& b, float radius) {
        // The added 1 keeps `steps` from being zero and the spacing under 0.45 m, far less than
        // the radius, so the spheres merge into a smooth tube. The ramp is 11.57 m long: 25 + 1 =
        // 26 steps, 27 digs, 0.445 m apart.
        const int steps = static_cast<int>(glm::length(b - a) / 0.45f) + 1;
        for (int i = 0; i <= steps; ++i) {
            dig(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)), radius);
        }
    };
    line(Vec3(0.0f, 0.6f, 4.0f), Vec3(0.0f, -6.0f, 13.5f), 1.75f);
    // Starts at the ramp's last point, so the two tubes join without a wall between them.
    line(Vec3(0.0f, -6.0f, 13.5f), Vec3(0.3f, -6.4f, 22.0f), 1.7f);
    // This sphere reaches back to z = 25.5 - 3.3 = 22.2, and the tunnel's last one forward to 22 +
    // 1.7 = 23.7, so the chamber is open to the tunnel. The two smaller spheres overlap it and
    // make its shape uneven.
    dig(Vec3(0.6f, -6.3f, 25.5f), 3.3f);
    dig(Vec3(-0.8f, -6.6f, 26.6f), 2.6f);
    dig(Vec3(2.0f, -5.9f, 24.6f), 2.2f);
    t.ProcessUntilIdle(60.0);
}

// The turn that takes the up axis onto `normal` (unit).
Quat UpAlong(const Vec3& normal) {
    // The cross product gives the axis to turn about and, both vectors being unit, its length is
    // the sine of the angle; normal.y is the cosine. For the normal (1, 0, 0) the axis is (0, 0,
    // -1) and the angle 90 degrees.
    const Vec3 axis = glm::cross(Vec3(0.0f, 1.0f, 0.0f), normal);
    const float sine = glm::length(axis);
    // Up and normal are parallel here, so the axis has no direction and dividing by `sine` would
    // blow up. The answer is no turn, or half a turn about x for a ceiling.
    if (sine < 1e-5f) {
        return normal.y > 0.0f ? Quat(1.0f, 0.0f, 0.0f, 0.0f)
                               : glm::angleAxis(glm::pi<float>(), Vec3(1.0f, 0.0f, 0.0f));
    }
    return glm::angleAxis(std::atan2(sine, normal.y), axis / sine);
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
    // The lit shader adds emission after shading, so a gem keeps a little of its own colour in the
    // dark.
    m->emission = Vec3(Srgb(hex)) * glow;
    return m;
}

// Creates a root object, so its local transform is also its place in the world until it is given a
// parent. Mesh and material are shared: changing a material afterwards changes every prop that
// uses it.
GameObject& Prop(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position,
                 const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

} // namespace

DemoWorld::DemoWorld() = default;
// Defined here, where the pool, sink and terrain are complete types, as their unique_ptr members
// need. Members die in reverse order of declaration, so the terrain goes before the sink and the
// pool it was created with.
DemoWorld::~DemoWorld() = default;

std::unique_ptr<DemoWorld> DemoWorld::Build(Scene& scene, DemoView view, std::string& error) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<DemoWorld> world(new DemoWorld());
    DemoWorld& out = *world;
    out._pool = std::make_unique<jobs::JobPool>(jobs::JobPoolSettings{.m_workerCount = 4});
    out._ground = std::make_unique<TerrainRenderer>();
    terrain::TerrainSettings ground;
    ground.m_worldMin = GROUND_MIN;
    ground.m_worldMax = GROUND_MAX;
    // Digs are kept one metre inside the box, from (-23, -15, -15) to (23, 7, 47).
    ground.m_digMin = GROUND_MIN + Vec3(1.0f);
    ground.m_digMax = GROUND_MAX - Vec3(1.0f);
    ground.m_reliefAmplitude = 0.15f; // low, so the terrain meets the flat meadow at its edges
    terrain::TerrainCreateResult created =
        terrain::Terrain::Create(ground, *out._pool, {out._ground.get(), nullptr}, nullptr);
    if (!created.m_terrain) {
        error = "demo terrain: " + created.m_error;
        return nullptr;
    }
    out._terrain = std::move(created.m_terrain);
    DigTunnels(*out._terrain);
    const terrain::Terrain& land = *out._terrain;

    // Shared look: the outdoor props' from the kit, the rest made here.
    const PropKit kit = PropKit::Make();
    const auto crystal = ProceduralMesh::Gem(GemCut::CLUSTER, 1.0f, 3);
    const auto brilliant = ProceduralMesh::Gem(GemCut::BRILLIANT, 1.0f);
    const auto octa = ProceduralMesh::Gem(GemCut::OCTAHEDRON, 1.0f);
    const auto prism = ProceduralMesh::Gem(GemCut::CRYSTAL, 1.0f);
    // Box, cylinder and sphere are one metre across, so a prop's scale is its size in metres. A
    // prop stands on the floor when its centre is raised by half its height.
    const auto box = ProceduralMesh::Box(Vec3(1.0f));
    const auto cylinder = ProceduralMesh::Cylinder(0.5f, 1.0f, 20);
    const auto sphere = ProceduralMesh::Sphere(0.5f, 20, 14);

    auto metal = Lit(Srgb(0x5d6168), 0.6f, 0.65f);
    auto bulb = std::make_shared<Material>();
    // With a black base colour, the unlit shader's output is the emission alone, whatever light
    // falls on the bulb.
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
    const Vec3 crate = FloorBelow(land, Vec3(2.3f, 2.0f, 7.8f));
    // Half of the 0.7 m height lifts the box so that its bottom lies on the floor.
    Prop(scene, "Crate", box, kit.wood, crate + Vec3(0, 0.35f, 0), Vec3(0, 28, 0),
         Vec3(1.1f, 0.7f, 0.8f));
    Prop(scene, "CrateGem", brilliant, ruby, crate + Vec3(-0.1f, 0.95f, 0.0f), Vec3(0, 10, 0),
         Vec3(0.42f));
    Prop(scene, "CrateGem2", octa, sapphire, crate + Vec3(0.3f, 0.93f, -0.2f), Vec3(10, 30, 5),
         Vec3(0.38f));
    AddRock(scene, kit, FloorBelow(land, Vec3(-2.7f, 2.0f, 5.8f)) - Vec3(0, 0.1f, 0),
            Vec3(1.3f, 0.8f, 1.1f), 40.0f);
    AddRock(scene, kit, Vec3(-4.5f, -0.25f, 9.5f), Vec3(1.8f, 1.0f, 1.5f), 75.0f);
    AddRock(scene, kit, Vec3(4.6f, -0.18f, 12.0f), Vec3(0.9f, 0.6f, 0.8f), 10.0f);
    // Only x and z of these are used; the height comes from FloorBelow, started 3 m up.
    const Vec3 trees[] = {{-7.5f, 0.0f, 12.0f}, {7.0f, 0.0f, 15.0f}, {-11.0f, 0.0f, 25.0f},
                          {10.5f, 0.0f, 5.0f},  {2.5f, 0.0f, 30.0f}, {-4.0f, 0.0f, 33.0f},
                          {13.0f, 0.0f, 27.0f}};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        // Sizes run 0.8, 0.92, 1.04, 1.16 and repeat, while the angle keeps growing: tree 5 gets
        // 0.92 and 185.
        const float k = 0.8f + 0.12f * static_cast<float>(i % 4);
        AddTree(scene, kit, FloorBelow(land, Vec3(trees[i].x, 3.0f, trees[i].z)), k,
                37.0f * static_cast<float>(i));
    }
    // Finds the digging threw up, lying in the grass by the mouth.
    Prop(scene, "LooseGold", octa, gold,
         FloorBelow(land, Vec3(0.9f, 2.0f, 1.9f)) + Vec3(0, 0.08f, 0), Vec3(25, 40, 10),
         Vec3(0.3f, 0.22f, 0.26f));
    // The ramp's first sphere reaches back to z = 4 - 1.75 = 2.25, so at z = 2 this still lies on
    // grass.
    Prop(scene, "LooseCrystal", prism, amethyst,
         FloorBelow(land, Vec3(-0.5f, 2.0f, 2.0f)) + Vec3(0, 0.1f, 0), Vec3(70, 20, 0),
         Vec3(0.45f));
    AddSignPost(scene, kit, FloorBelow(land, Vec3(-2.2f, 2.0f, 8.6f)), 15.0f);

    // Underground: crystals in the chamber walls, gems on the floor, the lamp.
    Prop(scene, "Crystals", crystal, amethyst, Vec3(-0.6f, -7.2f, 28.4f), Vec3(-35, 20, 10),
         Vec3(1.8f));
    Prop(scene, "Crystals2", crystal, emerald, Vec3(2.7f, -6.9f, 25.0f), Vec3(10, 0, -40),
         Vec3(1.0f));
    Prop(scene, "Crystals3", crystal, sapphire, Vec3(0.9f, -4.2f, 27.3f), Vec3(160, 10, 0),
         Vec3(0.9f));
    // Underground positions are fixed numbers that fit the digs above: this one is about 1.66 m
    // from the tunnel's axis, just within its 1.7 m radius. Moving the tunnel means moving them
    // too.
    Prop(scene, "Prism", prism, emerald, Vec3(-1.1f, -7.3f, 20.0f), Vec3(-20, 0, 30), Vec3(0.7f));
    Prop(scene, "Nugget", octa, gold, Vec3(1.1f, -7.5f, 22.3f), Vec3(20, 45, 10),
         Vec3(0.35f, 0.25f, 0.3f));
    Prop(scene, "FloorGem", brilliant, ruby, Vec3(0.2f, -7.55f, 24.2f), Vec3(-15, 0, 10),
         Vec3(0.4f));

    // A soft glow round the bulb: one still, long-lived glowing particle.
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
    // Either this block or the PLACED_LAMP one below fills lamp, lampObject and lampFloor, never
    // both.
    if (view != DemoView::PLACED_LAMP) {
        // The search starts inside the tunnel's air, since from above ground it would stop at the
        // grass. The foot is sunk 5 cm so that no gap shows on uneven floor.
        const Vec3 lampBase = FloorBelow(land, Vec3(0.85f, -6.3f, 19.2f)) - Vec3(0.0f, 0.05f, 0.0f);
        Prop(scene, "LampFoot", cylinder, metal, lampBase + Vec3(0, 0.1f, 0), Vec3(0.0f),
             Vec3(0.36f, 0.2f, 0.36f));
        Prop(scene, "LampPole", cylinder, metal, lampBase + Vec3(0, 0.5f, 0), Vec3(0.0f),
             Vec3(0.07f, 0.8f, 0.07f));
        GameObject& lamp =
            Prop(scene, "Lamp", sphere, bulb, lampBase + Vec3(0, 1.0f, 0), Vec3(0.0f), Vec3(0.28f));
        out.lamp = &lamp.AddComponent<PointLight>(Color(1.0f, 0.7f, 0.42f, 1.0f), 3.2f, 10.0f);
        out.lampObject = &lamp;
        // Starts one metre above the lamp's base and one metre to the side (0.8 and 0.6), clear of
        // the foot.
        out.lampFloor = FloorBelow(land, lampBase + Vec3(-0.8f, 1.0f, -0.6f));
        // A second lamp hung in the chamber beyond.
        GameObject& farLamp =
            Prop(scene, "FarLamp", sphere, bulb, Vec3(0.3f, -5.3f, 27.2f), Vec3(0.0f), Vec3(0.24f));
        farLamp.AddComponent<PointLight>(Color(1.0f, 0.72f, 0.45f, 1.0f), 2.2f, 8.0f);
        scene.CreateObject("LampGlow", &lamp.transform())
            .AddComponent<ParticleSystem>(glowSettings);
        scene.CreateObject("FarLampGlow", &farLamp.transform())
            .AddComponent<ParticleSystem>(glowSettings);
    }

    // The meadow beyond the dug area, out to the horizon.
    auto meadow = std::make_shared<Material>();
    meadow->shader = ShaderKind::TERRAIN;
    const float far = 400.0f;
    const float overlap = 1.0f; // under the box's edge, so no crack shows
    const float below = -0.25f; // lower than the terrain's relief: the two never fight
    struct Strip {
        Vec3 centre;
        Vec2 size;
    };
    // Two long strips close the z ends and two shorter ones the x sides. The first is centred at z
    // = -16 + 1 - 200 = -215 and 400 deep, so it ends at -15, one metre inside the box; in x it
    // runs from -400 to 400, past the corners.
    const Strip strips[4] = {
        {{0.0f, below, GROUND_MIN.z + overlap - far * 0.5f}, {far * 2.0f, far}},
        {{0.0f, below, GROUND_MAX.z - overlap + far * 0.5f}, {far * 2.0f, far}},
        {{GROUND_MIN.x + overlap - far * 0.5f, below, (GROUND_MIN.z + GROUND_MAX.z) * 0.5f},
         {far, GROUND_MAX.z - GROUND_MIN.z}},
        {{GROUND_MAX.x - overlap + far * 0.5f, below, (GROUND_MIN.z + GROUND_MAX.z) * 0.5f},
         {far, GROUND_MAX.z - GROUND_MIN.z}},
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
        cam.transform().SetLocalPosition(Vec3(0.6f, 2.3f, -1.2f));
        cam.transform().LookAt(Vec3(-0.2f, -1.4f, 9.0f));
    } else {
        // PLACED_LAMP starts from here too, and its ray depends on this eye position.
        cam.transform().SetLocalPosition(Vec3(-0.2f, -6.2f, 14.6f));
        cam.transform().LookAt(Vec3(0.4f, -7.0f, 25.0f));
    }
    if (view == DemoView::PLACED_LAMP) {
        // Placed as the player places one: looking at the tunnel floor a few steps ahead,
        // where the view's ray meets the ground, its foot on the surface and its up along the
        // surface's normal. Then the eye looks up along the tunnel.
        cam.transform().LookAt(Vec3(0.5f, -7.8f, 18.4f));
        const Vec3 eye = cam.transform().position();
        terrain::TerrainRayHit hit;
        // The point aimed at is about 4.2 m away, well within the 8 m allowed. `hit` is read only
        // after the march has succeeded.
        if (!land.RayMarch(eye, cam.transform().forward(), 8.0f, hit)) {
            error = "demo: the placed lamp found no wall to stand on";
            return nullptr;
        }
        GameObject& placed = scene.CreateObject("PlacedLamp");
        placed.transform().SetLocalPosition(hit.m_point);
        placed.transform().SetLocalRotation(UpAlong(hit.m_normal));
        // Foot and bulb are placed in the lamp's own space, where y runs along the surface normal,
        // so parenting must keep their local values. The foot is 0.16 high and centred at 0.08, so
        // its base touches the hit point.
        GameObject& foot = Prop(scene, "PlacedLampFoot", cylinder, metal, Vec3(0.0f, 0.08f, 0.0f),
                                Vec3(0.0f), Vec3(0.22f, 0.16f, 0.22f));
        foot.transform().SetParent(&placed.transform(), false);
        GameObject& bulbObject = Prop(scene, "PlacedLampBulb", sphere, bulb,
                                      Vec3(0.0f, 0.28f, 0.0f), Vec3(0.0f), Vec3(0.24f));
        bulbObject.transform().SetParent(&placed.transform(), false);
        out.lamp =
            &bulbObject.AddComponent<PointLight>(Color(1.0f, 0.7f, 0.42f, 1.0f), 3.4f, 11.0f);
        // The whole lamp, not just the bulb that carries the light, so moving it takes the foot
        // along.
        out.lampObject = &placed;
        scene.CreateObject("PlacedLampGlow", &bulbObject.transform())
            .AddComponent<ParticleSystem>(glowSettings);
        // The floor of the tunnel a little way out from the lamp's wall.
        out.lampFloor =
            FloorBelow(land, hit.m_point + hit.m_normal * 0.8f + Vec3(-0.6f, 0.0f, 0.0f));
        // Has to come after the ray march, which used the earlier view direction.
        cam.transform().LookAt(Vec3(0.3f, -6.7f, 25.0f));
    }
    return world;
}

} // namespace engine::demo
