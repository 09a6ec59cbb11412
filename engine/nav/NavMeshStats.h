#pragma once
// Counters of the navigation mesh's background work, for benchmarks, tests and debug read-outs.

#include <cstddef>
#include <cstdint>

namespace engine::nav {

struct NavMeshStats {
    std::uint64_t m_chunkUpdates = 0;   // chunk meshes handed in (new, changed or removed)
    std::uint64_t m_bytesCopied = 0;    // of the chunk meshes handed in
    std::uint64_t m_tilesScheduled = 0; // tile rebuilds sent to the workers
    std::uint64_t m_tilesSwapped =
        0; // rebuilt tiles put into the mesh (an empty one removes its tile)
    std::uint64_t m_tilesSuperseded =
        0; // rebuilds dropped because a newer one of the tile was sent
    std::uint64_t m_tilesFailed =
        0;                       // rebuilds Recast or Detour refused (the tile keeps its old mesh)
    double m_diffSeconds = 0.0;  // worker time finding what changed in chunk meshes
    double m_buildSeconds = 0.0; // worker time rebuilding tiles
    double m_mainSeconds = 0.0;  // main-thread time in ProcessFinished and the hand-over
    std::size_t m_tilesWithMesh = 0; // tiles currently in the mesh
    std::size_t m_polygons = 0;      // polygons currently in the mesh
};

} // namespace engine::nav
