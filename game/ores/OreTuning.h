#pragma once
// The designer values of the ore runtime, read from data/tuning/ores.json:
//   {"ore": {"launchForce": 2.0, "mass": 0.5, "radius": 0.18, "senseRadius": 0.3,
//            "size": 0.4, "itemLayer": "Ore", "pickupLayer": "Collectable",
//            "groundLayers": ["Ground"]},
//    "look": {"meshVariants": 3, "glow": 0.18, "glintDepth": 0.8, "glintSeconds": 2.4},
//    "bag": {"capacity": 10},
//    "pools": {"ores": 48, "lamps": 4, "bombs": 4, "coinBags": 8}}
// Every field is required and unknown fields are refused; keys starting with "_" are notes.
// Layer names are looked up in the layer table given to the reader.
#include "game/ores/OreLoadResult.h"
#include "game/ores/OreLooks.h"
#include "game/ores/OreObjectSettings.h"

#include <filesystem>
#include <string_view>

namespace engine {
class PhysicsLayers;
}

namespace game {

struct OrePoolCounts {
    int m_ores = 48; // a top chunk holds 22 ores; a few chunks open at once
    int m_lamps = 4;
    int m_bombs = 4;
    int m_coinBags = 8;
};

struct OreTuning {
    OreObjectSettings m_ore;
    OreLookSettings m_look;
    int m_meshVariants = 3; // meshes made per ore type
    int m_bagCapacity = 10; // ores, before any bag upgrade
    OrePoolCounts m_pools;

    static OreLoadResult<OreTuning> Parse(std::string_view text, std::string_view source,
                                          const engine::PhysicsLayers& layers);
    static OreLoadResult<OreTuning> Load(const std::filesystem::path& path,
                                         const engine::PhysicsLayers& layers);
};

} // namespace game
