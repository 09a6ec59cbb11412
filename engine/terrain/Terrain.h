#pragma once
// The diggable ground: a signed-distance field on a regular grid, stored in chunks, with
// texture weights per sample. Untouched chunks are not stored; they read the level's base
// shape. Dig requests are buffered, applied in order on worker threads and re-meshed there;
// the main thread takes the results at the start of each frame.
//
// Threads: every member function is for the main thread (the one that created the terrain),
// except that the queries (Sample, FieldValue, RayMarch, SphereTouchesSolid) may also be
// called from other threads. Queries read the field as it stands, which may already hold
// edits whose meshes and callbacks are still on their way.
//
// Frame contract: call ProcessFinished() once at the start of every frame. It hands every
// finished chunk mesh to the render sink and the collider sink, then runs the completion
// callbacks of the requests whose chunks are now current, in request order.

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/DigRequest.h"
#include "engine/terrain/TerrainSettings.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine::jobs {
class JobPool;
}

namespace engine::terrain {

class ColliderSink;
class RenderSink;
class TerrainChunkStore;

struct DigResult {
    bool m_accepted = false;
    std::string m_reason;   // why a request was refused
    std::uint64_t m_id = 0; // accepted requests are numbered from 1 in request order
    explicit operator bool() const { return m_accepted; }
};

struct PersistResult {
    bool m_ok = true;
    std::string m_error;
    std::size_t m_chunksWritten = 0;
    std::size_t m_bytesWritten = 0;
    explicit operator bool() const { return m_ok; }
};

struct LoadReport {
    bool m_ok = true; // false when the store itself could not be read
    std::size_t m_chunksLoaded = 0;
    std::vector<std::string>
        m_problems; // one line per damaged record (that chunk reads base shape)
};

struct FieldSample {
    float m_value = 0.0f;       // metres-like; negative inside solid ground
    glm::vec3 m_gradient{0.0f}; // points towards open air
};

struct TerrainRayHit {
    glm::vec3 m_point{0.0f};
    glm::vec3 m_normal{0.0f, 1.0f, 0.0f}; // unit, pointing into the air
    float m_distance = 0.0f;              // metres from the ray origin
};

struct TerrainStats {
    std::size_t m_storedChunks = 0;
    std::size_t m_storedBytes = 0;   // field and texture samples of stored chunks
    std::size_t m_scratchBytes = 0;  // mesh and edit buffers kept for reuse
    std::size_t m_meshedChunks = 0;  // chunks that currently have a mesh
    std::uint64_t m_meshesBuilt = 0; // meshing jobs finished since creation
    double m_editSeconds = 0.0;      // worker time spent applying requests
    double m_meshSeconds = 0.0;      // worker time spent gathering and meshing chunks
    std::uint64_t m_editBatches = 0; // edit jobs run
};

struct TerrainSinks {
    RenderSink* m_render = nullptr;     // may be null (headless physics-only runs)
    ColliderSink* m_collider = nullptr; // may be null
};

class Terrain;

struct TerrainCreateResult {
    std::unique_ptr<Terrain> m_terrain; // null when the settings were refused
    std::string m_error;
};

class Terrain {
public:
    // `pool` and the sinks must outlive the terrain; `store` may be null (nothing persists).
    [[nodiscard]] static TerrainCreateResult Create(const TerrainSettings& settings,
                                                    jobs::JobPool& pool, TerrainSinks sinks,
                                                    TerrainChunkStore* store);
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;
    // Cancels outstanding work and waits for running jobs; pending callbacks never run.
    ~Terrain();

    // Reads the persisted chunks. Call once at start-up, before the first ProcessFinished()
    // so that loaded chunks are meshed only once (later calls work but re-mesh).
    [[nodiscard]] LoadReport LoadPersisted();

    // Queues a request (see DigRequest.h for what it does). Refused requests report why and
    // never run their callback.
    [[nodiscard]] DigResult Dig(DigRequest request);

    // Start of frame: hand finished meshes to the sinks, then run due callbacks in order.
    // The first call also starts meshing the whole world.
    void ProcessFinished();

    // Writes every chunk changed since the last persist to the store in one transaction,
    // including the changes of every request accepted so far (it waits for their edits, not
    // for their meshes). On failure nothing is lost: the chunks stay marked for the next try.
    [[nodiscard]] PersistResult PersistAll();

    // Raw queries of the field (trilinear between samples).
    [[nodiscard]] FieldSample Sample(glm::vec3 point) const;
    [[nodiscard]] float FieldValue(glm::vec3 point) const;
    // First crossing into solid ground along the ray within maxDistance; an origin already in
    // the ground hits at distance 0. `direction` need not be normalised.
    [[nodiscard]] bool RayMarch(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                TerrainRayHit& hit) const;
    // Whether any solid ground lies within `radius` of `centre` (to within a voxel).
    [[nodiscard]] bool SphereTouchesSolid(glm::vec3 centre, float radius) const;

    // A hash of the field and texture samples of every stored chunk, and of which chunks are
    // stored: two terrains that applied the same requests give the same hash, whatever their
    // worker counts or timing. Reads the field as it stands; ProcessUntilIdle() first.
    [[nodiscard]] std::uint64_t StateHash() const;

    // True when no request is waiting for its callback and no mesh is being built.
    [[nodiscard]] bool IsIdle() const;
    // Blocks, processing finished work, until IsIdle() or the timeout passes. For tests,
    // tools and loading screens; never call it inside a frame. Returns IsIdle().
    bool ProcessUntilIdle(double timeoutSeconds = 30.0);

    [[nodiscard]] ChunkCoord ChunkAt(glm::vec3 point) const;
    [[nodiscard]] glm::vec3 ChunkOrigin(ChunkCoord chunk) const; // minimum corner, metres
    [[nodiscard]] float ChunkLength() const;                     // metres
    [[nodiscard]] ChunkCoord chunkCounts() const;                // chunks along each axis
    [[nodiscard]] const TerrainSettings& settings() const;
    [[nodiscard]] TerrainStats stats() const;

    struct Impl;

private:
    explicit Terrain(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::terrain
