#include "game/finds/FindsLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "game/digging/ToolMeshes.h"
#include "game/finds/CoinBagCollectable.h"
#include "game/finds/ShovelCollectable.h"

#include <vector>

namespace game {

namespace {

using engine::ProceduralMesh;
using engine::Vec3;

std::shared_ptr<engine::Material> Lit(std::uint32_t rgb, float specular = 0.05f, float gloss = 0.3f,
                                      const Vec3& emission = Vec3(0.0f)) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->specular = specular;
    m->glossiness = gloss;
    m->emission = emission;
    return m;
}

engine::GameObject& Piece(engine::Transform& parent, const char* name,
                          std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, const Vec3& at,
                          const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
    engine::GameObject& part = parent.gameObject().scene().CreateObject(name, &parent);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalEulerAngles(euler);
    part.transform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// Finds lie buried in the rock, seen only once a tunnel reaches them: drawn only this close
// to the camera, so the ones under the mine cost no draws from the surface. Farther than the
// lamp's reach and the deep dark's few metres of sight, so none pops in in view.
constexpr float FIND_DRAW_DISTANCE = 14.0f;

void DrawOnlyUpClose(engine::GameObject& find) {
    std::vector<engine::MeshRenderer*> renderers;
    find.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        r->drawDistance = FIND_DRAW_DISTANCE;
    }
}

struct BagLook {
    std::shared_ptr<engine::Mesh> sack = ProceduralMesh::Sphere(0.2f, 16, 12);
    std::shared_ptr<engine::Mesh> neck = ProceduralMesh::Cylinder(0.07f, 0.08f, 12);
    std::shared_ptr<engine::Mesh> cord = ProceduralMesh::Cylinder(0.085f, 0.025f, 12);
    std::shared_ptr<engine::Mesh> coin = ProceduralMesh::Cylinder(0.06f, 0.012f, 16);
    // Leather, a pale cord and polished gold (glossy, with a faint glow to find it by lamp).
    std::shared_ptr<engine::Material> leather = Lit(0x7a4a24, 0.08f, 0.25f);
    std::shared_ptr<engine::Material> string = Lit(0xd9c48f);
    std::shared_ptr<engine::Material> gold = Lit(0xf2c230, 0.9f, 0.85f, Vec3(0.25f, 0.18f, 0.02f));
};

struct ShovelLook {
    std::shared_ptr<engine::Mesh> blade = MakeSpadeBlade(0.26f, 0.32f, 0.012f);
    std::shared_ptr<engine::Mesh> haft = ProceduralMesh::Cylinder(0.018f, 0.34f, 8);
    std::shared_ptr<engine::Mesh> grip = ProceduralMesh::Box({0.12f, 0.03f, 0.03f});
    // A cold glow of its own instead of a light: thirty-odd lights in the ground would cost
    // every frame, a glowing blade nothing.
    std::shared_ptr<engine::Material> steel = Lit(0xc8d2dc, 0.8f, 0.8f, Vec3(0.2f, 0.4f, 0.6f));
    std::shared_ptr<engine::Material> wood = Lit(0x8a5a2b);
};

const BagLook& Bag() {
    static const BagLook look;
    return look;
}

const ShovelLook& Shovel() {
    static const ShovelLook look;
    return look;
}

} // namespace

engine::Prefab MakeCoinBagPrefab(const OreObjectSettings& settings) {
    return {
        "CoinBag", [settings](engine::GameObject& o) {
            const BagLook& look = Bag();
            engine::SphereCollider& sense = PhysicsCollectable::AddBody(o, settings);
            engine::Transform& t = o.transform();
            Piece(t, "Sack", look.sack, look.leather, Vec3(0.0f), Vec3(0.0f), {1.0f, 0.85f, 1.0f});
            Piece(t, "Neck", look.neck, look.leather, {0.0f, 0.2f, 0.0f});
            Piece(t, "Cord", look.cord, look.string, {0.0f, 0.19f, 0.0f});
            Piece(t, "Coin", look.coin, look.gold, {0.05f, 0.25f, 0.0f}, {70.0f, 0.0f, 20.0f});
            DrawOnlyUpClose(o);
            o.AddComponent<CoinBagCollectable>().UseSettings(settings, sense);
        }};
}

engine::Prefab MakeShovelFindPrefab(const OreObjectSettings& settings) {
    return {
        "ShovelFind", [settings](engine::GameObject& o) {
            const ShovelLook& look = Shovel();
            o.layer = settings.m_pickupLayer;
            o.AddComponent<engine::BoxCollider>(Vec3{0.3f, 0.3f, 0.7f}, Vec3{0.0f, 0.0f, 0.05f});
            // The blade first: the power-up asset swaps this renderer's mesh.
            o.AddComponent<engine::MeshRenderer>(look.blade, look.steel);
            engine::Transform& t = o.transform();
            Piece(t, "Haft", look.haft, look.wood, {0.0f, 0.0f, -0.17f}, {90.0f, 0.0f, 0.0f});
            Piece(t, "Grip", look.grip, look.wood, {0.0f, 0.0f, -0.34f});
            DrawOnlyUpClose(o);
            o.AddComponent<ShovelCollectable>();
        }};
}

CoilModel BuildCoilModel(engine::Transform& view) {
    static const auto handle = ProceduralMesh::Cylinder(0.012f, 0.22f, 8);
    static const auto ring = ProceduralMesh::Cylinder(0.055f, 0.01f, 20);
    static const auto bar = ProceduralMesh::Box({0.012f, 0.012f, 0.004f});
    static const auto dish = ProceduralMesh::Cylinder(0.024f, 0.006f, 14);
    static const auto mast = ProceduralMesh::Cylinder(0.004f, 0.05f, 6);
    static const auto grey = Lit(0x3b4046, 0.3f, 0.5f);
    static const auto copper = Lit(0xc8743a, 0.7f, 0.7f);
    static const auto lit = Lit(0x5cff7a, 0.0f, 0.3f, Vec3(0.4f, 1.6f, 0.5f));
    static const auto screen = Lit(0x10161a, 0.2f, 0.6f);
    static const auto dishLook = Lit(0xdfe6ec, 0.6f, 0.6f, Vec3(0.05f, 0.08f, 0.1f));

    CoilModel out;
    engine::Scene& scene = view.gameObject().scene();
    engine::GameObject& root = scene.CreateObject("RareCoil", &view);
    // Low on the left, between the HUD's second dig button and the joystick.
    root.transform().SetLocalPosition({-0.1f, -0.07f, 0.45f});
    root.transform().SetLocalEulerAngles({-10.0f, 12.0f, 0.0f});
    root.transform().SetLocalScale(engine::Vec3(0.5f));
    engine::Transform& t = root.transform();
    Piece(t, "Handle", handle, grey, {0.0f, -0.06f, 0.0f}, {20.0f, 0.0f, 0.0f});
    Piece(t, "Coil", ring, copper, {0.0f, 0.06f, 0.05f}, {70.0f, 0.0f, 0.0f});
    Piece(t, "Screen", ProceduralMesh::Box({0.07f, 0.035f, 0.01f}), screen, {0.0f, 0.0f, -0.005f});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& level =
            Piece(t, "Level", bar, lit, {-0.024f + 0.016f * static_cast<float>(i), 0.0f, -0.011f},
                  Vec3(0.0f), {1.0f, 0.6f + 0.4f * static_cast<float>(i), 1.0f});
        level.SetActive(false);
        out.levels.push_back(&level);
    }
    engine::GameObject& radar = scene.CreateObject("Radar", &t);
    radar.transform().SetLocalPosition({0.05f, 0.02f, -0.02f});
    Piece(radar.transform(), "Mast", mast, grey, Vec3(0.0f));
    Piece(radar.transform(), "Dish", dish, dishLook, {0.0f, 0.03f, 0.0f}, {60.0f, 0.0f, 0.0f});
    radar.SetActive(false);
    // Held in front of the eye like the tool: its sun shadow would fall nowhere the player
    // looks, and costs a draw per part.
    std::vector<engine::MeshRenderer*> parts;
    root.GetComponentsInChildren(parts, true);
    for (engine::MeshRenderer* part : parts) {
        part->castShadows = false;
    }
    out.radar = &radar;
    out.root = &root;
    return out;
}

} // namespace game
