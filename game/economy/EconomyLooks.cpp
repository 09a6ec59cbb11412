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

std::shared_ptr<engine::Material> Lit(std::uint32_t rgb,
                                      engine::Vec3 emission = engine::Vec3{0.0f}) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->emission = emission;
    return m;
}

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
    Part(lamp, "Plate", plate, iron, {0.0f, 0.015f, 0.0f});
    Part(lamp, "Arm", arm, brass, {0.0f, 0.13f, 0.0f});
    Part(lamp, "Cage", cage, iron, {0.0f, 0.25f, 0.0f});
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
    Part(look, "Band", band, paper, {0.0f, 0.08f, 0.0f});
    Part(look, "Fuse", fuse, paper, {0.0f, 0.19f, 0.0f});
    Part(look, "Spark", sparkMesh, spark, {0.0f, 0.24f, 0.0f});
}

void AddTableLook(engine::GameObject& table, std::uint32_t topColor) {
    static const auto legMesh = engine::ProceduralMesh::Box({0.1f, 0.9f, 0.1f});
    static const auto topMesh = engine::ProceduralMesh::Box({1.8f, 0.1f, 0.9f});
    static const auto signMesh = engine::ProceduralMesh::Box({1.2f, 0.5f, 0.06f});
    static const auto wood = Lit(0x6b4a2f);
    Part(table, "Top", topMesh, Lit(topColor), {0.0f, 0.95f, 0.0f});
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-0.35f, 0.35f}) {
            Part(table, "Leg", legMesh, wood, {x, 0.45f, z});
        }
    }
    Part(table, "Sign", signMesh, Lit(topColor, engine::Vec3(0.15f)), {0.0f, 1.45f, 0.42f});
}

} // namespace game
