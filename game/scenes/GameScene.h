#pragma once
// The game scene: builds its objects in the order the game needs and wires them.
//
// Order: the cached player values (DataController) come first, since every later object
// may read them when it wakes; then the ground, the game manager with its designer points
// (initial dig position, first-dig marker), the player manager with the respawn point, the
// persister and the data initiator; then the subsystems' own builders. The scene is built
// over several frames (one step each) while the start-up object's loading screen is up.
#include "engine/core/SceneManager.h"
#include "game/scenes/GameSceneData.h"

namespace engine {
class GameObject;
class KeyValueStore;
class Transform;
} // namespace engine
namespace engine::jobs {
class JobPool;
}
namespace engine::terrain {
class RenderSink;
}

namespace game {

class DataController;
class DataInitiator;
class DataPersister;
class GameManager;
class PlayerManager;
class TerrainHost;

// What the session lends the scene; everything must outlive it.
struct GameSceneServices {
    engine::jobs::JobPool* jobs = nullptr;                // required for the ground
    engine::KeyValueStore* save = nullptr;                // null: the ground does not persist
    engine::terrain::RenderSink* terrainRender = nullptr; // null: the ground is not drawn
};

// What the builder made, filled in step by step (the holder must outlive the load).
struct GameSceneObjects {
    DataController* dataController = nullptr;
    TerrainHost* terrain = nullptr;
    GameManager* gameManager = nullptr;
    PlayerManager* playerManager = nullptr;
    DataPersister* persister = nullptr;
    DataInitiator* initiator = nullptr;
    engine::GameObject* firstDigMarker = nullptr;
    engine::Transform* initDigPos = nullptr;
    engine::Transform* respawnPoint = nullptr;
};

[[nodiscard]] engine::SceneDefinition GameScene(const GameSceneData& data,
                                                const GameSceneServices& services,
                                                GameSceneObjects* made = nullptr);

} // namespace game
