#pragma once
// Builds the ore side of the game scene: the pooler (with the ore, lamp, dynamite and coin
// bag pools), the ore generator over the loaded map (with the ore meshes, materials, glint
// and, when there is diggable ground, the ground probe) and the bag.
//
//   auto data = OreGameData::Load(OreAssetPaths::UnderRoot(root));          // outlives the scene
//   auto tuning = OreTuning::Load(root / "data/tuning/ores.json", PhysicsLayers::Active());
//   OreSystem ores = BuildOreSystem(scene, tuning.value(), data.value(), terrain.get());
// The game manager reaches the generator and the pooler through their Instance on its first
// frame (restore of earlier chunks and lamps), the HUD the bag's capacity.
//
// The three objects are created in this order at the call; the scene builder decides where
// the call sits among its other objects.
#include "engine/core/Prefab.h"
#include "game/ores/OreGameData.h"
#include "game/ores/OreTuning.h"

namespace engine {
class Scene;
}
namespace engine::terrain {
class Terrain;
}

namespace game {

class Inventory;
class OreGenerator;
class OrePooler;

// Templates of the pools whose objects other features own. A template without a build
// function gets a default: lamps and dynamite a plain look of their own (so restored lamps
// show and light), coin bags and shovel pick-ups an empty pool until the rare finds exist.
struct OrePoolTemplates {
    engine::Prefab m_lamp;
    engine::Prefab m_bomb;
    engine::Prefab m_coinBag;
    engine::Prefab m_shovel;
};

struct OreSystem {
    OrePooler* m_pooler = nullptr;
    OreGenerator* m_generator = nullptr;
    Inventory* m_bag = nullptr;
};

// `data` must outlive the scene: the generator reads its map, the bag its ore assets, and
// the ore meshes are made into its map here. `terrain` may be null (no ground probe).
OreSystem BuildOreSystem(engine::Scene& scene, const OreTuning& tuning, OreGameData& data,
                         const engine::terrain::Terrain* terrain,
                         const OrePoolTemplates& templates = {});

// The default looks of the lamp and dynamite pools.
[[nodiscard]] engine::Prefab LampLookPrefab();
[[nodiscard]] engine::Prefab DynamiteLookPrefab();

} // namespace game
