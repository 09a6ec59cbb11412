/*
 * Creates the pooler, generator and bag objects in the scene and connects them to the tuning and
 * the loaded data. Pools are filled from the caller's templates or from the fallbacks made here.
 * One loop over the ore types then makes meshes and materials for the generator and the glint, and
 * another gives the bag its item assets. The returned OreSystem holds plain pointers to components
 * that live in the scene.
 */
#include "game/ores/OreSystemBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/ProceduralMesh.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OreGlint.h"
#include "game/ores/OreMeshes.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OrePrefabs.h"
#include "game/ores/TerrainGroundProbe.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> Lit(std::uint32_t rgb, const engine::Vec3& emission = {}) {
    auto m = std::make_shared<engine::Material>();
    m->color = engine::Srgb(rgb);
    m->emission = emission;
    return m;
}

// Adds a child that draws one mesh, placed relative to the parent, and returns it so that the
// caller can attach more, as the lamp does with its light.
engine::GameObject& Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const engine::Vec3& at) {
    engine::GameObject& part = parent.scene().CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

} // namespace

engine::Prefab LampLookPrefab() {
    // Shared by every lamp: made once, on the first call.
    static const auto post = engine::ProceduralMesh::Cylinder(0.04f, 0.3f, 8);
    static const auto bulb = engine::ProceduralMesh::Sphere(0.08f, 12, 8);
    static const auto metal = Lit(0x4a4a4a);
    static const auto glass = Lit(0xfff1c4, engine::Vec3(1.6f, 1.3f, 0.8f));
    // The function captures nothing: it reaches the static meshes and materials directly, and they
    // last until the program ends. Changing one of these materials would change every lamp.
    return {"Lamp", [](engine::GameObject& o) {
                Part(o, "Post", post, metal, {0.0f, 0.15f, 0.0f});
                engine::GameObject& light = Part(o, "Bulb", bulb, glass, {0.0f, 0.36f, 0.0f});
                light.AddComponent<engine::PointLight>(engine::Srgb(0xffd9a0), 2.5f, 9.0f);
            }};
}

engine::Prefab DynamiteLookPrefab() {
    // Kept static for the same reason as the lamp's parts: all sticks draw the same two meshes and
    // materials.
    static const auto stick = engine::ProceduralMesh::Cylinder(0.05f, 0.32f, 10);
    static const auto fuse = engine::ProceduralMesh::Cylinder(0.008f, 0.08f, 4);
    static const auto red = Lit(0xb3261e);
    static const auto cord = Lit(0xd8c8a0);
    return {"Dynamite", [](engine::GameObject& o) {
                Part(o, "Stick", stick, red, {0.0f, 0.0f, 0.0f});
                Part(o, "Fuse", fuse, cord, {0.0f, 0.2f, 0.0f});
            }};
}

OreSystem BuildOreSystem(engine::Scene& scene, const OreTuning& tuning, OreGameData& data,
                         const engine::terrain::Terrain* terrain,
                         const OrePoolTemplates& templates) {
    OreSystem out;

    engine::GameObject& poolerObject = scene.CreateObject("OrePooler");
    OrePooler& pooler = poolerObject.AddComponent<OrePooler>();
    const OrePoolCounts& counts = tuning.m_pools;
    // OrePooler::Awake registers the addresses of its pool members. Assigning a new Pool replaces
    // the contents and not the member, so those pointers stay valid.
    pooler.m_ores = Pool(MakeOrePrefab(tuning.m_ore), counts.m_ores);
    // An empty `build` marks a template the caller did not supply.
    pooler.m_lamps = templates.m_lamp.build ? Pool(templates.m_lamp, counts.m_lamps)
                                            : Pool(LampLookPrefab(), counts.m_lamps);
    pooler.m_bombs = templates.m_bomb.build ? Pool(templates.m_bomb, counts.m_bombs)
                                            : Pool(DynamiteLookPrefab(), counts.m_bombs);
    // Without a template the count is forced to 0, whatever the tuning says, because the
    // placeholder has nothing to build.
    pooler.m_coinBags = templates.m_coinBag.build ? Pool(templates.m_coinBag, counts.m_coinBags)
                                                  : Pool(engine::Prefab{"CoinBag", {}}, 0);
    // The count is 0 even with a template, since the rare-find spawner prepares this pool itself.
    pooler.m_shovels =
        Pool(templates.m_shovel.build ? templates.m_shovel : engine::Prefab{"ShovelPickup", {}}, 0);
    out.m_pooler = &pooler;

    engine::GameObject& generatorObject = scene.CreateObject("OreGenerator");
    OreGenerator& generator = generatorObject.AddComponent<OreGenerator>();
    generator.m_chunkSize = data.m_settings.m_chunkSize;
    generator.m_mapSize = data.m_settings.m_mapSize;
    // The generator keeps a pointer into `data`, not a copy, so the meshes stored in the map below
    // are visible to it as well.
    generator.m_mapSO = &data.m_map;
    OreGlint& glint = generatorObject.AddComponent<OreGlint>();
    glint.m_settings = tuning.m_look;
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        // The cast relies on the OreType values running from 0 to ORE_TYPE_COUNT - 1 without gaps.
        const auto type = static_cast<OreType>(t);
        data.m_map.m_oreMeshDict[type] =
            OreMeshes::MakeVariants(type, tuning.m_ore.m_size, tuning.m_meshVariants);
        auto material = OreLooks::MakeMaterial(type, tuning.m_look);
        generator.m_oreMaterials[type] = material;
        // The move comes last because it empties the local variable that the generator's entry was
        // copied from.
        glint.m_materials[static_cast<std::size_t>(t)] = std::move(material);
    }
    if (terrain != nullptr) {
        generatorObject.AddComponent<TerrainGroundProbe>(*terrain);
    }
    out.m_generator = &generator;

    engine::GameObject& bagObject = scene.CreateObject("Inventory");
    Inventory& bag = bagObject.AddComponent<Inventory>();
    for (int t = 0; t < ORE_TYPE_COUNT; ++t) {
        const auto type = static_cast<OreType>(t);
        // Stores addresses of assets owned by `data`, so replacing its items later would leave the
        // bag with dangling pointers.
        bag.m_typeToSODict[type] = &data.m_items.Get(type);
    }
    bag.m_maxAmount = tuning.m_bagCapacity;
    out.m_bag = &bag;
    return out;
}

} // namespace game
