/*
 * Assembles the lamp, the dynamite stick and the market stall from child objects that carry one
 * mesh each. Those meshes are attached through Part, which copies the parent's layer at creation,
 * so the root's layer has to be set before a look is added. Meshes and fixed materials sit in
 * function-local statics that are built on first use and shared afterwards. Materials that depend
 * on an argument are made anew on each call.
 */
#include "game/economy/EconomyLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>

namespace game {

namespace {

// Returns a new material on each call; sharing comes from callers that keep the pointer. The
// default emission of zero adds no glow.
std::shared_ptr<engine::Material> Lit(std::uint32_t rgb,
                                      engine::Vec3 emission = engine::Vec3{0.0f}) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->emission = emission;
    return m;
}

// The position is in the parent's space, so a piece follows its parent's turn. The returned object
// lets the caller add more to it, as the bulb does with its light.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const engine::Vec3& at) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.layer = parent.layer;
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

} // namespace

void AddLampLook(engine::GameObject& lamp, const engine::Color& color, float intensity,
                 float range) {
    // Meshes and the metal materials are shared by every lamp; made on the first call.
    static const auto plate = engine::ProceduralMesh::Cylinder(0.09f, 0.03f, 12);
    static const auto arm = engine::ProceduralMesh::Cylinder(0.025f, 0.22f, 8);
    static const auto bulb = engine::ProceduralMesh::Sphere(0.075f, 14, 10);
    static const auto cage = engine::ProceduralMesh::Cylinder(0.085f, 0.02f, 12);
    static const auto iron = Lit(0x3b3733);
    static const auto brass = Lit(0x9c7a3c);
    // Heights are centres, stacked up from y = 0: the plate fills 0 to 0.03 and the arm 0.02 to
    // 0.24, overlapping the plate by 0.01 so no gap shows.
    Part(lamp, "Plate", plate, iron, {0.0f, 0.015f, 0.0f});
    Part(lamp, "Arm", arm, brass, {0.0f, 0.13f, 0.0f});
    Part(lamp, "Cage", cage, iron, {0.0f, 0.25f, 0.0f});
    // The bulb's material is made per lamp because its glow follows `color`: a red of 1.0 and a
    // green of 0.5 emit 1.8 and 0.9.
    engine::GameObject& light =
        Part(lamp, "Bulb", bulb, Lit(0xfff0c8, engine::Vec3(color) * 1.8f), {0.0f, 0.3f, 0.0f});
    light.AddComponent<engine::PointLight>(color, intensity, range);
}

void AddDynamiteLook(engine::GameObject& stick) {
    static const auto body = engine::ProceduralMesh::Cylinder(0.045f, 0.3f, 10);
    static const auto band = engine::ProceduralMesh::Cylinder(0.048f, 0.04f, 10);
    static const auto fuse = engine::ProceduralMesh::Cylinder(0.008f, 0.09f, 4);
    static const auto sparkMesh = engine::ProceduralMesh::Sphere(0.015f, 6, 4);
    static const auto red = Lit(0xb3261e);
    static const auto paper = Lit(0xe8dcc0);
    static const auto spark = Lit(0xffc850, engine::Vec3(2.0f, 1.3f, 0.3f));
    // The cylinders stand along y; the look is turned so the stick lies along forward.
    engine::GameObject& look = stick.scene().CreateObject("Look", &stick.transform());
    look.layer = stick.layer;
    look.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Part(look, "Stick", body, red, {0.0f, 0.0f, 0.0f});
    // The band's radius of 0.048 exceeds the stick's 0.045, which keeps the paper from being
    // hidden inside.
    Part(look, "Band", band, paper, {0.0f, 0.08f, 0.0f});
    // The fuse spans 0.145 to 0.235 along the stick, starting just inside the stick's end at 0.15.
    Part(look, "Fuse", fuse, paper, {0.0f, 0.19f, 0.0f});
    Part(look, "Spark", sparkMesh, spark, {0.0f, 0.24f, 0.0f});
}

void AddTableLook(engine::GameObject& table, std::uint32_t topColor) {
    // A market stall: plank counter on legs with a front board, four poles holding a striped
    // awning, the sign hung under the awning's front edge. The front faces +z.
    static const auto legMesh = engine::ProceduralMesh::Box({0.1f, 0.9f, 0.1f});
    static const auto topMesh = engine::ProceduralMesh::Box({1.8f, 0.1f, 0.9f});
    static const auto boardMesh = engine::ProceduralMesh::Box({1.76f, 0.62f, 0.04f});
    static const auto poleMesh = engine::ProceduralMesh::Cylinder(0.045f, 2.5f, 8);
    static const auto stripeMesh = engine::ProceduralMesh::Box({0.44f, 0.05f, 1.5f});
    static const auto signMesh = engine::ProceduralMesh::Box({1.2f, 0.36f, 0.05f});
    static const auto wood = Lit(0x6b4a2f);
    static const auto darkWood = Lit(0x4a3220);
    static const auto canvas = Lit(0xf0e6cf);
    // One material per stall, shared by its front board and coloured stripes.
    const auto top = Lit(topColor);
    Part(table, "Top", topMesh, Lit(0x8a6240), {0.0f, 0.95f, 0.0f});
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-0.35f, 0.35f}) {
            Part(table, "Leg", legMesh, wood, {x, 0.45f, z});
        }
    }
    Part(table, "Board", boardMesh, top, {0.0f, 0.55f, 0.44f});
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-0.6f, 0.6f}) {
            Part(table, "Pole", poleMesh, darkWood, {x, 1.25f, z});
        }
    }
    // The awning leans forward a little, so its stripes show from the front.
    engine::GameObject& awning = table.scene().CreateObject("Awning", &table.transform());
    awning.layer = table.layer;
    // The stripes are placed in the awning's space, so this one height and tilt moves them
    // together.
    awning.transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    awning.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    // The step equals the stripe width of 0.44, so the five stripes meet edge to edge and cover x
    // from -1.1 to 1.1, just past the poles at 1.0. Stripes 0, 2 and 4 take the trade colour.
    for (int i = 0; i < 5; ++i) {
        Part(awning, "Stripe", stripeMesh, i % 2 == 0 ? top : canvas,
             {-0.88f + 0.44f * static_cast<float>(i), 0.0f, 0.0f});
    }
    Part(table, "Sign", signMesh, Lit(topColor, engine::Vec3(0.12f)), {0.0f, 2.15f, 0.66f});
}

} // namespace game
