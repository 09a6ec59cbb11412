#pragma once
// The navigation mesh's state, shared by NavMesh and NavCrowd (which drives Detour's crowd
// over the same dtNavMesh).
//
// Who touches what: everything here is main-thread state except the jobs' inputs and
// outputs. A job's inputs are written on the main thread before Submit and only read by the
// worker; its outputs are written by the worker and read on the main thread in Apply/Discard.

#include "engine/jobs/ApplyQueue.h"
#include "engine/jobs/Job.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/ChunkTriangles.h"
#include "engine/nav/internal/TileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine::nav {

namespace internal {

// Compares a chunk's old and new triangles.
struct DiffJob final : jobs::Job {
    NavMesh::Impl* m_owner = nullptr;
    std::uint64_t m_batch = 0;
    ChunkTrianglesPtr m_before;
    ChunkTrianglesPtr m_after;
    Bounds m_changed;       // out
    double m_seconds = 0.0; // out
    std::vector<std::uint64_t> m_scratch;

    void Run() override;
    void Apply() override;
    void Discard() override;
};

// Rebuilds one tile from a snapshot of the chunks around it.
struct TileJob final : jobs::Job {
    NavMesh::Impl* m_owner = nullptr;
    int m_tile = 0;
    std::uint64_t m_oldest = 0; // hand-over batches this rebuild covers
    std::uint64_t m_newest = 0;
    std::vector<ChunkTrianglesPtr> m_inputs;
    std::vector<const ChunkTriangles*> m_inputViews;
    TileBuildOutput m_output; // out
    double m_seconds = 0.0;   // out

    void Run() override;
    void Apply() override;
    void Discard() override;
};

struct ColumnChunk {
    int m_y = 0;
    ChunkTrianglesPtr m_triangles;
};

struct TileState {
    std::uint64_t m_dirtyOldest = 0; // 0: clean
    std::uint64_t m_dirtyNewest = 0;
    TileJob* m_running = nullptr; // newest rebuild sent, until it finishes
    int m_swaps = 0;
    int m_polygons = 0;
    bool m_hasMesh = false;
};

} // namespace internal

struct NavMesh::Impl {
    Impl(const NavMeshSettings& settings, const NavMeshLayout& layout, jobs::JobPool& pool);
    ~Impl();

    NavMeshSettings m_settings;
    NavMeshLayout m_layout;
    jobs::JobPool& m_pool;
    jobs::ApplyQueue m_queue;
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    float m_borderMetres = 0.0f;
    int m_maxTilePolygons = 0;

    internal::ChunkTrianglesPool m_trianglePool; // before everything holding its buffers
    std::vector<std::vector<internal::ColumnChunk>> m_columns; // per tile: its chunks
    std::vector<internal::TileState> m_tiles;

    std::vector<std::unique_ptr<internal::DiffJob>> m_diffJobs; // every one ever made
    std::vector<internal::DiffJob*> m_freeDiffs;
    std::vector<internal::DiffJob*> m_diffsInFlight; // sent or about to be
    std::vector<jobs::Job*> m_diffsToSend;           // made in this hand-over
    std::vector<std::unique_ptr<internal::TileJob>> m_tileJobs;
    std::vector<internal::TileJob*> m_freeTiles;
    std::vector<internal::TileJob*> m_readyTiles; // finished, waiting for their turn
    std::vector<jobs::Job*> m_submit;             // scratch for one SubmitBatch

    std::uint64_t m_batch = 1; // hand-over batch of changes arriving now
    bool m_held = false;
    NavMeshStats m_stats;

    std::mt19937 m_random{12345u};
    std::vector<dtPolyRef> m_pathScratch; // the corridor of one search

    void ChunkChanged(terrain::ChunkCoord chunk, internal::ChunkTrianglesPtr triangles);
    void SendDiffs();
    void DiffFinished(internal::DiffJob& job, bool applied);
    void TileFinished(internal::TileJob& job, bool applied);
    void MarkDirty(const internal::Bounds& changed, std::uint64_t batch);
    void ScheduleDirty();
    void SwapReady();
    [[nodiscard]] std::uint64_t OldestOpenBatch() const;
    [[nodiscard]] int TileIndex(int tileX, int tileZ) const;
    [[nodiscard]] internal::Bounds TileBounds(int tile) const;
    [[nodiscard]] bool Ready() const;
};

} // namespace engine::nav
