#pragma once
// A tiled navigation mesh over the diggable ground, rebuilt tile by tile as the ground
// changes. The terrain's collision meshes come in through SetChunkTriangles (usually from a
// NavMeshSink chained next to the physics' sink); each change is compared with the chunk's
// previous triangles on a worker, the tiles whose voxels can see the changed part are marked
// dirty, rebuilt with Recast on workers, and swapped into the mesh on the main thread in the
// order the terrain handed the changes over. A newer rebuild of a tile cancels an older one
// still running.
//
// Nothing is saved: at start the mesh is built from every chunk the terrain hands over on its
// first meshing pass. Hold rebuilds back while that pass runs (SetRebuildsHeld) so that each
// tile is built once, then wait for IsReady().
//
// Threads: every member function is for the main thread. Queries see the tiles swapped in so
// far; polygon ids of a tile that was rebuilt since go stale and read as unknown.

#include "engine/nav/NavMeshLayout.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshStats.h"
#include "engine/nav/NavTypes.h"
#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/ChunkMesh.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>

namespace engine::jobs {
class JobPool;
}

namespace engine::nav {

class NavMesh;

struct NavMeshCreateResult {
    std::unique_ptr<NavMesh> m_mesh; // null when the settings or layout were refused
    std::string m_error;
};

class NavMesh {
public:
    // `pool` must outlive the mesh.
    [[nodiscard]] static NavMeshCreateResult
    Create(const NavMeshSettings& settings, const NavMeshLayout& layout, jobs::JobPool& pool);
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    // Cancels the rebuilds in flight and waits for running ones. Crowds on this mesh must be
    // destroyed first.
    ~NavMesh();

    // The chunk's collision triangles (world space, wound with the normal out of the ground)
    // replace its earlier ones. The data is copied. Chunk coordinates count tiles of the
    // layout from its origin (as NavMeshLayout::FromTerrain lays them), and the triangles
    // must lie in their chunk's box.
    void SetChunkTriangles(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh);
    void RemoveChunk(terrain::ChunkCoord chunk);

    // While held, changes are recorded and tiles marked dirty but nothing is rebuilt.
    void SetRebuildsHeld(bool held);

    // Once per frame, after Terrain::ProcessFinished(): takes finished work, swaps finished
    // tiles in, sends the dirty tiles to the workers.
    void ProcessFinished();
    // True when nothing is held, dirty, being rebuilt or waiting to be swapped.
    [[nodiscard]] bool IsReady() const;
    // Blocks, processing finished work, until IsReady() or the timeout passes (false at once
    // while rebuilds are held). For tests, tools and loading screens; never call it inside a
    // frame. Returns IsReady().
    bool ProcessUntilReady(double timeoutSeconds = 30.0);
    // Blocks until every job sent so far has finished running (they still wait for
    // ProcessFinished to be swapped in). For tests that step frames.
    void WaitForJobs();

    // The point of the mesh nearest `centre` inside the box centre +- halfExtents, on a polygon
    // whose area `mask` accepts. False (and `out` untouched) when there is none. Nearest is
    // Detour's measure: straight up or down onto a polygon below or above, else in 3D.
    [[nodiscard]] bool FindNearest(glm::vec3 centre, glm::vec3 halfExtents, NavAreaMask mask,
                                   NavPoint& out);
    // A path from the mesh point nearest `from` to the one nearest `to` (each searched within
    // `searchHalfExtents`): the polygon corridor into `corridor` and the corner points, start
    // and end included, into `points`. Either buffer may be empty. When the goal cannot be
    // reached the path ends at the reachable point nearest it (PARTIAL).
    NavPathResult FindPath(glm::vec3 from, glm::vec3 to, NavAreaMask mask,
                           std::span<NavPolyId> corridor, std::span<glm::vec3> points,
                           glm::vec3 searchHalfExtents = {1.0f, 2.0f, 1.0f});
    // Walks the mesh surface from `from` straight towards `to` (as seen from above) until an
    // edge of the mesh or of the accepted areas stops it. False only when `from` is not a
    // current polygon.
    [[nodiscard]] bool Raycast(const NavPoint& from, glm::vec3 to, NavAreaMask mask,
                               NavRaycastHit& hit);
    // A random point reachable from the mesh near `centre` and within `radius` of it
    // (horizontally; beyond it only if the mesh near `centre` already is), on accepted areas.
    // False when no mesh lies near `centre`.
    [[nodiscard]] bool RandomPointAround(glm::vec3 centre, float radius, NavAreaMask mask,
                                         NavPoint& out);
    void SeedRandom(std::uint32_t seed);

    // Tile column holding the point (may lie outside the layout).
    void TileAt(glm::vec3 point, int& tileX, int& tileZ) const;
    // How many rebuilds of the tile have been swapped in since creation (0 outside the layout).
    [[nodiscard]] int TileSwapCount(int tileX, int tileZ) const;
    [[nodiscard]] bool TileHasMesh(int tileX, int tileZ) const;

    [[nodiscard]] const NavMeshSettings& settings() const;
    [[nodiscard]] const NavMeshLayout& layout() const;
    [[nodiscard]] NavMeshStats stats() const;

    struct Impl;

private:
    friend class NavCrowd;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::nav
