#pragma once
// The game scene's moles and boss room, inside a scene step:
//
//   MoleWorld moles = BuildMoleWorld(scene, data.moles, {.nav = ..., .terrain = ..., ...});
//
// Makes the moles' crowd on the ground's navigation mesh, then each mole of the data where it
// lies buried (each wakes when a tunnel or a cave opens floor next to it), then the boss room
// in its reserved space (inactive: no light, no chamber until first entered) and its entrance
// volume.
#include "engine/core/Math.h"
#include "game/mole/MoleTuning.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine
namespace engine::nav {
class NavMesh;
}
namespace engine::terrain {
class Terrain;
}

namespace game {

class BossRoom;
class BossTrigger;
class MoleCrowd;
class MoleScript;

struct MoleWorldInputs {
    std::shared_ptr<engine::nav::NavMesh> nav;   // null: the moles stay buried
    engine::terrain::Terrain* terrain = nullptr; // null: the boss room's chamber is not cut
    engine::Vec3 bossRoomCentre{0.0f};           // metres: the layout's reserved space
    engine::Vec3 bossRoomSize{12.0f, 8.0f, 12.0f};
};

struct MoleWorld {
    MoleCrowd* crowd = nullptr;
    std::vector<MoleScript*> moles; // in the data's order
    engine::GameObject* bossRoom = nullptr;
    BossRoom* chamber = nullptr;
    BossTrigger* entrance = nullptr;
};

[[nodiscard]] MoleWorld BuildMoleWorld(engine::Scene& scene, const MoleTuning& tuning,
                                       const MoleWorldInputs& inputs);

// One mole with its look, walk, detection and touch volumes, buried at `at`.
MoleScript& CreateMole(engine::Scene& scene, const MoleSettings& settings, MoleCrowd& crowd,
                       const engine::Vec3& at, unsigned seed, const char* name = "Mole");

} // namespace game
