#pragma once
// Builds the level's fixed content from the layout, inside a game scene step:
//
//   LevelParts level = BuildLevel(scene, data.layout, respawnPoint);
//
// Under one "Level" object: invisible world walls and a ceiling (Blocking layer) around the
// play area; the camp's dressing around the shop tables (CampLooks); the teleport volume under the
// world, which puts whoever falls in back at `respawnPoint`; the deadly pockets deep in the mine
// (Trigger layer, lethal to the Player layer), each with its glowing look; and empty named objects
// for the spaces kept for the caves, the boss room and the end chest, each with its ReservedSpace
// size.
#include "game/scenes/LevelLayout.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {

class DamageDealer;
class ReservedSpace;
class TeleportScript;

struct LevelParts {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> walls; // -x, +x, -z, +z, then the ceiling
    TeleportScript* teleport = nullptr;
    std::vector<DamageDealer*> deadlyVolumes; // in the layout's order
    std::vector<ReservedSpace*> caves;
    ReservedSpace* bossRoom = nullptr;
    ReservedSpace* endChest = nullptr;
};

[[nodiscard]] LevelParts BuildLevel(engine::Scene& scene, const LevelLayout& layout,
                                    engine::Transform& respawnPoint);

} // namespace game
