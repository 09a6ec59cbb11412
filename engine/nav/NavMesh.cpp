/*
 * Keeps a tiled Detour navigation mesh in step with terrain that changes chunk by chunk, and
 * answers nearest-point, path, ray and random-point queries on it. A changed chunk is copied and
 * stored in its column, then a diff job on the pool finds which part really changed, the tiles
 * near that part are marked dirty, tile jobs rebuild them from a snapshot, and finished tiles are
 * swapped into the mesh. ProcessFinished drives all of this and has to be called repeatedly for
 * changes to appear. Hand-overs carry rising batch numbers, which decide when a tile may be built
 * and when its result may go in. The queries share one Detour query object and one scratch buffer,
 * so they must not run at the same time as each other or as ProcessFinished.
 */
#include "engine/nav/NavMesh.h"

#include "engine/jobs/JobPool.h"
#include "engine/nav/internal/MeshDiff.h"
#include "engine/nav/internal/NavMeshImpl.h"
#include "engine/nav/internal/ThreadClock.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <thread>

namespace engine::nav {
namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock time, used for the timeout in ProcessUntilReady; the statistics use CpuSince, which
// leaves out time spent waiting.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The start value must come from ThreadCpuSeconds on the same thread, since CPU clocks of
// different threads cannot be compared.
double CpuSince(double start) {
    return internal::ThreadCpuSeconds() - start;
}

// Longest corridor one search may return; paths across the standard mine need a few
// hundred polygons at most.
constexpr int MAX_PATH_POLYS = 1024;

// Stands for "nothing open": it is above any real batch number, so in SwapReady every ready tile
// passes the comparison with it.
constexpr std::uint64_t NO_BATCH = std::numeric_limits<std::uint64_t>::max();

// A polygon passes when it shares at least one flag bit with the mask. A mask of 0 therefore
// matches nothing.
dtQueryFilter FilterFor(NavAreaMask mask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(mask);
    filter.setExcludeFlags(0);
    return filter;
}

// Detour's random callback takes no user data, so the generator reaches it through this pointer.
// RandomPointAround sets it just before the calls and clears it after; DetourRandom must not run
// outside that span.
thread_local std::mt19937* t_random = nullptr;

float DetourRandom() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(*t_random);
}

NavPolyId ToId(dtPolyRef ref) {
    return NavPolyId{static_cast<std::uint64_t>(ref)};
}
dtPolyRef ToRef(NavPolyId id) {
    return static_cast<dtPolyRef>(id.m_value);
}

} // namespace

// --- jobs ----------------------------------------------------------------------------------

namespace internal {

// Works on the job's own fields, so no lock is needed while newer triangles replace these in the
// columns. Either side may be null: a new chunk has no before, a removed one no after.
void DiffJob::Run() {
    const double start = ThreadCpuSeconds();
    m_changed = ChangedBounds(m_before.get(), m_after.get(), m_scratch);
    m_seconds = ThreadCpuSeconds() - start;
}

void DiffJob::Apply() {
    m_owner->DiffFinished(*this, true);
}
// A discarded diff marks no tile dirty, but still has to leave the in-flight list and give its job
// back.
void DiffJob::Discard() {
    m_owner->DiffFinished(*this, false);
}

// Rebuilds one tile from the triangles ScheduleDirty collected, reading nothing of the owner but
// its settings and layout, which stay fixed after construction. The result waits in m_output until
// TileFinished takes it.
void TileJob::Run() {
    const double start = ThreadCpuSeconds();
    TileBuildInput in;
    in.m_settings = &m_owner->m_settings;
    in.m_tile = m_owner->TileBounds(m_tile);
    // Undoes the row-by-row numbering of TileIndex: with 8 tiles in a row, tile 19 is x 3, z 2.
    in.m_tileX = m_tile % m_owner->m_layout.m_tilesX;
    in.m_tileZ = m_tile / m_owner->m_layout.m_tilesX;
    in.m_chunks = m_inputViews;
    in.m_job = this;
    BuildTile(in, m_output);
    m_seconds = ThreadCpuSeconds() - start;
}

void TileJob::Apply() {
    m_owner->TileFinished(*this, true);
}
void TileJob::Discard() {
    m_owner->TileFinished(*this, false);
}

} // namespace internal

// --- Impl ----------------------------------------------------------------------------------

NavMesh::Impl::Impl(const NavMeshSettings& settings, const NavMeshLayout& layout,
                    jobs::JobPool& pool)
    : m_settings(settings), m_layout(layout), m_pool(pool) {
    // MarkDirty and ScheduleDirty both widen by this border. They have to agree, or a tile could
    // read triangles whose changes never mark it dirty.
    m_borderMetres = static_cast<float>(internal::TileBorderCells(settings)) * settings.m_cellSize;
    m_columns.resize(static_cast<std::size_t>(layout.TileCount()));
    m_tiles.resize(static_cast<std::size_t>(layout.TileCount()));
    m_pathScratch.resize(MAX_PATH_POLYS);
    m_submit.reserve(static_cast<std::size_t>(layout.TileCount()));
    m_diffsToSend.reserve(64);
    m_readyTiles.reserve(static_cast<std::size_t>(layout.TileCount()) * 2);
}

NavMesh::Impl::~Impl() {
    // The job objects belong to this Impl, so workers must be done with them before the members
    // go. Cancelling first keeps the wait short, and the discards return through DiffFinished and
    // TileFinished while the lists they edit still exist.
    m_pool.CancelAll(m_queue);
    m_queue.WaitUntilDrained();
    m_queue.ApplyFinished(); // every job is cancelled: this discards them
    for (internal::TileJob* job : m_readyTiles) {
        // Results that were never swapped in still own their tile data; the mesh frees just the
        // tiles it was given.
        dtFree(job->m_output.m_data);
    }
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

// Numbers tiles row by row along x, or gives -1 outside the grid. Callers rely on the -1 to skip
// neighbours beyond the edge and chunks outside the mesh.
int NavMesh::Impl::TileIndex(int tileX, int tileZ) const {
    if (tileX < 0 || tileZ < 0 || tileX >= m_layout.m_tilesX || tileZ >= m_layout.m_tilesZ) {
        return -1;
    }
    return tileZ * m_layout.m_tilesX + tileX;
}

// The tile's own box over the full height of the layout, without the border. The index must be a
// valid one from TileIndex.
internal::Bounds NavMesh::Impl::TileBounds(int tile) const {
    const int tx = tile % m_layout.m_tilesX;
    const int tz = tile / m_layout.m_tilesX;
    internal::Bounds b;
    b.m_min = m_layout.m_origin + glm::vec3(static_cast<float>(tx) * m_layout.m_tileSize, 0.0f,
                                            static_cast<float>(tz) * m_layout.m_tileSize);
    b.m_max = b.m_min + glm::vec3(m_layout.m_tileSize, m_layout.m_height, m_layout.m_tileSize);
    return b;
}

// Stores the chunk's newest triangles, or drops the chunk when they are null, and queues a diff
// between old and new. A chunk's x and z are used directly as tile coordinates, so a tile is
// exactly one column of chunks, told apart by y.
void NavMesh::Impl::ChunkChanged(terrain::ChunkCoord chunk, internal::ChunkTrianglesPtr triangles) {
    const double start = internal::ThreadCpuSeconds();
    ++m_stats.m_chunkUpdates;
    const int tile = TileIndex(chunk.x, chunk.z);
    if (tile < 0) {
        return; // outside the mesh's columns
    }
    auto& column = m_columns[static_cast<std::size_t>(tile)];
    auto it = std::find_if(column.begin(), column.end(),
                           [&](const internal::ColumnChunk& c) { return c.m_y == chunk.y; });
    internal::ChunkTrianglesPtr before;
    if (it != column.end()) {
        // Ownership moves to the diff job. A tile job still reading these triangles holds its own
        // reference, so replacing them here does not pull them away from a worker.
        before = std::move(it->m_triangles);
        if (triangles) {
            it->m_triangles = triangles;
        } else {
            column.erase(it);
        }
    } else if (triangles) {
        column.push_back({chunk.y, triangles});
    }
    // Removing a chunk that was never stored changes nothing and needs no job.
    if (!before && !triangles) {
        m_stats.m_mainSeconds += CpuSince(start);
        return;
    }
    internal::DiffJob* job = nullptr;
    if (m_freeDiffs.empty()) {
        // The jobs are held by unique_ptr, so raw pointers to them in the other lists stay valid
        // when this vector grows. Finished jobs are reused before a new one is made.
        m_diffJobs.push_back(std::make_unique<internal::DiffJob>());
        job = m_diffJobs.back().get();
        job->m_owner = this;
    } else {
        job = m_freeDiffs.back();
        m_freeDiffs.pop_back();
    }
    job->m_batch = m_batch;
    job->m_before = std::move(before);
    job->m_after = std::move(triangles);
    // Counted as in flight before it is submitted, so Ready, ScheduleDirty and OldestOpenBatch
    // already see the change while it waits for SendDiffs.
    m_diffsInFlight.push_back(job);
    // The hand-over only copies: a worker finds the footprint. The jobs of one hand-over go
    // out together in ProcessFinished, since every Submit may cost a wake-up system call.
    m_diffsToSend.push_back(job);
    m_stats.m_mainSeconds += CpuSince(start);
}

void NavMesh::Impl::SendDiffs() {
    if (!m_diffsToSend.empty()) {
        // Above the rebuilds, so footprints are known before tiles queue up behind them.
        m_pool.SubmitBatch(m_diffsToSend, m_settings.m_rebuildPriority + 1, &m_queue);
        m_diffsToSend.clear();
    }
}

// Takes the job off the in-flight list, marks the tiles it touched and recycles it. The job must
// be in that list, since erasing at end() is undefined.
void NavMesh::Impl::DiffFinished(internal::DiffJob& job, bool applied) {
    m_diffsInFlight.erase(std::find(m_diffsInFlight.begin(), m_diffsInFlight.end(), &job));
    if (applied) {
        m_stats.m_diffSeconds += job.m_seconds;
        MarkDirty(job.m_changed, job.m_batch);
    }
    // Letting go of both meshes now keeps an idle job in the free list from holding old triangles
    // in memory.
    job.m_before.reset();
    job.m_after.reset();
    m_freeDiffs.push_back(&job);
}

// Marks the tiles whose voxels the changed box can reach. Height plays no part, as a tile spans
// the whole layout from bottom to top.
void NavMesh::Impl::MarkDirty(const internal::Bounds& changed, std::uint64_t batch) {
    if (changed.Empty()) {
        return;
    }
    // A tile voxelises its border cells too, so a change that close to it counts.
    const float t = m_layout.m_tileSize;
    // With origin 0, tiles of 16 m and a border of 1 m, a change from x 16.5 to 20 gives
    // floor(15.5 / 16) = 0 and floor(21 / 16) = 1, so tile 0 is rebuilt along with tile 1.
    const auto first = [&](float v, float origin) {
        return static_cast<int>(std::floor((v - m_borderMetres - origin) / t));
    };
    const auto last = [&](float v, float origin) {
        return static_cast<int>(std::floor((v + m_borderMetres - origin) / t));
    };
    // Clamping to the grid makes the range empty (x0 above x1) for a change wholly beyond an edge,
    // so the loops do not run.
    const int x0 = std::max(0, first(changed.m_min.x, m_layout.m_origin.x));
    const int x1 = std::min(m_layout.m_tilesX - 1, last(changed.m_max.x, m_layout.m_origin.x));
    const int z0 = std::max(0, first(changed.m_min.z, m_layout.m_origin.z));
    const int z1 = std::min(m_layout.m_tilesZ - 1, last(changed.m_max.z, m_layout.m_origin.z));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            internal::TileState& tile = m_tiles[static_cast<std::size_t>(TileIndex(x, z))];
            // Zero means clean, so the first mark has to set the batch outright; the minimum below
            // would otherwise stay at 0 and the tile would never look dirty.
            if (tile.m_dirtyOldest == 0) {
                tile.m_dirtyOldest = batch;
            }
            tile.m_dirtyOldest = std::min(tile.m_dirtyOldest, batch);
            tile.m_dirtyNewest = std::max(tile.m_dirtyNewest, batch);
        }
    }
}

// Turns dirty tiles into tile jobs, one per tile, and submits them together. While rebuilds are
// held the marks just pile up, so several changes to a tile cost one rebuild after the release.
void NavMesh::Impl::ScheduleDirty() {
    if (m_held) {
        return;
    }
    // A tile waits until every footprint of the hand-overs it was dirtied by is known: one
    // dig re-meshes several chunks, and a tile sent before all of their footprints are in
    // would be dirtied again at once.
    std::uint64_t known = m_batch;
    // With a current batch of 7 and a diff of batch 6 still out, known is 5: a tile last dirtied
    // by batch 5 goes now, one dirtied by batch 6 waits.
    for (const internal::DiffJob* job : m_diffsInFlight) {
        known = std::min(known, job->m_batch - 1);
    }
    m_submit.clear();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        internal::TileState& tile = m_tiles[i];
        if (tile.m_dirtyOldest == 0 || tile.m_dirtyNewest > known) {
            continue;
        }
        std::uint64_t oldest = tile.m_dirtyOldest;
        if (tile.m_running != nullptr) {
            // Superseded: its result would be out of date before it is swapped in.
            oldest = std::min(oldest, tile.m_running->m_oldest);
            tile.m_running->Cancel();
            // The cancelled job still comes back through TileFinished, which compares this pointer
            // and so will not disturb the replacement.
            tile.m_running = nullptr;
            ++m_stats.m_tilesSuperseded;
        }
        internal::TileJob* job = nullptr;
        if (m_freeTiles.empty()) {
            m_tileJobs.push_back(std::make_unique<internal::TileJob>());
            job = m_tileJobs.back().get();
            job->m_owner = this;
        } else {
            job = m_freeTiles.back();
            m_freeTiles.pop_back();
        }
        job->m_tile = static_cast<int>(i);
        job->m_oldest = oldest;
        job->m_newest = tile.m_dirtyNewest;
        job->m_output = {};
        job->m_inputs.clear();
        job->m_inputViews.clear();
        // The snapshot: every chunk of this column and its neighbours that reaches the tile's
        // voxels. The worker reads these triangles while newer ones replace them here.
        internal::Bounds reach = TileBounds(static_cast<int>(i));
        // Widened sideways only, because the tile's box already covers the full height.
        reach.m_min -= glm::vec3(m_borderMetres, 0.0f, m_borderMetres);
        reach.m_max += glm::vec3(m_borderMetres, 0.0f, m_borderMetres);
        const int tx = static_cast<int>(i) % m_layout.m_tilesX;
        const int tz = static_cast<int>(i) / m_layout.m_tilesX;
        // One ring of neighbours is enough as long as the border is no wider than a tile; a wider
        // border would need more rings.
        for (int z = tz - 1; z <= tz + 1; ++z) {
            for (int x = tx - 1; x <= tx + 1; ++x) {
                const int n = TileIndex(x, z);
                if (n < 0) {
                    continue;
                }
                for (const internal::ColumnChunk& c : m_columns[static_cast<std::size_t>(n)]) {
                    if (c.m_triangles->m_bounds.OverlapsXZ(reach)) {
                        // m_inputs keeps the triangles alive for the worker and m_inputViews holds
                        // the plain pointers BuildTile reads, so the two lists must be filled and
                        // cleared together.
                        job->m_inputs.push_back(c.m_triangles);
                        job->m_inputViews.push_back(c.m_triangles.get());
                    }
                }
            }
        }
        // Clean from here on: a change that arrives during the build marks the tile again and
        // leads to a new job.
        tile.m_dirtyOldest = 0;
        tile.m_dirtyNewest = 0;
        tile.m_running = job;
        m_submit.push_back(job);
        ++m_stats.m_tilesScheduled;
    }
    if (!m_submit.empty()) {
        m_pool.SubmitBatch(m_submit, m_settings.m_rebuildPriority, &m_queue);
    }
}

// Parks a usable result in m_readyTiles for SwapReady, or frees it and recycles the job. A parked
// job stays out of the free list, since its output is still needed.
void NavMesh::Impl::TileFinished(internal::TileJob& job, bool applied) {
    internal::TileState& tile = m_tiles[static_cast<std::size_t>(job.m_tile)];
    // A superseded job finds its replacement here, or null, and must leave it alone.
    if (tile.m_running == &job) {
        tile.m_running = nullptr;
    }
    job.m_inputs.clear();
    job.m_inputViews.clear();
    if (applied && !job.m_output.m_cancelled) {
        m_stats.m_buildSeconds += job.m_seconds;
        m_readyTiles.push_back(&job);
        return;
    }
    dtFree(job.m_output.m_data);
    job.m_output = {};
    m_freeTiles.push_back(&job);
}

// The earliest batch with work still to do, whether its footprint is being found, its tile is
// waiting or its rebuild is running. Results in m_readyTiles do not count, or they would block
// themselves.
std::uint64_t NavMesh::Impl::OldestOpenBatch() const {
    std::uint64_t oldest = NO_BATCH;
    for (const internal::DiffJob* job : m_diffsInFlight) {
        oldest = std::min(oldest, job->m_batch);
    }
    for (const internal::TileState& tile : m_tiles) {
        if (tile.m_dirtyOldest != 0) {
            oldest = std::min(oldest, tile.m_dirtyOldest);
        }
        if (tile.m_running != nullptr) {
            oldest = std::min(oldest, tile.m_running->m_oldest);
        }
    }
    return oldest;
}

// Puts finished tiles into the mesh in batch order and recycles their jobs. It changes the mesh,
// so polygon ids from replaced tiles are no longer valid afterwards.
void NavMesh::Impl::SwapReady() {
    if (m_readyTiles.empty()) {
        return;
    }
    // A rebuild goes in only once every change handed over before its newest one is in
    // too, so the mesh never shows a later dig without an earlier one, and the tiles of one
    // dig appear together.
    const std::uint64_t open = OldestOpenBatch();
    // Sorting lets the loop stop at the first result that must wait. Two results for one tile
    // cannot tie: a tile is sent only when the footprints of its batches are known, so its next
    // job has a higher m_newest and goes in last.
    std::sort(m_readyTiles.begin(), m_readyTiles.end(),
              [](const internal::TileJob* a, const internal::TileJob* b) {
                  return a->m_newest < b->m_newest;
              });
    std::size_t done = 0;
    // With results at 4 and 6 and a tile still open since batch 5, the first goes in and the
    // second waits. The strict comparison also holds back a result of batch 5 until its sister
    // tiles are done.
    for (; done < m_readyTiles.size() && m_readyTiles[done]->m_newest < open; ++done) {
        internal::TileJob& job = *m_readyTiles[done];
        internal::TileState& tile = m_tiles[static_cast<std::size_t>(job.m_tile)];
        const int tx = job.m_tile % m_layout.m_tilesX;
        const int tz = job.m_tile / m_layout.m_tilesX;
        // Detour packs the polygon index into a fixed number of id bits.
        const bool fits = job.m_output.m_polygons <= m_maxTilePolygons;
        if (!job.m_output.m_ok || !fits) {
            ++m_stats.m_tilesFailed; // the tile keeps the mesh it had
        } else {
            if (tile.m_hasMesh) {
                // The old tile has to go first, because Detour refuses to add a tile where one
                // already stands. No data comes back: it was added with DT_TILE_FREE_DATA, so the
                // mesh frees it.
                m_mesh->removeTile(m_mesh->getTileRefAt(tx, tz, 0), nullptr, nullptr);
                m_stats.m_polygons -= static_cast<std::size_t>(tile.m_polygons);
                --m_stats.m_tilesWithMesh;
                tile.m_hasMesh = false;
                tile.m_polygons = 0;
            }
            // A good build without data means there is nothing to walk on here, so the tile stays
            // empty once the old one is removed.
            if (job.m_output.m_data != nullptr) {
                const dtStatus status = m_mesh->addTile(job.m_output.m_data, job.m_output.m_size,
                                                        DT_TILE_FREE_DATA, 0, nullptr);
                if (dtStatusSucceed(status)) {
                    // Clearing the pointer keeps the dtFree below from freeing memory the mesh now
                    // holds. After a failed addTile it stays set, and that dtFree releases it.
                    job.m_output.m_data = nullptr; // the mesh owns it now
                    tile.m_hasMesh = true;
                    tile.m_polygons = job.m_output.m_polygons;
                    m_stats.m_polygons += static_cast<std::size_t>(tile.m_polygons);
                    ++m_stats.m_tilesWithMesh;
                } else {
                    ++m_stats.m_tilesFailed; // the tile is left empty
                }
            }
        }
        // Counted for failed builds too, so a higher TileSwapCount says that a result was dealt
        // with, not that the mesh changed.
        ++tile.m_swaps;
        ++m_stats.m_tilesSwapped;
        m_stats.m_trianglesRasterised += static_cast<std::uint64_t>(job.m_output.m_triangles);
        dtFree(job.m_output.m_data);
        job.m_output = {};
        m_freeTiles.push_back(&job);
    }
    m_readyTiles.erase(m_readyTiles.begin(),
                       m_readyTiles.begin() + static_cast<std::ptrdiff_t>(done));
}

// True when no change is waiting at any stage: footprint, dirty mark, running build or finished
// result. Held rebuilds count as not ready even when nothing has changed.
bool NavMesh::Impl::Ready() const {
    if (m_held || !m_diffsInFlight.empty() || !m_readyTiles.empty()) {
        return false;
    }
    return std::none_of(m_tiles.begin(), m_tiles.end(), [](const internal::TileState& t) {
        return t.m_dirtyOldest != 0 || t.m_running != nullptr;
    });
}

// --- NavMesh -------------------------------------------------------------------------------

NavMeshCreateResult NavMesh::Create(const NavMeshSettings& settings, const NavMeshLayout& layout,
                                    jobs::JobPool& pool) {
    // Checks the settings and layout before anything is allocated, then builds the mesh and the
    // query bound to it. On failure m_error says why and the half-built Impl cleans up after
    // itself.
    NavMeshCreateResult result;
    if (std::string error = settings.Validate(); !error.empty()) {
        result.m_error = error;
        return result;
    }
    // The negated comparisons on the float sizes refuse NaN as well as zero and negative values.
    if (layout.m_tilesX <= 0 || layout.m_tilesZ <= 0 || !(layout.m_tileSize > 0.0f) ||
        !(layout.m_height > 0.0f)) {
        result.m_error = "layout: tile counts, m_tileSize and m_height must be positive";
        return result;
    }
    const float cells = layout.m_tileSize / settings.m_cellSize;
    // A 16 m tile with 0.25 m cells gives 64 and passes; with 0.3 m cells it gives 53.33 and is
    // refused. The tolerance allows for float rounding in the division.
    if (std::abs(cells - std::round(cells)) > 1e-3f) {
        result.m_error = "layout: m_tileSize must be a whole number of m_cellSize";
        return result;
    }
    if (layout.m_height / settings.m_cellHeight >= 8000.0f) {
        result.m_error =
            "layout: m_height is more than 8000 cells of m_cellHeight (Recast's span limit)";
        return result;
    }
    // For 100 tiles this rounds up to 128, which takes 7 bits and leaves min(16, 22 - 7) = 15
    // bits, or 32768 polygons per tile. The check below refuses more than 16384 tiles, where fewer
    // than 8 bits would be left.
    const unsigned tiles = std::bit_ceil(static_cast<unsigned>(layout.TileCount()));
    const int tileBits = std::countr_zero(tiles);
    // Detour packs salt, tile and polygon into 32 bits and wants at least 10 bits of salt.
    const int polyBits = std::min(16, 22 - tileBits);
    if (polyBits < 8) {
        result.m_error = "layout: too many tiles for Detour's 32-bit polygon ids";
        return result;
    }
    auto impl = std::make_unique<Impl>(settings, layout, pool);
    impl->m_mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = layout.m_origin.x;
    params.orig[1] = layout.m_origin.y;
    params.orig[2] = layout.m_origin.z;
    params.tileWidth = layout.m_tileSize;
    // Detour's tileHeight is the tile's extent along z, not its vertical size, so the square tile
    // passes the same number twice.
    params.tileHeight = layout.m_tileSize;
    params.maxTiles = static_cast<int>(tiles);
    params.maxPolys = 1 << polyBits;
    // SwapReady compares results with this limit before adding them.
    impl->m_maxTilePolygons = params.maxPolys;
    if (impl->m_mesh == nullptr || dtStatusFailed(impl->m_mesh->init(&params))) {
        result.m_error = "Detour refused the mesh parameters";
        return result;
    }
    // The query is set up second because it keeps a pointer to the mesh it searches.
    impl->m_query = dtAllocNavMeshQuery();
    if (impl->m_query == nullptr ||
        dtStatusFailed(impl->m_query->init(impl->m_mesh, settings.m_queryNodes))) {
        result.m_error = "Detour refused the query (m_queryNodes)";
        return result;
    }
    result.m_mesh.reset(new NavMesh(std::move(impl)));
    return result;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// Copies the chunk's mesh, so the caller's view need not outlive the call, and hands the copy to
// ChunkChanged. Chunks are treated as cubes with the side of a tile, counted from the layout's
// origin.
void NavMesh::SetChunkTriangles(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh) {
    const double start = internal::ThreadCpuSeconds();
    const NavMeshLayout& l = _impl->m_layout;
    internal::Bounds box;
    box.m_min = l.m_origin + glm::vec3(static_cast<float>(chunk.x), static_cast<float>(chunk.y),
                                       static_cast<float>(chunk.z)) *
                                 l.m_tileSize;
    box.m_max = box.m_min + glm::vec3(l.m_tileSize);
    // The mesher keeps a chunk's vertices inside its box (seam vertices on its faces); the
    // margin only absorbs rounding.
    const glm::vec3 margin(l.m_tileSize * 0.125f);
    box.m_min -= margin;
    box.m_max += margin;
    internal::ChunkTrianglesPtr copy =
        _impl->m_trianglePool.Copy(mesh.m_positions, mesh.m_indices, box);
    // Added before ChunkChanged, which times itself; measuring across that call would count its
    // work twice.
    _impl->m_stats.m_mainSeconds += CpuSince(start);
    _impl->m_stats.m_bytesCopied += mesh.m_positions.size_bytes() + mesh.m_indices.size_bytes();
    _impl->ChunkChanged(chunk, std::move(copy));
}

// Null triangles are ChunkChanged's sign for removal; the tiles the chunk touched are then rebuilt
// without it.
void NavMesh::RemoveChunk(terrain::ChunkCoord chunk) {
    _impl->ChunkChanged(chunk, nullptr);
}

// Holding stops ScheduleDirty alone. Chunks are still stored and compared and tiles still marked,
// and builds already running finish as usual.
void NavMesh::SetRebuildsHeld(bool held) {
    if (_impl->m_held && !held) {
        ++_impl->m_batch; // what came in while held is all older than what comes next
    }
    _impl->m_held = held;
}

// One step of the pipeline; a change usually needs several calls to get from hand-over to mesh.
// Finished jobs are applied before SwapReady and ScheduleDirty so that both work from the latest
// footprints, and swapping first frees tile jobs that scheduling can reuse.
void NavMesh::ProcessFinished() {
    const double start = internal::ThreadCpuSeconds();
    _impl->SendDiffs();
    _impl->m_queue.ApplyFinished();
    _impl->SwapReady();
    _impl->ScheduleDirty();
    // Closes the batch last, so chunks handed over between two calls share one number and their
    // tiles appear together.
    ++_impl->m_batch;
    _impl->m_stats.m_mainSeconds += CpuSince(start);
}

bool NavMesh::IsReady() const {
    return _impl->Ready();
}

// Runs at least one pass, even with a timeout of 0. The time is checked between passes, so a call
// can overrun it a little.
bool NavMesh::ProcessUntilReady(double timeoutSeconds) {
    const Clock::time_point start = Clock::now();
    while (true) {
        ProcessFinished();
        if (_impl->Ready()) {
            return true;
        }
        // Held rebuilds can never become ready inside this loop, so it gives up at once instead of
        // running out the time.
        if (_impl->m_held || SecondsSince(start) > timeoutSeconds) {
            return false;
        }
        _impl->m_queue.WaitForFinished(std::chrono::milliseconds(2));
    }
}

// Waits for the workers but applies nothing: the results show up in the next ProcessFinished,
// which may then schedule new tile jobs. Unsent diffs go out first so that the wait covers them.
void NavMesh::WaitForJobs() {
    _impl->SendDiffs();
    _impl->m_queue.WaitUntilDrained();
}

// Finds the closest mesh point within the box on polygons the mask allows. On false, out is left
// as it was.
bool NavMesh::FindNearest(glm::vec3 centre, glm::vec3 halfExtents, NavAreaMask mask,
                          NavPoint& out) {
    const dtQueryFilter filter = FilterFor(mask);
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        _impl->m_query->findNearestPoly(&centre.x, &halfExtents.x, &filter, &ref, nearest);
    // An empty box is not an error to Detour; it succeeds with a zero ref.
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    // Detour gathers polygons whose bounding boxes touch the box, so the point it returns
    // may lie outside it.
    const glm::vec3 point(nearest[0], nearest[1], nearest[2]);
    const glm::vec3 off = glm::abs(point - centre);
    constexpr float slack = 1e-3f;
    if (off.x > halfExtents.x + slack || off.y > halfExtents.y + slack ||
        off.z > halfExtents.z + slack) {
        return false;
    }
    out.m_position = point;
    out.m_poly = ToId(ref);
    return true;
}

// Snaps both ends to the mesh, searches a corridor of polygons, then straightens it into corner
// points. Results go into the caller's spans, and an empty span skips that part of the output.
NavPathResult NavMesh::FindPath(glm::vec3 from, glm::vec3 to, NavAreaMask mask,
                                std::span<NavPolyId> corridor, std::span<glm::vec3> points,
                                glm::vec3 searchHalfExtents) {
    // Vectors are passed to Detour as the address of their x, which works only while the three
    // floats lie side by side without padding.
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    NavPathResult result;
    NavPoint start;
    NavPoint goal;
    if (!FindNearest(from, searchHalfExtents, mask, start)) {
        result.m_status = NavPathStatus::NO_START;
        return result;
    }
    if (!FindNearest(to, searchHalfExtents, mask, goal)) {
        result.m_status = NavPathStatus::NO_GOAL;
        return result;
    }
    const dtQueryFilter filter = FilterFor(mask);
    dtNavMeshQuery& query = *_impl->m_query;
    int count = 0;
    const dtStatus status = query.findPath(
        ToRef(start.m_poly), ToRef(goal.m_poly), &start.m_position.x, &goal.m_position.x, &filter,
        _impl->m_pathScratch.data(), &count, static_cast<int>(_impl->m_pathScratch.size()));
    if (dtStatusFailed(status) || count == 0) {
        result.m_status = NavPathStatus::FAILED;
        return result;
    }
    const dtPolyRef* polys = _impl->m_pathScratch.data();
    // When the goal cannot be reached, Detour still succeeds and returns the corridor to the
    // polygon it found nearest to it, so the last polygon tells the two cases apart.
    const bool partial = polys[count - 1] != ToRef(goal.m_poly);
    result.m_status = partial ? NavPathStatus::PARTIAL : NavPathStatus::COMPLETE;
    result.m_truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    glm::vec3 end = goal.m_position;
    if (partial) {
        // The end moves to the point of the last polygon closest to the goal, so that the straight
        // path ends inside the corridor.
        query.closestPointOnPoly(polys[count - 1], &goal.m_position.x, &end.x, nullptr);
    }
    result.m_polyCount = std::min(count, static_cast<int>(corridor.size()));
    for (int i = 0; i < result.m_polyCount; ++i) {
        corridor[static_cast<std::size_t>(i)] = ToId(polys[i]);
    }
    // With 12 polygons and room for 8, the first 8 are copied and the result is marked truncated.
    // An empty corridor span marks it as well.
    result.m_truncated = result.m_truncated || result.m_polyCount < count;
    if (!points.empty()) {
        int pointCount = 0;
        // Uses the full corridor in the scratch buffer, so a short corridor span does not shorten
        // the points.
        const dtStatus straight =
            query.findStraightPath(&start.m_position.x, &end.x, polys, count, &points[0].x, nullptr,
                                   nullptr, &pointCount, static_cast<int>(points.size()));
        if (dtStatusSucceed(straight)) {
            result.m_pointCount = pointCount;
            result.m_truncated =
                result.m_truncated || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
        }
    }
    return result;
}

// Walks a straight line over the mesh from a known point. False means the ray could not be cast at
// all; a free line returns true with m_hit false.
bool NavMesh::Raycast(const NavPoint& from, glm::vec3 to, NavAreaMask mask, NavRaycastHit& hit) {
    const dtQueryFilter filter = FilterFor(mask);
    dtNavMeshQuery& query = *_impl->m_query;
    // The caller may have kept this point while its tile was rebuilt. Detour then no longer knows
    // the id, and the caller has to look the point up again.
    if (!query.isValidPolyRef(ToRef(from.m_poly), &filter)) {
        return false;
    }
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    int visited = 0;
    const dtStatus status = query.raycast(ToRef(from.m_poly), &from.m_position.x, &to.x, &filter,
                                          &t, normal, _impl->m_pathScratch.data(), &visited,
                                          static_cast<int>(_impl->m_pathScratch.size()));
    if (dtStatusFailed(status)) {
        return false;
    }
    // Detour sets t to a huge value when the line reaches its end, so it must not be used as a
    // fraction. A line from x 0 to x 10 with t 0.4 stops at x 4.
    hit.m_hit = t <= 1.0f;
    hit.m_fraction = hit.m_hit ? t : 1.0f;
    hit.m_point = from.m_position + (to - from.m_position) * hit.m_fraction;
    if (visited > 0) {
        // The segment's heights are not the mesh's; read the height where the walk stopped.
        float height = hit.m_point.y;
        // If no height can be read there, the height on the segment is kept.
        if (dtStatusSucceed(
                query.getPolyHeight(_impl->m_pathScratch[static_cast<std::size_t>(visited - 1)],
                                    &hit.m_point.x, &height))) {
            hit.m_point.y = height;
        }
    }
    hit.m_normal = glm::vec3(normal[0], normal[1], normal[2]);
    return true;
}

// Succeeds whenever there is mesh near the centre, as each later step falls back to something
// simpler, in the end to the nearest point itself.
bool NavMesh::RandomPointAround(glm::vec3 centre, float radius, NavAreaMask mask, NavPoint& out) {
    NavPoint near;
    // A small radius would make the search box too flat to meet the ground: with radius 0.5 and an
    // agent 1.8 m tall it reaches 3.6 m. The nearest point may therefore lie outside the circle.
    const float reach = std::max(radius, _impl->m_settings.m_agentHeight * 2.0f);
    if (!FindNearest(centre, glm::vec3(reach, reach, reach), mask, near)) {
        return false;
    }
    const dtQueryFilter filter = FilterFor(mask);
    dtNavMeshQuery& query = *_impl->m_query;
    // Distance is measured on the ground plane, so slopes and steps do not shrink the circle.
    const auto within = [&](const float* p) {
        return glm::length(glm::vec2(p[0] - centre.x, p[2] - centre.z)) <= radius;
    };
    // Detour picks a polygon touching the circle (by area) and a point anywhere on it, so the
    // point reaches round corners but may lie outside the circle, the more often the larger
    // the polygons: draw a few times.
    t_random = &_impl->m_random;
    for (int attempt = 0; attempt < 4; ++attempt) {
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusSucceed(query.findRandomPointAroundCircle(ToRef(near.m_poly),
                                                              &near.m_position.x, radius, &filter,
                                                              DetourRandom, &ref, point)) &&
            ref != 0 && within(point)) {
            t_random = nullptr;
            out = NavPoint{glm::vec3(point[0], point[1], point[2]), ToId(ref)};
            return true;
        }
    }
    t_random = nullptr;
    // Then a uniform point of the disc, walked to along the surface from the nearest point
    // (sliding along walls, so it stays reachable and no farther than the point drawn).
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec2 d;
    // Draws from the square until the point falls in the unit disc: (0.9, 0.9) has squared length
    // 1.62 and is drawn again, (0.6, 0.7) has 0.85 and is kept. Scaling a random angle and length
    // instead would crowd points at the centre.
    do {
        d = glm::vec2(unit(_impl->m_random), unit(_impl->m_random));
    } while (glm::dot(d, d) > 1.0f);
    const glm::vec3 target(centre.x + d.x * radius, near.m_position.y, centre.z + d.y * radius);
    float result[3];
    int visited = 0;
    if (dtStatusFailed(query.moveAlongSurface(ToRef(near.m_poly), &near.m_position.x, &target.x,
                                              &filter, result, _impl->m_pathScratch.data(),
                                              &visited,
                                              static_cast<int>(_impl->m_pathScratch.size()))) ||
        visited == 0) {
        out = near;
        return true;
    }
    // The walk ends on the last polygon visited, so that is the one to return with the point.
    const dtPolyRef last = _impl->m_pathScratch[static_cast<std::size_t>(visited - 1)];
    float height = result[1];
    // moveAlongSurface does not fit the height to the ground, so it is read from the polygon; on
    // failure the walk's own height stays.
    if (dtStatusSucceed(query.getPolyHeight(last, result, &height))) {
        result[1] = height;
    }
    out = NavPoint{glm::vec3(result[0], result[1], result[2]), ToId(last)};
    return true;
}

// Both stages of RandomPointAround draw from this generator, so the same seed and calls on the
// same mesh give the same points.
void NavMesh::SeedRandom(std::uint32_t seed) {
    _impl->m_random.seed(seed);
}

// Gives indices outside the grid for points outside it. Rounding down matters there: half a tile
// before the origin becomes -1, where a plain cast would give 0.
void NavMesh::TileAt(glm::vec3 point, int& tileX, int& tileZ) const {
    const NavMeshLayout& l = _impl->m_layout;
    tileX = static_cast<int>(std::floor((point.x - l.m_origin.x) / l.m_tileSize));
    tileZ = static_cast<int>(std::floor((point.z - l.m_origin.z) / l.m_tileSize));
}

int NavMesh::TileSwapCount(int tileX, int tileZ) const {
    const int tile = _impl->TileIndex(tileX, tileZ);
    // Tiles outside the grid read as never swapped, and as having no mesh in TileHasMesh, so
    // TileAt's result can be passed in unchecked.
    return tile < 0 ? 0 : _impl->m_tiles[static_cast<std::size_t>(tile)].m_swaps;
}

bool NavMesh::TileHasMesh(int tileX, int tileZ) const {
    const int tile = _impl->TileIndex(tileX, tileZ);
    return tile >= 0 && _impl->m_tiles[static_cast<std::size_t>(tile)].m_hasMesh;
}

const NavMeshSettings& NavMesh::settings() const {
    return _impl->m_settings;
}
const NavMeshLayout& NavMesh::layout() const {
    return _impl->m_layout;
}
// Returns a copy, so the numbers a caller holds do not move with later updates.
NavMeshStats NavMesh::stats() const {
    return _impl->m_stats;
}

} // namespace engine::nav
