#include "game/scenes/TerrainHost.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/ColliderFanOut.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSink.h"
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
    FrameHook(engine::terrain::Terrain& terrain, engine::nav::NavMesh* nav, bool fixedHandOver)
        : _terrain(terrain), _nav(nav), _fixedHandOver(fixedHandOver) {}
    void OnFrameStart() override {
        _terrain.ProcessFinished();
        // After the terrain's: the chunks it just handed over are part of this frame's swap.
        if (_nav != nullptr) {
            if (_fixedHandOver) {
                // Like the terrain's meshes: what was sent last frame is in this frame,
                // however busy the workers are, so a mole walks the same tiles in every run.
                _nav->WaitForJobs();
            }
            _nav->ProcessFinished();
        }
    }

private:
    engine::terrain::Terrain& _terrain;
    engine::nav::NavMesh* _nav;
    bool _fixedHandOver;
};

TerrainHost::TerrainHost(TerrainHostSettings settings) : _settings(std::move(settings)) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only forward-declares those.
TerrainHost::~TerrainHost() = default;

bool TerrainHost::Create() {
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
    engine::terrain::ColliderSink* colliders = _colliders.get();
    if (_settings.navigation) {
        auto nav = engine::nav::NavMesh::Create(
            _settings.nav, engine::nav::NavMeshLayout::FromTerrain(_settings.terrain),
            *_settings.pool);
        if (nav.m_mesh) {
            _nav = std::move(nav.m_mesh);
            _navSink = std::make_unique<engine::nav::NavMeshSink>(*_nav);
            _fanOut = std::make_unique<engine::nav::ColliderFanOut>(
                std::initializer_list<engine::terrain::ColliderSink*>{_colliders.get(),
                                                                      _navSink.get()});
            colliders = _fanOut.get();
            // Each tile is built once, from the whole loaded ground, not once per chunk.
            _nav->SetRebuildsHeld(true);
        } else {
            std::fprintf(stderr, "orevein: no navigation mesh (the mole stays still): %s\n",
                         nav.m_error.c_str());
        }
    }
    auto created = engine::terrain::Terrain::Create(
        _settings.terrain, *_settings.pool, {_settings.render, colliders}, _chunkStore.get());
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
    if (_nav) {
        // The tiles build on the workers while the rest of the scene is made.
        _nav->SetRebuildsHeld(false);
        _nav->ProcessFinished();
    }
    return true;
}

bool TerrainHost::navReady() const {
    return _nav == nullptr || _nav->IsReady();
}

void TerrainHost::Awake() {
    if (!Create()) {
        return;
    }
    // The tiles had the scene's making to build in; a mole must find its floor on the first
    // frame whatever the workers' speed.
    if (_nav && !_nav->IsReady() && !_nav->ProcessUntilReady(READY_TIMEOUT_SECONDS)) {
        std::fprintf(stderr,
                     "orevein: the navigation mesh was not ready after %.0f s; it keeps "
                     "building in play\n",
                     READY_TIMEOUT_SECONDS);
    }
    _hook = std::make_unique<FrameHook>(*_terrain, _nav.get(), _settings.terrain.m_fixedHandOver);
    engine::Runtime::Current().AddSystem(*_hook);
}

void TerrainHost::OnDestroy() {

    if (_hook) {
        engine::Runtime::Current().RemoveSystem(*_hook);
        _hook.reset();
    }
    // Pending callbacks belong to objects of this scene: they must never run.
    _terrain.reset();
    // Nothing feeds the navigation mesh any more; whoever shares it lets it go last.
    _fanOut.reset();
    _navSink.reset();
    _nav.reset();
    _colliders.reset();
}

} // namespace game
