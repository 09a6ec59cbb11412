/*
 * Dresses the boss room by hanging child objects under it, placed relative to the room's centre,
 * so the floor lies half the height below zero. Most positions are fractions of the room's size
 * and follow it when it changes, while thicknesses, gem sizes and the bands' places are fixed in
 * metres. One helper creates the objects, with a renderer or as bare nodes that carry children,
 * the mole model or a light. Each call adds a full new set, so it is meant to run once per room.
 */
#include "game/mole/BossRoomLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "game/mole/MoleLooks.h"
#include "game/mole/MoleTuning.h"

#include <array>
#include <memory>

namespace game {

namespace {

// Without a mesh the object gets no renderer and serves as a pivot or holder. The layer is copied
// from the parent, so a whole branch stays on the room's layer; position and angles are local to
// the parent.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, engine::Vec3 at,
                         engine::Vec3 euler = {}) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.layer = parent.layer;
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    if (mesh) {
        o.AddComponent<engine::MeshRenderer>(mesh, material);
    }
    return o;
}

} // namespace

void AddBossRoomLook(engine::GameObject& room, const engine::Vec3& size,
                     const BossRoomSettings& settings) {
    const float floorY = -0.5f * size.y;
    const float height = size.y;
    auto basalt = std::make_shared<engine::Material>();
    basalt->color = engine::Srgb(0x2a2530);
    basalt->specular = 0.15f;
    auto crystal = std::make_shared<engine::Material>();
    crystal->color = settings.m_crystalColor;
    crystal->emission = engine::Vec3(settings.m_crystalColor) * 2.2f;
    crystal->specular = 0.9f;
    crystal->glossiness = 0.95f;

    // Four pillars inside the corners hold the roof (they stop a little short of it, where
    // the rounded ceiling begins).
    const auto pillar = engine::ProceduralMesh::Cylinder(0.45f, height - 1.2f, 12);
    const auto band = engine::ProceduralMesh::Cylinder(0.5f, 0.18f, 12);
    const float px = 0.22f * size.x;
    const float pz = 0.22f * size.z;
    // The second component of these pairs is the room's z, not its height.
    const std::array<engine::Vec2, 4> corners{{{-px, -pz}, {px, -pz}, {-px, pz}, {px, pz}}};
    for (const engine::Vec2& c : corners) {
        engine::GameObject& p =
            Part(room, "Pillar", pillar, basalt, {c.x, floorY + 0.5f * (height - 1.2f), c.y});
        Part(p, "Band", band, crystal, {0.0f, -0.9f, 0.0f});
        Part(p, "Band", band, crystal, {0.0f, 0.9f, 0.0f});
    }
    // Crystal clusters round the boss and along the walls.
    const std::array<engine::Vec3, 6> clusters{{{-0.25f, 0.0f, -0.18f},
                                                {-0.25f, 0.0f, 0.18f},
                                                {-0.42f, 0.0f, -0.3f},
                                                {-0.42f, 0.0f, 0.3f},
                                                {0.05f, 0.0f, -0.38f},
                                                {0.05f, 0.0f, 0.38f}}};
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const engine::Vec3 at{clusters[i].x * size.x, floorY + 0.3f, clusters[i].z * size.z};
        engine::GameObject& cluster = Part(room, "Crystals", nullptr, nullptr, at);
        for (int k = 0; k < 3; ++k) {
            const auto gem = engine::ProceduralMesh::Gem(engine::GemCut::CRYSTAL,
                                                         0.5f + 0.25f * static_cast<float>(k),
                                                         static_cast<std::uint32_t>(i * 3 + k + 1));
            // The three gems stand in a row and grow along it: sizes 0.5, 0.75 and 1.0, leaning
            // -18, 0 and 18 degrees, so the outer two tilt opposite ways.
            Part(cluster, "Crystal", gem, crystal,
                 {0.25f * static_cast<float>(k - 1), 0.1f * static_cast<float>(k), 0.0f},
                 {0.0f, 40.0f * static_cast<float>(k), 18.0f * static_cast<float>(k - 1)});
        }
    }
    // The boss itself: a mole three times the size of the others, at the far (-x) end,
    // facing the entrance.
    engine::GameObject& boss = Part(room, "BossMole", nullptr, nullptr,
                                    {-0.3f * size.x, floorY, 0.0f}, {0.0f, 90.0f, 0.0f});
    AddMoleLook(boss, 3.0f);
    // The room's own light: one over the middle, one at each end.
    const std::array<engine::Vec3, 3> lights{{{0.0f, 0.25f * height, 0.0f},
                                              {-0.35f * size.x, 0.0f, 0.0f},
                                              {0.35f * size.x, 0.0f, 0.0f}}};
    for (const engine::Vec3& at : lights) {
        Part(room, "Light", nullptr, nullptr, at)
            .AddComponent<engine::PointLight>(settings.m_lightColor, settings.m_lightIntensity,
                                              settings.m_lightRange);
    }
}

} // namespace game
