#pragma once
// Builds the caves of the game scene: the chambers hollowed in the layout's reserved cave
// boxes, a chest in each (with its zone, opening and rewards) and a marker at each cave's
// heart (over the middle of its floor), the end chest at the bottom of the mine with its "end"
// marker, the cave chest manager, the cave detector on the player with its display on the HUD, and
// the reward popup on the HUD canvas.
//
//   CaveParts caves = BuildCaves(scene, data.caves, {.canvas = hudRoot, .player = body, ...});
//
// Call it after the player and the HUD exist; any link may be null and its part is skipped.
#include "engine/core/Math.h"
#include "game/caves/CaveChambers.h"
#include "game/caves/CaveData.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {

class CaveChestManager;
class CaveDetector;
class ChestEnd;
class ChestNormal;
class PopupReward;
class RadarScript;
class UIManager;

struct NamedCaveBox {
    std::string name;
    CaveBox box;
};

struct CaveWorld {
    engine::Transform* canvas = nullptr; // the HUD's full-screen element
    engine::Transform* player = nullptr; // the player's body: the detector rides on it
    UIManager* ui = nullptr;             // gets the reward popup
    RadarScript* radar = nullptr;        // shown while the detector shows
    std::vector<NamedCaveBox> caves;     // the layout's reserved cave boxes
    CaveBox endChest{};                  // the layout's end chest box
    bool hasEndChest = false;
};

struct CaveParts {
    CaveChestManager* manager = nullptr;
    CaveChambers* chambers = nullptr;
    CaveDetector* detector = nullptr;
    PopupReward* popup = nullptr;
    std::vector<ChestNormal*> chests; // in the manager's order
    ChestEnd* endChest = nullptr;
    std::string error; // a cave whose box the layout lacks; the rest is still built
};

CaveParts BuildCaves(engine::Scene& scene, const CaveData& data, const CaveWorld& world);

// Where a cave's chest stands: on the box's floor at its offset.
[[nodiscard]] engine::Vec3 ChestPosition(const CaveBox& box, const engine::Vec2& offset);
// Where its marker is: over the middle of the floor, a body's height up.
[[nodiscard]] engine::Vec3 MarkerPosition(const CaveBox& box);

} // namespace game
