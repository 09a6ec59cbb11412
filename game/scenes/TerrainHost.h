#pragma once
// The game scene's diggable ground: owns the terrain with its colliders (one child object
// per chunk, on the ground layer) and the navigation mesh the mole walks on, fed the same
// collision meshes (the physics first), reads the persisted chunks when created and hands the
// finished work over at the start of every frame, before any game code runs, so dig
// callbacks see the new ground. The game manager and the persister point at terrain().
//
// The navigation mesh is never saved: it is built from the loaded ground on the workers while
// the rest of the scene is made under the loading screen, and is whole when the scene wakes
// (what is left then is finished before the first frame, so every run starts from the same
// mesh); then it follows every dig.
//
// Its object must stay at the world origin, unrotated and unscaled: chunk meshes are in
// world coordinates.
#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/terrain/TerrainSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
class TerrainColliderSink;
} // namespace engine
namespace engine::jobs {
class JobPool;
}
namespace engine::nav {
class ColliderFanOut;
class NavMesh;
class NavMeshSink;
} // namespace engine::nav
namespace engine::terrain {
class RenderSink;
class SaveChunkStore;
class Terrain;
} // namespace engine::terrain

namespace game {

struct TerrainHostSettings {
    engine::terrain::TerrainSettings terrain{};
    engine::jobs::JobPool* pool = nullptr;         // required; outlives the host
    engine::KeyValueStore* save = nullptr;         // the save database; null: nothing persists
    engine::terrain::RenderSink* render = nullptr; // null: nothing is drawn (headless)
    int groundLayer = 0;                           // physics layer of the chunk colliders
    bool navigation = true;                        // build the navigation mesh too
    engine::nav::NavMeshSettings nav{};
};

class TerrainHost : public engine::Behaviour {
public:
    explicit TerrainHost(TerrainHostSettings settings);
    ~TerrainHost() override;

    // Makes the terrain and reads the persisted chunks; the builder calls it while the
    // scene loads so the other objects can be pointed at terrain(). Done at the latest when
    // the object wakes; later calls do nothing. False when the terrain cannot be made.
    bool Create();

    // Null until Create, or when the settings were refused (see error()).
    [[nodiscard]] engine::terrain::Terrain* terrain() { return _terrain.get(); }
    // Null until Create, without navigation, or when it could not be made. Shared: the mole's
    // crowd, made later in the scene and so ended after this host, keeps it until then.
    [[nodiscard]] const std::shared_ptr<engine::nav::NavMesh>& navMesh() { return _nav; }
    // The navigation mesh holds every tile of the ground handed over so far (true without one).
    [[nodiscard]] bool navReady() const;
    [[nodiscard]] const std::string& error() const { return _error; }
    // Damaged chunk records met while loading (those chunks read as untouched ground).
    [[nodiscard]] const std::vector<std::string>& loadProblems() const { return _loadProblems; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class FrameHook;

    TerrainHostSettings _settings;
    std::unique_ptr<engine::terrain::SaveChunkStore> _chunkStore;
    std::unique_ptr<engine::TerrainColliderSink> _colliders;
    std::shared_ptr<engine::nav::NavMesh> _nav;
    std::unique_ptr<engine::nav::NavMeshSink> _navSink;
    std::unique_ptr<engine::nav::ColliderFanOut> _fanOut;
    std::unique_ptr<engine::terrain::Terrain> _terrain;
    std::unique_ptr<FrameHook> _hook;
    std::string _error;
    std::vector<std::string> _loadProblems;
};

} // namespace game
