/*
 * Builds the terrain, reads back its saved chunks and blocks until meshing is idle or the timeout
 * passes, then has a frame-start system hand over finished work. Create may run ahead of Awake,
 * which calls it again and relies on its early return. The terrain receives plain pointers to the
 * chunk store and the collider sink, so both are made before it and released after it.
 */
#include "game/scenes/TerrainHost.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/terrain/SaveChunkStore.h"
#include "engine/terrain/Terrain.h"

#include <cstdio>

namespace game {

namespace {
constexpr double READY_TIMEOUT_SECONDS = 30.0;
}

class TerrainHost::FrameHook final : public engine::EngineSystem {
public:
    explicit FrameHook(engine::terrain::Terrain& terrain) : _terrain(terrain) {}
    void OnFrameStart() override { _terrain.ProcessFinished(); }

private:
    engine::terrain::Terrain& _terrain;
};

TerrainHost::TerrainHost(TerrainHostSettings settings) : _settings(std::move(settings)) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only forward-declares those.
TerrainHost::~TerrainHost() = default;

bool TerrainHost::Create() {
    // A recorded error also ends the call, so a refused creation is not tried again from Awake: it
    // returns false and no hook is registered.
    if (_terrain || !_error.empty()) {
        return _terrain != nullptr;
    }
    if (_settings.pool == nullptr) {
        _error = "the terrain has no job pool";
        std::fprintf(stderr, "orevein: %s\n", _error.c_str());
        return false;
    }
    if (_settings.save != nullptr) {
        _chunkStore = std::make_unique<engine::terrain::SaveChunkStore>(*_settings.save);
    }
    _colliders = std::make_unique<engine::TerrainColliderSink>(transform(), _settings.groundLayer);
    auto created =
        engine::terrain::Terrain::Create(_settings.terrain, *_settings.pool,
                                         {_settings.render, _colliders.get()}, _chunkStore.get());
    if (!created.m_terrain) {
        _error = created.m_error;
        std::fprintf(stderr, "orevein: the terrain cannot be made: %s\n", _error.c_str());
        return false;
    }
    _terrain = std::move(created.m_terrain);
    const engine::terrain::LoadReport report = _terrain->LoadPersisted();
    _loadProblems = report.m_problems;
    for (const std::string& problem : report.m_problems) {
        std::fprintf(stderr, "orevein: saved ground: %s\n", problem.c_str());
    }
    // A failed load does not fail Create: the terrain exists by now and true is still returned.
    if (!report.m_ok) {
        std::fprintf(stderr,
                     "orevein: the saved ground could not be read; the mine starts untouched\n");
    }
    // Mesh the whole ground now, under the loading screen: the player and the loose ores
    // must find colliders under them on the scene's first frame, not fall through while the
    // workers catch up.
    _terrain->ProcessFinished();
    if (!_terrain->ProcessUntilIdle(READY_TIMEOUT_SECONDS)) {
        std::fprintf(stderr,
                     "orevein: the ground was not ready after %.0f s; it keeps meshing in play\n",
                     READY_TIMEOUT_SECONDS);
    }
    return true;
}

void TerrainHost::Awake() {
    if (!Create()) {
        return;
    }
    _hook = std::make_unique<FrameHook>(*_terrain);
    engine::Runtime::Current().AddSystem(*_hook);
}

void TerrainHost::OnDestroy() {
    if (_hook) {
        // The hook holds a reference to the terrain, so it is unregistered and freed first; a
        // frame start after the terrain's reset would otherwise call into a destroyed object.
        engine::Runtime::Current().RemoveSystem(*_hook);
        _hook.reset();
    }
    // Pending callbacks belong to objects of this scene: they must never run.
    _terrain.reset();
    _colliders.reset();
}

} // namespace game
