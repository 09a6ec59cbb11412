/*
 * Turns the triangles around one tile into Detour tile data by running the Recast stages in
 * sequence. Ground is voxelised with a border around the tile, filtered, shrunk by the agent's
 * radius, split into regions, traced into contours and meshed into polygons, and each stage reads
 * the result of the one before. Failures and cancellations are recorded in the output, which the
 * caller must inspect because nothing is returned. A tile without ground leaves the output's data
 * null and still counts as a success. Everything a build changes is local to the call or in its
 * output.
 */
#include "engine/nav/internal/TileBuilder.h"

#include "engine/jobs/Job.h"
#include "engine/nav/NavTypes.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::nav::internal {
namespace {

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Records the cancellation in the output, so that null data from an abandoned build can be told
// apart from an empty tile.
bool Cancelled(const TileBuildInput& in, TileBuildOutput& out) {
    if (in.m_job != nullptr && in.m_job->IsCancelled()) {
        out.m_cancelled = true;
        return true;
    }
    return false;
}

// Only records the failed stage; the caller still has to return itself.
bool Fail(TileBuildOutput& out, const char* stage) {
    out.m_ok = false;
    out.m_error = stage;
    return false;
}

} // namespace

// With a radius of 0.4 and cells of 0.3 the erosion needs 2 cells, so the border is 2 + 3 = 5.
int TileBorderCells(const NavMeshSettings& settings) {
    // The erosion by the agent's radius reads that many cells beyond the tile, and region
    // building a few more.
    return static_cast<int>(std::ceil(settings.m_agentRadius / settings.m_cellSize)) + 3;
}

void BuildTile(const TileBuildInput& in, TileBuildOutput& out) {
    const NavMeshSettings& s = *in.m_settings;
    // False switches off Recast's logging and timers; errors travel through the output instead.
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.m_cellSize;
    cfg.ch = s.m_cellHeight;
    cfg.walkableSlopeAngle = s.m_agentMaxSlope;
    // Each rounding leans towards the cautious side: height and radius go up, climb goes down.
    // With cells 0.2 high, a 1.7 agent needs 9 free cells (8.5 rounded up) and a 0.5 climb allows
    // 2 (2.5 rounded down).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.m_agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.m_agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.m_agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.m_edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.m_edgeMaxError;
    // The settings give region sizes as edge lengths while Recast wants areas in cells: 2 m at
    // 0.25 m per cell is 8 cells, so 64.
    const float regionMin = s.m_regionMinSize / cfg.cs;
    const float regionMerge = s.m_regionMergeSize / cfg.cs;
    cfg.minRegionArea = static_cast<int>(regionMin * regionMin);
    cfg.mergeRegionArea = static_cast<int>(regionMerge * regionMerge);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.borderSize = TileBorderCells(s);
    // Rounded rather than truncated, since a quotient such as 39.9999 must still give 40 cells.
    // With a border of 5 the grid is then 50 cells wide.
    cfg.tileSize = static_cast<int>(std::lround((in.m_tile.m_max.x - in.m_tile.m_min.x) / cfg.cs));
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.m_detailSampleDistance;
    cfg.detailSampleMaxError = s.m_detailMaxError;
    // The box must grow by exactly the border cells added to width and height, or cells and world
    // positions would no longer line up. Only x and z are padded, as the tile already spans the
    // full height.
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = in.m_tile.m_min.x - pad;
    cfg.bmin[1] = in.m_tile.m_min.y;
    cfg.bmin[2] = in.m_tile.m_min.z - pad;
    cfg.bmax[0] = in.m_tile.m_max.x + pad;
    cfg.bmax[1] = in.m_tile.m_max.y;
    cfg.bmax[2] = in.m_tile.m_max.z + pad;
    Bounds voxelised;
    voxelised.Add(glm::vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]));
    voxelised.Add(glm::vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]));

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        Fail(out, "heightfield");
        return;
    }
    // Only the triangles that reach the voxelised box are marked and rasterised: the
    // neighbouring columns' chunks come whole, and most of them lie beyond the border.
    std::vector<int> picked;
    std::vector<unsigned char> areas;
    bool anyTriangle = false;
    for (const ChunkTriangles* chunk : in.m_chunks) {
        if (chunk == nullptr || !chunk->m_bounds.OverlapsXZ(voxelised)) {
            continue;
        }
        picked.clear();
        const float* v = chunk->m_vertices.data();
        const int* idx = chunk->m_indices.data();
        for (int t = 0; t < chunk->TriangleCount(); ++t) {
            const float* a = v + idx[t * 3] * 3;
            const float* b = v + idx[t * 3 + 1] * 3;
            const float* c = v + idx[t * 3 + 2] * 3;
            // Compares bounding boxes in x and z, so a triangle that merely touches the edge is
            // kept. The kept indices still point into the chunk's whole vertex array, and no
            // vertices are copied.
            if (std::max({a[0], b[0], c[0]}) < cfg.bmin[0] ||
                std::min({a[0], b[0], c[0]}) > cfg.bmax[0] ||
                std::max({a[2], b[2], c[2]}) < cfg.bmin[2] ||
                std::min({a[2], b[2], c[2]}) > cfg.bmax[2]) {
                continue;
            }
            picked.insert(picked.end(), {idx[t * 3], idx[t * 3 + 1], idx[t * 3 + 2]});
        }
        const int count = static_cast<int>(picked.size() / 3);
        if (count == 0) {
            continue;
        }
        anyTriangle = true;
        out.m_triangles += count;
        // Resets the marks left by the previous chunk. Marking only upgrades triangles within the
        // slope limit; steeper ones keep the null area but are still rasterised, so they block the
        // agent.
        areas.assign(static_cast<std::size_t>(count), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, chunk->VertexCount(),
                                picked.data(), count, areas.data());
        if (!rcRasterizeTriangles(&ctx, v, chunk->VertexCount(), picked.data(), areas.data(), count,
                                  *solid, cfg.walkableClimb)) {
            Fail(out, "rasterisation");
            return;
        }
    }
    if (!anyTriangle || Cancelled(in, out)) {
        return; // no ground here: an empty tile
    }
    // This filter must come before the ledge filter, because it can make spans walkable again and
    // would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        Fail(out, "compact heightfield");
        return;
    }
    // The compact heightfield holds its own copy of the spans, so the larger one can be released
    // before the remaining stages allocate.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        Fail(out, "erosion");
        return;
    }
    if (Cancelled(in, out)) {
        return;
    }
    // Watershed regions give the fewest, roundest polygons; at 40-odd cells a side the tile
    // is small enough that its cost does not matter next to rasterising a column.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(out, "regions");
        return;
    }
    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Fail(out, "contours");
        return;
    }
    // Nothing walkable survived erosion and region building, for instance on steep ground only.
    // The tile is empty, not failed.
    if (contours->nconts == 0) {
        return;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        Fail(out, "polygon mesh");
        return;
    }
    // Samples heights from the compact heightfield, which therefore has to live until this stage
    // is done.
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        Fail(out, "detail mesh");
        return;
    }
    compact.reset();
    // Last poll for cancellation; from here the build runs to its end.
    if (polys->npolys == 0 || Cancelled(in, out)) {
        return;
    }
    // Detour indexes a tile's vertices with 16 bits and refuses this many. Testing here gives a
    // more precise error than the general one below.
    if (polys->nverts >= 0xffff) {
        Fail(out, "too many vertices in one tile");
        return;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Recast marks every walkable polygon with its own walkable id; the game's areas
        // start at 0.
        polys->areas[i] = static_cast<unsigned char>(WALKABLE_AREA);
        // Detour's standard query filter accepts a polygon only if its flags share a bit with the
        // include mask, so flags left at 0 would make it unreachable.
        polys->flags[i] = static_cast<unsigned short>(1u << WALKABLE_AREA);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.m_agentHeight;
    params.walkableRadius = s.m_agentRadius;
    params.walkableClimb = s.m_agentMaxClimb;
    params.tileX = in.m_tileX;
    // Detour's second tile axis runs along world z.
    params.tileY = in.m_tileZ;
    params.tileLayer = 0;
    // Recast took the border off these bounds while building contours, so they describe the tile
    // itself and not the padded box.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Copies the meshes into one block, so they may be freed on return. The block belongs to
    // whoever receives the output.
    if (!dtCreateNavMeshData(&params, &out.m_data, &out.m_size)) {
        Fail(out, "tile data");
        return;
    }
    out.m_polygons = polys->npolys;
}

} // namespace engine::nav::internal
