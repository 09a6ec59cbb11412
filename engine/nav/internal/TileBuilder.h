#pragma once
// Builds one navigation tile with Recast: a plain function from triangles to Detour tile data,
// run on a worker.

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/internal/ChunkTriangles.h"

#include <span>
#include <string>

namespace engine::jobs {
class Job;
}

namespace engine::nav::internal {

struct TileBuildInput {
    const NavMeshSettings* m_settings = nullptr;
    Bounds m_tile; // the tile's own box (x, z: its column; y: the whole height)
    int m_tileX = 0;
    int m_tileZ = 0;
    // Chunks whose triangles may reach the tile or its border cells.
    std::span<const ChunkTriangles* const> m_chunks;
    const jobs::Job* m_job = nullptr; // polled for cancellation between stages; may be null
};

struct TileBuildOutput {
    unsigned char* m_data = nullptr; // Detour tile data (dtAlloc), null for an empty tile
    int m_size = 0;
    int m_polygons = 0;
    int m_triangles = 0; // ground triangles rasterised
    bool m_ok = true;    // false: Recast or Detour failed, see m_error
    bool m_cancelled = false;
    std::string m_error;
};

// Cells of border a tile voxelises around itself so that its edges match its neighbours'.
int TileBorderCells(const NavMeshSettings& settings);

// `out` must come in empty (its data is overwritten, not freed).
void BuildTile(const TileBuildInput& in, TileBuildOutput& out);

} // namespace engine::nav::internal
