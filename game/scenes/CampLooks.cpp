/*
 * Dresses the surface camp with procedural meshes hung as child objects under one Camp node.
 * AddCampLooks sets a group at each shop table, fills it with wares, switches their shadows off,
 * then places crates, barrels, a tent and a campfire at fixed offsets from the tables. The helpers
 * share Part for a drawn piece, NoShadows for a subtree and Block for a collider. The meshes made
 * here and nearly all the materials are function-local statics, built on first use and shared by
 * later calls, so altering one alters the pieces that already use it.
 */
#include "game/scenes/CampLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "game/economy/EconomyLooks.h"

#include <memory>

namespace game {

namespace {

constexpr float COUNTER_TOP = 1.0f; // metres: where wares stand on a table

// Makes a new material on each call, so a caller whose pieces should share one keeps the result in
// a static. The defaults give a dull surface; metals and gems pass higher values.
std::shared_ptr<engine::Material> Lit(std::uint32_t rgb, float specular = 0.05f,
                                      float glossiness = 0.3f) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->specular = specular;
    m->glossiness = glossiness;
    return m;
}

// Position and angles are relative to the parent, so a group is turned as a whole through its
// root. The new object is returned for callers that scale it, hang further parts on it or pass it
// to NoShadows.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const engine::Vec3& at,
                         const engine::Vec3& euler = engine::Vec3{0.0f}) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Small things on the counters and round the fire: their shadows would not show under the
// awnings, and each of their meshes would cost the shadow map a draw.
void NoShadows(engine::GameObject& root) {
    // Group nodes have no renderer of their own, hence the null test; the walk goes on to their
    // children either way. It reaches just the objects that exist at the time of the call, so it
    // has to run after the pieces are added.
    if (auto* r = root.GetComponent<engine::MeshRenderer>()) {
        r->castShadows = false;
    }
    for (engine::Transform* child : root.transform().children()) {
        NoShadows(child->gameObject());
    }
}

// A group standing at a table's place and turned with it, so wares sit on its counter.
engine::GameObject& AtTable(engine::GameObject& parent, const char* name, const engine::Vec3& table,
                            float yaw) {
    // Place and yaw are set in world space, while the wares are then placed locally: their y is
    // the height above the table's origin.
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetPosition(table);
    o.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    return o;
}

// Size is the full extent of the box, and the centre is relative to the object. The callers pass
// unscaled objects, so both are plain metres. Without a layer named Blocking the object falls back
// to layer 0 and still gets its collider.
void Block(engine::GameObject& o, const engine::Vec3& size, const engine::Vec3& center) {
    const int blocking = engine::LayerMask::NameToLayer("Blocking");
    o.layer = blocking >= 0 ? blocking : 0;
    o.AddComponent<engine::BoxCollider>(size, center).SetFixedInPlace(true);
}

// `at` is the middle of the underside, so the centre is lifted by half the size: a 0.7 crate at
// height 0 is centred at 0.35 and its top lies at 0.7.
void Crate(engine::GameObject& parent, const engine::Vec3& at, float size, float yaw) {
    // One unit box for every crate and band, scaled: all crates are two instanced draws.
    static const auto cube = engine::ProceduralMesh::Box(engine::Vec3(1.0f));
    static const auto wood = Lit(0x8b6a45);
    static const auto band = Lit(0x5a4330);
    engine::GameObject& crate = parent.scene().CreateObject("Crate", &parent.transform());
    crate.transform().SetLocalPosition(at + engine::Vec3{0.0f, 0.5f * size, 0.0f});
    crate.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    // The scale sits on the body child, not on the crate node, which would pass it on to the band
    // as well.
    Part(crate, "Body", cube, wood, engine::Vec3{0.0f})
        .transform()
        .SetLocalScale(engine::Vec3(size));
    engine::GameObject& strap = Part(crate, "Band", cube, band, engine::Vec3{0.0f});
    // A little wider than the body, so that their side faces do not coincide and flicker: on a 0.7
    // crate the band measures 0.72 and stands out 0.01 on each side.
    strap.transform().SetLocalScale({size + 0.02f, 0.08f, size + 0.02f});
    NoShadows(strap); // inside the crate's own shadow
    Block(crate, engine::Vec3(size), engine::Vec3{0.0f});
}

void Barrel(engine::GameObject& parent, const engine::Vec3& at) {
    static const auto body = engine::ProceduralMesh::Cylinder(0.32f, 0.9f, 14);
    static const auto hoop = engine::ProceduralMesh::Cylinder(0.335f, 0.06f, 14);
    static const auto wood = Lit(0x7a5533);
    static const auto iron = Lit(0x3d3a36, 0.3f, 0.5f);
    engine::GameObject& barrel =
        Part(parent, "Barrel", body, wood, at + engine::Vec3{0.0f, 0.45f, 0.0f});
    // Offsets count from the barrel's centre, which is 0.45 above its foot, so the hoops sit 0.15
    // and 0.75 above the ground.
    for (const float y : {-0.3f, 0.3f}) {
        NoShadows(Part(barrel, "Hoop", hoop, iron, {0.0f, y, 0.0f})); // within the body's
    }
    // These numbers repeat the body mesh, twice its 0.32 radius and its 0.9 height, and must
    // change together with it.
    Block(barrel, {0.64f, 0.9f, 0.64f}, engine::Vec3{0.0f});
}

// Ores heaped on the selling table: a tray of copper, gold and gems.
void SellWares(engine::GameObject& table) {
    static const auto tray = engine::ProceduralMesh::Box({1.1f, 0.06f, 0.55f});
    static const auto copper = Lit(0xc0703a, 0.5f, 0.6f);
    static const auto gold = Lit(0xf2c230, 0.7f, 0.75f);
    static const auto ruby = Lit(0xd0203a, 0.8f, 0.9f);
    static const auto emerald = Lit(0x25b060, 0.8f, 0.9f);
    Part(table, "Tray", tray, Lit(0x4a3220), {0.0f, COUNTER_TOP + 0.03f, 0.0f});
    // In `at` only x and z are chosen by hand; y stays zero because the height follows from the
    // size below. The material is a pointer to one of the statics above.
    struct Ware {
        engine::GemCut cut;
        const std::shared_ptr<engine::Material>* material;
        engine::Vec3 at;
        float size;
    };
    const Ware wares[] = {
        {engine::GemCut::CLUSTER, &copper, {-0.35f, 0.0f, -0.05f}, 0.28f},
        {engine::GemCut::CLUSTER, &copper, {-0.15f, 0.0f, 0.12f}, 0.22f},
        {engine::GemCut::OCTAHEDRON, &gold, {0.1f, 0.0f, -0.08f}, 0.2f},
        {engine::GemCut::OCTAHEDRON, &gold, {0.25f, 0.0f, 0.1f}, 0.16f},
        {engine::GemCut::BRILLIANT, &ruby, {0.42f, 0.0f, -0.1f}, 0.14f},
        {engine::GemCut::CRYSTAL, &emerald, {0.6f, 0.0f, 0.12f}, 0.24f},
    };
    // One unit gem of each cut, scaled and turned: the heap is one draw per kind of ore.
    static const std::shared_ptr<engine::Mesh> cuts[] = {
        engine::ProceduralMesh::Gem(engine::GemCut::CLUSTER, 1.0f, 3),
        engine::ProceduralMesh::Gem(engine::GemCut::OCTAHEDRON, 1.0f, 5),
        engine::ProceduralMesh::Gem(engine::GemCut::BRILLIANT, 1.0f, 7),
        engine::ProceduralMesh::Gem(engine::GemCut::CRYSTAL, 1.0f, 8)};
    float turn = 0.0f;
    for (const Ware& w : wares) {
        // The indices follow the order of `cuts`. A cut without a test of its own ends up with the
        // crystal mesh, so a new one needs both an array entry and a branch.
        const auto& mesh = w.cut == engine::GemCut::CLUSTER      ? cuts[0]
                           : w.cut == engine::GemCut::OCTAHEDRON ? cuts[1]
                           : w.cut == engine::GemCut::BRILLIANT  ? cuts[2]
                                                                 : cuts[3];
        // Counter, tray thickness, then half the gem: the first copper lump, 0.28 in size, is
        // centred at 1.0 + 0.06 + 0.14 = 1.2.
        engine::GameObject& ore =
            Part(table, "Ore", mesh, *w.material,
                 w.at + engine::Vec3{0.0f, COUNTER_TOP + 0.06f + 0.5f * w.size, 0.0f},
                 {0.0f, turn, 0.0f});
        // Gives the six ores the headings 0, 67, 134, 201, 268 and 335 degrees, so two pieces of
        // the same mesh do not look alike.
        turn += 67.0f;
        ore.transform().SetLocalScale(engine::Vec3(w.size));
        // Too small for a shadow to show under the awning.
        ore.GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

// Lamps and dynamite for sale at the tool shop.
void ToolWares(engine::GameObject& table) {
    for (const float x : {-0.55f, -0.2f}) {
        engine::GameObject& lamp = table.scene().CreateObject("LampForSale", &table.transform());
        lamp.transform().SetLocalPosition({x, COUNTER_TOP, 0.0f});
        // Unlit goods: the bulb glows, but a light for each would be wasted in daylight.
        AddLampLook(lamp, engine::Color{1.0f, 0.75f, 0.45f, 1.0f}, 0.0f, 0.01f);
        if (auto* light = lamp.GetComponentInChildren<engine::PointLight>()) {
            light->SetEnabled(false);
        }
    }
    // Lays the sticks in a loose fan: x runs 0.30, 0.41, 0.52 while the yaw runs 80, 86, 92
    // degrees.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& stick =
            table.scene().CreateObject("DynamiteForSale", &table.transform());
        stick.transform().SetLocalPosition({0.3f + 0.11f * static_cast<float>(i),
                                            COUNTER_TOP + 0.05f, 0.05f * static_cast<float>(i)});
        stick.transform().SetLocalEulerAngles({0.0f, 80.0f + 6.0f * static_cast<float>(i), 0.0f});
        AddDynamiteLook(stick);
    }
}

// A pick and two gears at the upgrade table: better tools are sold here.
void UpgradeWares(engine::GameObject& table) {
    static const auto handle = engine::ProceduralMesh::Cylinder(0.03f, 0.9f, 8);
    static const auto head = engine::ProceduralMesh::Box({0.62f, 0.07f, 0.07f});
    static const auto wheel = engine::ProceduralMesh::Cylinder(0.16f, 0.06f, 16);
    static const auto tooth = engine::ProceduralMesh::Box({0.07f, 0.06f, 0.42f});
    static const auto wood = Lit(0x9a7048);
    static const auto steel = Lit(0xa8b0b8, 0.6f, 0.7f);
    static const auto brass = Lit(0xc09040, 0.6f, 0.7f);
    // The pick lies on the counter: handle along x, head across its end.
    Part(table, "PickHandle", handle, wood, {-0.25f, COUNTER_TOP + 0.04f, 0.05f},
         {0.0f, 0.0f, 90.0f});
    // The 0.9 handle is centred at x -0.25 and so ends at -0.7, where the head is centred. The yaw
    // of 90 degrees turns the head's long side from x to z, across the handle.
    Part(table, "PickHead", head, steel, {-0.7f, COUNTER_TOP + 0.05f, 0.05f}, {0.0f, 90.0f, 0.0f});
    const engine::Vec3 gears[] = {{0.35f, 0.0f, -0.1f}, {0.62f, 0.0f, 0.12f}};
    for (const engine::Vec3& g : gears) {
        engine::GameObject& gear =
            Part(table, "Gear", wheel, brass, g + engine::Vec3{0.0f, COUNTER_TOP + 0.03f, 0.0f});
        // Each tooth is a bar right through the hub, so four bars make eight teeth and half a turn
        // is enough. A bar reaches 0.21 from the centre, 0.05 past the wheel's 0.16 radius.
        for (const float yaw : {0.0f, 45.0f, 90.0f, 135.0f}) {
            Part(gear, "Tooth", tooth, brass, engine::Vec3{0.0f}, {0.0f, yaw, 0.0f});
        }
    }
}

void Campfire(engine::GameObject& parent, const engine::Vec3& at) {
    static const auto log = engine::ProceduralMesh::Cylinder(0.07f, 0.8f, 8);
    static const auto stone = engine::ProceduralMesh::Sphere(0.13f, 8, 6);
    static const auto ember = engine::ProceduralMesh::Sphere(0.22f, 10, 6);
    static const auto bark = Lit(0x4a3322);
    static const auto grey = Lit(0x77736d);
    static const auto glow = [] {
        // Built by hand because Lit does not set a shader or emission: the embers are unlit, so
        // they look equally hot by day and night.
        auto m = std::make_shared<engine::Material>();
        m->shader = engine::ShaderKind::UNLIT;
        m->color = engine::Srgb(0xff7020);
        m->emission = {1.2f, 0.45f, 0.08f};
        return m;
    }();
    engine::GameObject& fire = parent.scene().CreateObject("Campfire", &parent.transform());
    // A world position, unlike the local ones Crate and Barrel take.
    fire.transform().SetPosition(at);
    // Nine stones at 40 degree steps close the circle. Their centres are lower than their radius,
    // so they look half sunk in the ground.
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(40.0f * static_cast<float>(i));
        Part(fire, "Stone", stone, grey, {0.5f * std::cos(a), 0.06f, 0.5f * std::sin(a)});
    }
    // The yaw is on a group node and the tilt on the log inside it, so each log gets the same lean
    // of 70 degrees from upright before it is turned. All three cross over the centre of the fire.
    for (const float yaw : {0.0f, 60.0f, 120.0f}) {
        engine::GameObject& logs = fire.scene().CreateObject("Logs", &fire.transform());
        logs.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        Part(logs, "Log", log, bark, {0.0f, 0.12f, 0.0f}, {70.0f, 0.0f, 0.0f});
    }
    Part(fire, "Embers", ember, glow, {0.0f, 0.08f, 0.0f});
    engine::ParticleSettings flames;
    flames.duration = 1.0f;
    flames.looping = true;
    flames.playOnAwake = true;
    flames.rateOverTime = 14.0f;
    flames.startLifetime = {0.5f, 0.9f};
    flames.startSpeed = {0.6f, 1.1f};
    flames.startSize = {0.18f, 0.32f};
    flames.sizeOverLifetime = {1.0f, 0.3f};
    flames.startColorA = engine::Srgb(0xffb040);
    flames.startColorB = engine::Srgb(0xff5a10);
    flames.endColor = engine::Color{0.6f, 0.2f, 0.05f, 1.0f};
    flames.shape = engine::ParticleShape::CONE;
    flames.shapeAngle = 12.0f;
    flames.shapeRadius = 0.18f;
    flames.blend = engine::ParticleBlend::ADDITIVE;
    flames.lit = false;
    // Room to spare: 14 particles a second living at most 0.9 seconds leave about 13 alive at
    // once.
    flames.maxParticles = 24;
    engine::GameObject& flame = fire.scene().CreateObject("Flames", &fire.transform());
    flame.transform().SetLocalPosition({0.0f, 0.15f, 0.0f});
    flame.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // the cone's +z points up
    flame.AddComponent<engine::ParticleSystem>(flames);
}

// A ridge tent of two canvas panels, its door facing +z.
void Tent(engine::GameObject& parent, const engine::Vec3& at, float yaw) {
    static const auto panel = engine::ProceduralMesh::Box({2.2f, 0.04f, 2.6f});
    static const auto pole = engine::ProceduralMesh::Cylinder(0.04f, 1.7f, 6);
    static const auto cloth = Lit(0xb89a64);
    static const auto wood = Lit(0x4a3220);
    engine::GameObject& tent = parent.scene().CreateObject("Tent", &parent.transform());
    tent.transform().SetPosition(at);
    tent.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        // The mirrored tilt makes each panel fall outwards from the ridge. Half its width is 1.1,
        // so the inner edge rises 1.1 * sin(58), about 0.93, above 0.8 to a ridge near 1.73, and
        // the outer edge dips about 0.13 into the ground.
        Part(tent, "Panel", panel, cloth, {0.55f * side, 0.8f, 0.0f}, {0.0f, 0.0f, -58.0f * side});
    }
    // The 1.7 poles stand on the ground and end just below that ridge, a little inside the canvas
    // ends at 1.3.
    for (const float z : {-1.25f, 1.25f}) {
        NoShadows(Part(tent, "Pole", pole, wood, {0.0f, 0.85f, z})); // under the canvas
    }
    // One solid box for the whole tent, so the player cannot walk in through the door.
    Block(tent, {2.0f, 1.6f, 2.6f}, {0.0f, 0.8f, 0.0f});
}

} // namespace

void AddCampLooks(engine::GameObject& parent, const LevelLayout& layout) {
    engine::GameObject& camp = parent.scene().CreateObject("Camp", &parent.transform());
    const float yaw = layout.tableYawDegrees;
    engine::GameObject& sellWares = AtTable(camp, "SellWares", layout.sellTable, yaw);
    SellWares(sellWares);
    engine::GameObject& toolWares = AtTable(camp, "ToolWares", layout.toolTable, yaw);
    ToolWares(toolWares);
    engine::GameObject& upgradeWares = AtTable(camp, "UpgradeWares", layout.upgradeTable, yaw);
    UpgradeWares(upgradeWares);
    // Runs after the three groups are filled, since pieces added later would keep their shadows.
    for (engine::GameObject* wares : {&sellWares, &toolWares, &upgradeWares}) {
        NoShadows(*wares);
    }

    // Stock beside the stalls, clear of the shop zones' fronts.
    engine::GameObject& stock = AtTable(camp, "Stock", engine::Vec3{0.0f}, 0.0f);
    // The stock group lies at the world origin without a turn, so local places under it are world
    // places. The offsets below therefore run along the world axes and do not follow the tables'
    // yaw.
    const engine::Vec3 sell = layout.sellTable;
    const engine::Vec3 tool = layout.toolTable;
    const engine::Vec3 upgrade = layout.upgradeTable;
    Crate(stock, sell + engine::Vec3{-1.8f, 0.0f, -0.4f}, 0.7f, 12.0f);
    // Stands on the crate before it: the height 0.7 is that crate's size and must change with it.
    Crate(stock, sell + engine::Vec3{-1.75f, 0.7f, -0.4f}, 0.5f, -20.0f);
    Barrel(stock, sell + engine::Vec3{-1.6f, 0.0f, 0.7f});
    Crate(stock, upgrade + engine::Vec3{1.8f, 0.0f, -0.3f}, 0.75f, -8.0f);
    Barrel(stock, upgrade + engine::Vec3{1.7f, 0.0f, 0.75f});
    // Behind the tool stall, clear of the way from the start into the mine.
    Barrel(stock, tool + engine::Vec3{-0.6f, 0.0f, -1.4f});
    Crate(stock, tool + engine::Vec3{1.7f, 0.0f, -0.3f}, 0.6f, 25.0f);

    // Behind the selling stall, out of the first view, which looks between the stalls.
    Tent(camp, sell + engine::Vec3{-3.5f, 0.0f, -4.0f}, 20.0f);
    Campfire(camp, tool + engine::Vec3{3.5f, 0.0f, -2.5f});
    // Looked up by the name Campfire gives its root; if the two names differ, the shadows silently
    // stay on.
    if (engine::Transform* fire = camp.transform().Find("Campfire")) {
        NoShadows(fire->gameObject());
    }
}

} // namespace game
