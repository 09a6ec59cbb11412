#pragma once
// Counters of the navigation mesh's background work, for benchmarks, tests and debug read-outs.
// Costs are CPU time of the thread that paid them.

#include <cstddef>
#include <cstdint>

namespace engine::nav {

struct NavMeshStats {
    std::uint64_t m_chunkUpdates = 0;        // chunk meshes handed in (new, changed or removed)
    std::uint64_t m_bytesCopied = 0;         // of the chunk meshes handed in
    std::uint64_t m_tilesScheduled = 0;      // tile rebuilds sent to the workers
    std::uint64_t m_trianglesRasterised = 0; // by the rebuilds that were swapped in
    // Rebuilt tiles put into the mesh (an empty one removes its tile).
    std::uint64_t m_tilesSwapped = 0;
    // Rebuilds dropped because a newer one of the same tile was sent.
    std::uint64_t m_tilesSuperseded = 0;
    // Rebuilds Recast or Detour refused: a failed build keeps the tile's old mesh, a tile
    // Detour would not take is left empty.
    std::uint64_t m_tilesFailed = 0;
    double m_diffSeconds = 0.0;      // worker time finding what changed in chunk meshes
    double m_buildSeconds = 0.0;     // worker time rebuilding tiles
    double m_mainSeconds = 0.0;      // main-thread time in ProcessFinished and the hand-over
    std::size_t m_tilesWithMesh = 0; // tiles currently in the mesh
    std::size_t m_polygons = 0;      // polygons currently in the mesh
};

} // namespace engine::nav
