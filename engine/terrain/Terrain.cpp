#include "engine/terrain/Terrain.h"

#include "engine/jobs/JobPool.h"
#include "engine/terrain/ColliderSink.h"
#include "engine/terrain/RenderSink.h"
#include "engine/terrain/TerrainChunkStore.h"
#include "engine/terrain/internal/ChunkCodec.h"
#include "engine/terrain/internal/Fnv1a64.h"
#include "engine/terrain/internal/SurfaceNets.h"
#include "engine/terrain/internal/Trilinear.h"
#include "engine/terrain/internal/VoxelField.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <utility>

namespace engine::terrain {

using internal::ChunkCodec;
using internal::ChunkData;
using internal::SampleBox;
using internal::VoxelField;

namespace {

class EditJob;
class HelpJob;
class MeshJob;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Requests get rising ids and are appended in that order, so ProcessFinished() need only compare
// the front entry with a batch's last id.
struct PendingCallback {
    std::uint64_t m_id;
    std::function<void()> m_callback;
};

// A request being applied chunk by chunk by the edit job and any helpers that join it (help
// jobs, and mesh jobs waiting for the field). The edit job fills it in and opens it; helpers
// take chunks by m_next; the edit job waits for m_done to reach the count and, after closing
// it, for m_active helpers to leave.
struct EditUnit {
    ChunkCoord m_chunk;
    int m_zLow;
    int m_zHigh;
    internal::EditChunkResult m_result;
};

struct EditShare {
    internal::EditPlan m_plan;
    std::vector<EditUnit> m_units;
    std::atomic<int> m_next{0};
    std::atomic<int> m_done{0};
    std::atomic<int> m_active{0};
    std::atomic<bool> m_open{false};
};

// The chunks one batch of edits changed; its callbacks wait until each has a mesh at least
// as new as m_version.
struct BatchRecord {
    // Counts batches without gaps in the order they left the queue, which is what
    // ProcessFinished() steps through. m_version is a separate count, because LoadPersisted()
    // advances it as well.
    std::uint64_t m_sequence = 0;
    std::uint64_t m_lastId = 0;
    std::uint64_t m_version = 0;
    std::vector<std::uint32_t> m_chunks;
};

} // namespace

struct Terrain::Impl {
    Impl(const TerrainSettings& settings, jobs::JobPool& pool, TerrainSinks sinks,
         TerrainChunkStore* store);
    ~Impl();

    // Worker side.
    void RunEdit(EditJob& job);
    void RunMesh(MeshJob& job);
    bool Help();        // false when no request was open for helpers
    bool WorkOnShare(); // false when every unit was taken already
    SampleBox ApplyOne(const DigRequest& edit, std::vector<std::int16_t>& scratch);
    // Main thread side.
    void FinishEdit(EditJob& job);
    void FinishMesh(MeshJob& job);
    void ReleaseEdit(EditJob* job);
    void ReleaseMesh(MeshJob* job);
    void ReleaseHelp(HelpJob* job);
    void Deliver(MeshJob& job); // hands a finished mesh to the sinks
    // Fixed hand-over: waits for every job in flight, handing their meshes over in chunk order.
    void Settle();
    void HandOverMeshes();
    void SendHeld(); // the requests held back this frame go to the edit lane together

    // Need the field's writer lock. Jobs are submitted at once, or left in `deferred` for the
    // caller to submit after releasing the lock (so that they do not start only to wait).
    void QueueMesh(std::uint32_t chunk, std::vector<MeshJob*>* deferred, bool urgent = true);
    void MarkForMesh(const SampleBox& box, std::uint64_t version, std::vector<std::uint32_t>* dirty,
                     std::vector<MeshJob*>* deferred);
    void StartInitialBuild();
    void WaitForEdits();
    EditJob* TakeEditJob(); // needs _editMutex

    [[nodiscard]] float ValueAt(glm::vec3 p) const;        // needs reader lock
    [[nodiscard]] FieldSample SampleAt(glm::vec3 p) const; // needs reader lock

    TerrainSettings m_settings;
    jobs::JobPool* m_pool;
    TerrainSinks m_sinks;
    TerrainChunkStore* m_store;
    VoxelField m_field;
    float m_fieldScale; // units per metre
    std::thread::id m_mainThread;
    std::atomic<bool> m_closing{false};

    // Guarded by m_fieldMutex: the edit job writes under the writer lock; a mesh job clears
    // its own chunk's m_meshQueued byte under the reader lock (no other job touches that
    // byte at the same time, since a new job for the chunk is only queued by a writer).
    mutable std::shared_mutex m_fieldMutex;
    std::vector<std::uint64_t> m_editVersion;
    // Whole bytes are needed: mesh jobs clear entries of different chunks at the same time under
    // the reader lock, and a std::vector<bool> would pack those into shared words and make the
    // writes race.
    std::vector<std::uint8_t> m_meshQueued;
    std::uint64_t m_editCounter = 0;
    std::atomic<std::uint64_t> m_editNanos{0};
    std::atomic<std::uint64_t> m_meshNanos{0};
    std::atomic<std::uint64_t> m_editBatches{0};

    // The edit lane: at most one edit job runs at a time, so requests apply in order.
    std::mutex m_editMutex;
    std::condition_variable m_editIdle;
    // Requests wait here without their callbacks (those stay on the main thread).
    std::vector<DigRequest> m_editQueue;              // guarded by m_editMutex
    std::uint64_t m_editQueueLastId = 0;              // guarded by m_editMutex
    bool m_editRunning = false;                       // guarded by m_editMutex
    std::uint64_t m_batchCounter = 0;                 // guarded by m_editMutex
    std::vector<std::unique_ptr<EditJob>> m_editJobs; // guarded by m_editMutex
    std::vector<EditJob*> m_freeEditJobs;             // guarded by m_editMutex

    EditShare m_share;                   // used by the one running edit job and its helpers
    std::vector<jobs::Job*> m_helpBatch; // edit job only
    std::mutex m_helpMutex;
    std::vector<std::unique_ptr<HelpJob>> m_helpJobs; // guarded by m_helpMutex
    std::vector<HelpJob*> m_freeHelpJobs;             // guarded by m_helpMutex

    // Mesh jobs are kept to a few per worker (each holds a few hundred kilobytes of
    // buffers); chunks beyond that wait in m_pendingMesh, urgent ones (edits) at the front.
    mutable std::mutex m_meshFreeMutex;
    std::vector<std::unique_ptr<MeshJob>> m_meshJobs; // guarded by m_meshFreeMutex
    std::vector<MeshJob*> m_freeMeshJobs;             // guarded by m_meshFreeMutex
    std::deque<std::uint32_t> m_pendingMesh;          // guarded by m_meshFreeMutex
    std::size_t m_meshJobCap = 32;

    jobs::ApplyQueue m_applyQueue;

    // Main thread only.
    std::vector<std::int64_t> m_meshVersion;
    std::vector<std::uint8_t> m_hasMesh;
    std::deque<PendingCallback> m_callbacks;
    std::deque<BatchRecord> m_batches;
    std::vector<std::vector<std::uint32_t>> m_spareLists;
    bool m_fixed = false;             // m_settings.m_fixedHandOver
    std::vector<DigRequest> m_held;   // fixed hand-over: requests of this frame, in order
    std::uint64_t m_heldLastId = 0;   // id of the last held request
    std::vector<MeshJob*> m_handOver; // finished meshes not handed over yet
    std::uint64_t m_frames = 0;       // ProcessFinished calls
    std::chrono::steady_clock::time_point m_heldSince; // when the oldest of m_handOver finished
    std::uint64_t m_nextId = 1;
    std::uint64_t m_nextBatch = 1;
    bool m_started = false;
    std::size_t m_meshedChunks = 0;
    std::uint64_t m_meshesBuilt = 0;
    ChunkCodec m_codec;
    std::vector<std::vector<std::uint8_t>> m_recordBytes;
    std::vector<std::string> m_recordKeys;
    std::vector<ChunkRecordView> m_recordViews;
    std::vector<ChunkData*> m_persisting;
};

namespace {

class EditJob final : public jobs::Job {
public:
    explicit EditJob(Terrain::Impl& impl) : m_impl(impl) {}
    void Run() override { m_impl.RunEdit(*this); }
    void Apply() override { m_impl.FinishEdit(*this); }
    void Discard() override { m_impl.ReleaseEdit(this); }

    Terrain::Impl& m_impl;
    std::vector<DigRequest> m_batch;
    std::vector<std::int16_t> m_scratch;
    std::vector<std::uint32_t> m_dirty;
    std::vector<MeshJob*> m_deferred;
    std::vector<jobs::Job*> m_deferredJobs;
    std::uint64_t m_lastId = 0;
    std::uint64_t m_sequence = 0;
    std::uint64_t m_version = 0;
};

// A helper may start after the edit that asked for it has ended. Help() then finds the share
// closed, or joins whichever edit has it open.
class HelpJob final : public jobs::Job {
public:
    explicit HelpJob(Terrain::Impl& impl) : m_impl(impl) {}
    void Run() override { m_impl.Help(); }
    void Apply() override { m_impl.ReleaseHelp(this); }
    void Discard() override { m_impl.ReleaseHelp(this); }
    Terrain::Impl& m_impl;
};

class MeshJob final : public jobs::Job {
public:
    MeshJob(Terrain::Impl& impl, int n) : m_impl(impl) {
        // Room for the chunk and the two extra layers per axis that its mesh reads. With n = 32
        // that is 34 * 34 * 34 = 39304 samples, or 157216 bytes for the two 16-bit arrays.
        const auto p = static_cast<std::size_t>(n + 2);
        m_field.resize(p * p * p);
        m_material.resize(p * p * p);
    }
    void Run() override { m_impl.RunMesh(*this); }
    void Apply() override { m_impl.FinishMesh(*this); }
    void Discard() override { m_impl.ReleaseMesh(this); }

    [[nodiscard]] std::size_t Bytes() const {
        return m_field.capacity() * 2 + m_material.capacity() * 2 +
               m_mesh.m_positions.capacity() * sizeof(glm::vec3) * 2 +
               m_mesh.m_textureWeights.capacity() * sizeof(TextureWeights) +
               m_mesh.m_indices.capacity() * 4;
    }

    Terrain::Impl& m_impl;
    std::uint32_t m_chunk = 0;
    std::uint64_t m_version = 0;
    bool m_empty = true;
    std::vector<std::int16_t> m_field;
    std::vector<std::uint16_t> m_material;
    internal::MeshScratch m_scratch;
    ChunkMesh m_mesh;
    std::unique_ptr<ColliderBuild> m_built; // the collider sink's work on this mesh
};

std::string CheckRequest(const DigRequest& r, const TerrainSettings& s) {
    if (!Finite(r.m_position)) {
        return "position is not a finite point";
    }
    if (!std::isfinite(r.m_size) || r.m_size < 0.0f) {
        return "size must be a finite number of metres >= 0, got " + std::to_string(r.m_size);
    }
    if (!std::isfinite(r.m_opacity) || r.m_opacity < 0.0f || r.m_opacity > 100.0f) {
        return "opacity must lie between 0 and 100, got " + std::to_string(r.m_opacity);
    }
    if (!std::isfinite(r.m_stalagmiteHeight) || r.m_stalagmiteHeight < 0.0f) {
        return "stalagmite height must be a finite number of metres >= 0, got " +
               std::to_string(r.m_stalagmiteHeight);
    }
    if (static_cast<int>(r.m_brush) > static_cast<int>(Brush::STALAGMITE)) {
        return "unknown brush " + std::to_string(static_cast<int>(r.m_brush));
    }
    if (static_cast<int>(r.m_action) > static_cast<int>(DigAction::SHARPEN)) {
        return "unknown action " + std::to_string(static_cast<int>(r.m_action));
    }
    const bool usesTexture = r.m_action == DigAction::DIG || r.m_action == DigAction::ADD ||
                             r.m_action == DigAction::PAINT;
    if (usesTexture && (r.m_textureIndex < 0 || r.m_textureIndex >= TERRAIN_TEXTURE_COUNT)) {
        return "texture index " + std::to_string(r.m_textureIndex) + " is outside 0.." +
               std::to_string(TERRAIN_TEXTURE_COUNT - 1);
    }
    const internal::BrushShape shape = internal::MakeBrushShape(r, s.m_cubeRounding);
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    shape.Bounds(low, high);
    low += r.m_position;
    high += r.m_position;
    if (glm::any(glm::lessThan(high, s.m_worldMin)) ||
        glm::any(glm::greaterThan(low, s.m_worldMax))) {
        return "brush lies entirely outside the world box";
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------

Terrain::Impl::Impl(const TerrainSettings& settings, jobs::JobPool& pool, TerrainSinks sinks,
                    TerrainChunkStore* store)
    : m_settings(settings), m_pool(&pool), m_sinks(sinks), m_store(store), m_field(settings),
      m_fieldScale(static_cast<float>(internal::FIELD_MAX) / settings.m_band),
      m_mainThread(std::this_thread::get_id()), m_codec(settings) {
    const auto total = static_cast<std::size_t>(m_field.chunkTotal());
    m_editVersion.assign(total, 0);
    m_meshQueued.assign(total, 0);
    m_meshVersion.assign(total, -1);
    m_hasMesh.assign(total, 0);
    m_editQueue.reserve(64);
    m_fixed = settings.m_fixedHandOver;
    m_held.reserve(64);
    m_meshJobCap = static_cast<std::size_t>(std::max(32, 3 * pool.workerCount()));
    m_handOver.reserve(m_meshJobCap);
}

Terrain::Impl::~Impl() {
    // Must come first: ReleaseMesh() would otherwise submit a released job again for a waiting
    // chunk, and a running edit job would submit its successor.
    m_closing.store(true);
    m_pool->CancelAll(m_applyQueue);
    // Running jobs use this object, so destruction waits for them. Results still queued are then
    // applied only to release their jobs: with m_closing set no sink is called, and the remaining
    // request callbacks are dropped uncalled.
    m_applyQueue.WaitUntilDrained();
    m_applyQueue.ApplyFinished();
}

// A batch cannot reuse the job of the batch before it, which stays out of the free list until the
// main thread has applied it. m_editJobs owns the jobs and only grows.
EditJob* Terrain::Impl::TakeEditJob() {
    if (m_freeEditJobs.empty()) {
        m_editJobs.push_back(std::make_unique<EditJob>(*this));
        m_freeEditJobs.push_back(m_editJobs.back().get());
    }
    EditJob* job = m_freeEditJobs.back();
    m_freeEditJobs.pop_back();
    return job;
}

void Terrain::Impl::QueueMesh(std::uint32_t chunk, std::vector<MeshJob*>* deferred, bool urgent) {
    if (m_meshQueued[chunk] != 0) {
        return; // the queued job will read the newest samples when it starts
    }
    m_meshQueued[chunk] = 1;
    MeshJob* job = nullptr;
    {
        std::lock_guard lock(m_meshFreeMutex);
        if (m_freeMeshJobs.empty()) {
            if (m_meshJobs.size() >= m_meshJobCap) {
                // Picked up by the next job that comes back (ReleaseMesh).
                if (urgent) {
                    m_pendingMesh.push_front(chunk);
                } else {
                    m_pendingMesh.push_back(chunk);
                }
                return;
            }
            m_meshJobs.push_back(std::make_unique<MeshJob>(*this, m_field.n()));
            m_freeMeshJobs.push_back(m_meshJobs.back().get());
        }
        job = m_freeMeshJobs.back();
        m_freeMeshJobs.pop_back();
    }
    job->m_chunk = chunk;
    if (deferred != nullptr) {
        deferred->push_back(job);
    } else {
        m_pool->Submit(*job, m_settings.m_meshPriority, &m_applyQueue);
    }
}

void Terrain::Impl::MarkForMesh(const SampleBox& box, std::uint64_t version,
                                std::vector<std::uint32_t>* dirty,
                                std::vector<MeshJob*>* deferred) {
    // A chunk's mesh reads its samples and two more layers above, so a change at sample s
    // reaches chunks (s - 2) / n .. s / n on each axis.
    const int shift = m_field.shift();
    const glm::ivec3 counts = m_field.chunkCounts();
    const glm::ivec3 low = glm::max((box.m_min - 2) >> shift, glm::ivec3(0));
    const glm::ivec3 high = glm::min(box.m_max >> shift, counts - 1);
    for (int z = low.z; z <= high.z; ++z) {
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const auto index = static_cast<std::uint32_t>(m_field.ChunkIndex({x, y, z}));
                if (m_editVersion[index] == version) {
                    continue;
                }
                m_editVersion[index] = version;
                if (dirty != nullptr) {
                    dirty->push_back(index);
                }
                QueueMesh(index, deferred);
            }
        }
    }
}

void Terrain::Impl::RunEdit(EditJob& job) {
    {
        std::lock_guard lock(m_editMutex);
        job.m_batch.clear();
        job.m_batch.swap(m_editQueue);
        job.m_lastId = m_editQueueLastId;
        job.m_sequence = ++m_batchCounter;
    }
    job.m_dirty.clear();
    job.m_deferred.clear();
    if (!m_closing.load()) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(m_fieldMutex);
        job.m_version = ++m_editCounter;
        for (const DigRequest& edit : job.m_batch) {
            const SampleBox changed = ApplyOne(edit, job.m_scratch);
            if (!changed.Empty()) {
                MarkForMesh(changed, job.m_version, &job.m_dirty, &job.m_deferred);
            }
        }
        lock.unlock();
        job.m_deferredJobs.assign(job.m_deferred.begin(), job.m_deferred.end());
        m_pool->SubmitBatch(job.m_deferredJobs, m_settings.m_meshPriority, &m_applyQueue);
        m_editNanos +=
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count());
        ++m_editBatches;
    }
    std::lock_guard lock(m_editMutex);
    if (!m_editQueue.empty() && !m_closing.load()) {
        m_pool->Submit(*TakeEditJob(), m_settings.m_editPriority, &m_applyQueue);
    } else {
        m_editRunning = false;
        m_editIdle.notify_all();
    }
}

SampleBox Terrain::Impl::ApplyOne(const DigRequest& edit, std::vector<std::int16_t>& scratch) {
    SampleBox changed;
    EditShare& share = m_share;
    if (!m_field.PlanEdit(edit, scratch, share.m_plan)) {
        return changed;
    }
    const internal::EditPlan& plan = share.m_plan;
    // Work units: stored chunks in slabs of z samples, for balance across helpers; chunks
    // not stored yet whole, since the unit that changes one first creates it.
    const int n = m_field.n();
    const int slab = std::max(4, n / 4);
    share.m_units.clear();
    for (int z = plan.m_chunkLow.z; z <= plan.m_chunkHigh.z; ++z) {
        for (int y = plan.m_chunkLow.y; y <= plan.m_chunkHigh.y; ++y) {
            for (int x = plan.m_chunkLow.x; x <= plan.m_chunkHigh.x; ++x) {
                const ChunkCoord c{x, y, z};
                const int zFrom = std::max(plan.m_low.z, z * n);
                const int zTo = std::min(plan.m_high.z, z * n + n - 1);
                if (m_field.Chunk(m_field.ChunkIndex(c)) == nullptr) {
                    share.m_units.push_back({c, zFrom, zTo, {}});
                    continue;
                }
                for (int from = zFrom; from <= zTo; from += slab) {
                    share.m_units.push_back({c, from, std::min(zTo, from + slab - 1), {}});
                }
            }
        }
    }
    const auto count = static_cast<int>(share.m_units.size());
    const glm::ivec3 extent = plan.m_high - plan.m_low + 1;
    const long samples = static_cast<long>(extent.x) * extent.y * extent.z;
    // Small requests are done faster alone than by waking helpers.
    const int helpers = samples < 8192 ? 0 : std::min({count - 1, m_pool->workerCount() - 1, 7});
    share.m_next.store(0);
    share.m_done.store(0);
    if (helpers > 0) {
        share.m_open.store(true);
        m_helpBatch.clear();
        {
            std::lock_guard lock(m_helpMutex);
            for (int i = 0; i < helpers; ++i) {
                if (m_freeHelpJobs.empty()) {
                    m_helpJobs.push_back(std::make_unique<HelpJob>(*this));
                    m_freeHelpJobs.push_back(m_helpJobs.back().get());
                }
                m_helpBatch.push_back(m_freeHelpJobs.back());
                m_freeHelpJobs.pop_back();
            }
        }
        m_pool->SubmitBatch(m_helpBatch, m_settings.m_editPriority + 1, &m_applyQueue);
    }
    WorkOnShare();
    while (share.m_done.load(std::memory_order_acquire) < count) {
        std::this_thread::yield(); // a helper is finishing its last chunk
    }
    if (helpers > 0) {
        share.m_open.store(false);
        while (share.m_active.load() != 0) {
            std::this_thread::yield();
        }
    }
    // Units of one chunk are adjacent; sum their solid counts and finish each chunk once.
    for (std::size_t i = 0; i < share.m_units.size();) {
        const ChunkCoord c = share.m_units[i].m_chunk;
        long solidDelta = 0;
        SampleBox box;
        for (; i < share.m_units.size() && share.m_units[i].m_chunk == c; ++i) {
            solidDelta += share.m_units[i].m_result.m_solidDelta;
            box.Add(share.m_units[i].m_result.m_changed);
        }
        if (!box.Empty()) {
            m_field.FinishChunk(c, solidDelta);
            changed.Add(box);
        }
    }
    return changed;
}

bool Terrain::Impl::WorkOnShare() {
    EditShare& share = m_share;
    const auto count = static_cast<int>(share.m_units.size());
    bool worked = false;
    for (;;) {
        const int i = share.m_next.fetch_add(1);
        if (i >= count) {
            return worked;
        }
        EditUnit& unit = share.m_units[static_cast<std::size_t>(i)];
        unit.m_result = m_field.EditChunk(share.m_plan, unit.m_chunk, unit.m_zLow, unit.m_zHigh);
        share.m_done.fetch_add(1, std::memory_order_release);
        worked = true;
    }
}

bool Terrain::Impl::Help() {
    // Counted in before looking, so the edit job cannot reuse the share under a helper.
    m_share.m_active.fetch_add(1);
    const bool open = m_share.m_open.load();
    if (open && !WorkOnShare()) {
        std::this_thread::yield(); // the last units are being finished; the share closes soon
    }
    m_share.m_active.fetch_sub(1);
    return open;
}

void Terrain::Impl::ReleaseHelp(HelpJob* job) {
    std::lock_guard lock(m_helpMutex);
    m_freeHelpJobs.push_back(job);
}

void Terrain::Impl::RunMesh(MeshJob& job) {
    const auto start = std::chrono::steady_clock::now();
    struct Timer {
        std::atomic<std::uint64_t>& m_total;
        std::chrono::steady_clock::time_point m_start;
        ~Timer() {
            m_total +=
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::steady_clock::now() - m_start)
                                               .count());
        }
    } timer{m_meshNanos, start};
    const ChunkCoord coord = m_field.CoordOf(static_cast<int>(job.m_chunk));
    {
        // While an edit holds the field, a mesh job would only sit on its worker, most often
        // the very worker the edit's helper jobs are queued for (they wait for a free one).
        // So it helps with the edit's open request first and waits for the lock only when
        // there is nothing to share.
        std::shared_lock lock(m_fieldMutex, std::defer_lock);
        while (!lock.try_lock()) {
            if (!Help()) {
                lock.lock();
                break;
            }
        }
        m_meshQueued[job.m_chunk] = 0;
        job.m_version = m_editVersion[job.m_chunk];
        job.m_empty = m_field.MeshSurelyEmpty(coord);
        if (!job.m_empty) {
            m_field.Gather(coord, job.m_field.data(), job.m_material.data());
        }
    }
    if (job.m_empty) {
        job.m_mesh.Clear();
        return;
    }
    internal::MeshInput input;
    input.m_field = job.m_field.data();
    input.m_material = job.m_material.data();
    input.m_n = m_field.n();
    input.m_sampleOrigin = glm::ivec3(coord.x, coord.y, coord.z) * m_field.n();
    input.m_worldMin = m_settings.m_worldMin;
    input.m_voxelSize = m_settings.m_voxelSize;
    internal::BuildSurfaceNetsMesh(input, job.m_scratch, job.m_mesh);
    job.m_empty = job.m_mesh.Empty();
    if (!job.m_empty && m_sinks.m_collider != nullptr) {
        job.m_built = m_sinks.m_collider->BuildOnWorker(
            coord, CollisionMeshView{job.m_mesh.m_positions, job.m_mesh.m_indices});
    }
}

// Turns the job's result into a BatchRecord on the main thread. A batch that changed nothing is
// recorded too, with an empty chunk list; without it ProcessFinished() would wait for its sequence
// number forever.
void Terrain::Impl::FinishEdit(EditJob& job) {
    if (!m_closing.load()) {
        BatchRecord record;
        record.m_sequence = job.m_sequence;
        record.m_lastId = job.m_lastId;
        record.m_version = job.m_version;
        if (!m_spareLists.empty()) {
            record.m_chunks.swap(m_spareLists.back());
            m_spareLists.pop_back();
        }
        record.m_chunks.assign(job.m_dirty.begin(), job.m_dirty.end());
        // Edit jobs finish in order of their sequence almost always; keep the list sorted.
        auto at = m_batches.end();
        // If batch 4 reports before batch 3, batch 3 is put in front of it here. ProcessFinished()
        // looks only at the front, so a wrong order would block it.
        while (at != m_batches.begin() && std::prev(at)->m_sequence > record.m_sequence) {
            --at;
        }
        m_batches.insert(at, std::move(record));
    }
    ReleaseEdit(&job);
}

void Terrain::Impl::ReleaseEdit(EditJob* job) {
    std::lock_guard lock(m_editMutex);
    m_freeEditJobs.push_back(job);
}

void Terrain::Impl::FinishMesh(MeshJob& job) {
    ++m_meshesBuilt;
    if (!m_closing.load()) {
        if (m_handOver.empty()) {
            m_heldSince = std::chrono::steady_clock::now();
        }
        m_handOver.push_back(&job); // handed over with the others, in chunk order
        return;
    }
    ReleaseMesh(&job);
}

void Terrain::Impl::Deliver(MeshJob& job) {
    const std::uint32_t index = job.m_chunk;
    if (!m_closing.load() && static_cast<std::int64_t>(job.m_version) >= m_meshVersion[index]) {
        m_meshVersion[index] = static_cast<std::int64_t>(job.m_version);
        const ChunkCoord coord = m_field.CoordOf(static_cast<int>(index));
        if (job.m_empty) {
            if (m_hasMesh[index] != 0) {
                m_hasMesh[index] = 0;
                --m_meshedChunks;
                if (m_sinks.m_render != nullptr) {
                    m_sinks.m_render->OnChunkRemoved(coord);
                }
                if (m_sinks.m_collider != nullptr) {
                    m_sinks.m_collider->OnChunkRemoved(coord);
                }
            }
        } else {
            if (m_hasMesh[index] == 0) {
                m_hasMesh[index] = 1;
                ++m_meshedChunks;
            }
            if (m_sinks.m_render != nullptr) {
                m_sinks.m_render->OnChunkMesh(coord, job.m_mesh);
            }
            if (m_sinks.m_collider != nullptr) {
                m_sinks.m_collider->OnChunkColliderBuilt(
                    coord, CollisionMeshView{job.m_mesh.m_positions, job.m_mesh.m_indices},
                    std::move(job.m_built));
            }
        }
    }
}

void Terrain::Impl::HandOverMeshes() {
    // Finishing order is the workers' timing; chunk order is not. Only the newest mesh of a
    // chunk reaches the sinks, so each chunk changes at most once per hand-over.
    std::sort(m_handOver.begin(), m_handOver.end(), [](const MeshJob* a, const MeshJob* b) {
        return a->m_chunk != b->m_chunk ? a->m_chunk < b->m_chunk : a->m_version < b->m_version;
    });
    for (std::size_t i = 0; i < m_handOver.size(); ++i) {
        const bool newest =
            i + 1 == m_handOver.size() || m_handOver[i + 1]->m_chunk != m_handOver[i]->m_chunk;
        if (newest) {
            Deliver(*m_handOver[i]);
        }
    }
    // Released after the hand-over: a released job may start on a waiting chunk at once.
    for (MeshJob* job : m_handOver) {
        ReleaseMesh(job);
    }
    m_handOver.clear();
}

void Terrain::Impl::Settle() {
    for (;;) {
        m_applyQueue.WaitUntilDrained();
        m_applyQueue.ApplyFinished();
        if (!m_handOver.empty()) {
            HandOverMeshes(); // may start meshes of chunks that waited for a free job
            continue;
        }
        if (m_applyQueue.inFlight() == 0 && m_applyQueue.finishedWaiting() == 0) {
            return;
        }
    }
}

void Terrain::Impl::SendHeld() {
    if (m_held.empty()) {
        return;
    }
    EditJob* job = nullptr;
    {
        std::lock_guard lock(m_editMutex);
        for (DigRequest& request : m_held) {
            m_editQueue.push_back(std::move(request));
        }
        m_held.clear();
        m_editQueueLastId = m_heldLastId;
        if (m_editRunning) {
            return; // the running edit takes them when it is done
        }
        m_editRunning = true;
        job = TakeEditJob();
    }
    // The game waits for the edit anyway, so this thread makes it (helped by workers when it
    // is large) rather than wake a worker for it and sleep until woken back: two wake-ups are
    // most of a shovel edit's time.
    RunEdit(*job);
    FinishEdit(*job);
}

void Terrain::Impl::ReleaseMesh(MeshJob* job) {
    job->m_built.reset(); // an older mesh's, never handed over
    {
        std::lock_guard lock(m_meshFreeMutex);
        if (m_pendingMesh.empty() || m_closing.load()) {
            m_freeMeshJobs.push_back(job);
            return;
        }
        job->m_chunk = m_pendingMesh.front();
        m_pendingMesh.pop_front();
    }
    m_pool->Submit(*job, m_settings.m_meshPriority, &m_applyQueue);
}

// Chunks that surely have no surface get no job and keep mesh version -1. The others are queued as
// not urgent, so chunks changed by edits overtake those still waiting.
void Terrain::Impl::StartInitialBuild() {
    m_started = true;
    std::unique_lock lock(m_fieldMutex);
    for (int i = 0; i < m_field.chunkTotal(); ++i) {
        if (!m_field.MeshSurelyEmpty(m_field.CoordOf(i))) {
            QueueMesh(static_cast<std::uint32_t>(i), nullptr, false);
        }
    }
}

// Returns when the queue is empty and no edit job works on the field. That stays so afterwards
// only because Dig() belongs to the main thread, which is the one waiting. Meshes and callbacks of
// the batches may still be due.
void Terrain::Impl::WaitForEdits() {
    std::unique_lock lock(m_editMutex);
    m_editIdle.wait(lock, [this] { return !m_editRunning; });
}

float Terrain::Impl::ValueAt(glm::vec3 p) const {
    return SampleAt(p).m_value;
}

FieldSample Terrain::Impl::SampleAt(glm::vec3 p) const {
    const float vs = m_settings.m_voxelSize;
    const glm::vec3 g =
        glm::clamp((p - m_settings.m_worldMin) / vs, glm::vec3(-1e7f), glm::vec3(1e7f));
    const glm::vec3 g0 = glm::floor(g);
    const glm::vec3 t = g - g0;
    const glm::ivec3 i0(g0);
    float c[8];
    for (int q = 0; q < 8; ++q) {
        c[q] =
            static_cast<float>(m_field.FieldAt(i0 + glm::ivec3(q & 1, (q >> 1) & 1, (q >> 2) & 1)));
    }
    const float value = internal::TrilinearValue(c, t.x, t.y, t.z);
    const glm::vec3 gradient = internal::TrilinearGradient(c, t.x, t.y, t.z);
    const float toMetres = 1.0f / m_fieldScale;
    return FieldSample{value * toMetres, gradient * (toMetres / vs)};
}

// ---------------------------------------------------------------------------------------

TerrainCreateResult Terrain::Create(const TerrainSettings& settings, jobs::JobPool& pool,
                                    TerrainSinks sinks, TerrainChunkStore* store) {
    TerrainCreateResult result;
    result.m_error = settings.Validate();
    if (!result.m_error.empty()) {
        result.m_error = "terrain settings refused: " + result.m_error;
        return result;
    }
    result.m_terrain.reset(new Terrain(std::make_unique<Impl>(settings, pool, sinks, store)));
    return result;
}

Terrain::Terrain(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Terrain::~Terrain() = default;

DigResult Terrain::Dig(DigRequest request) {
    Impl& m = *_impl;
    assert(std::this_thread::get_id() == m.m_mainThread);
    DigResult result;
    result.m_reason = CheckRequest(request, m.m_settings);
    if (!result.m_reason.empty()) {
        return result;
    }
    result.m_accepted = true;
    result.m_id = m.m_nextId++;
    // The queued copy goes to the workers without its callback, which only the main thread runs.
    m.m_callbacks.push_back(PendingCallback{result.m_id, std::exchange(request.m_onComplete, {})});
    if (m.m_fixed) {
        m.m_held.push_back(std::move(request));
        m.m_heldLastId = result.m_id;
        return result;
    }

    std::lock_guard lock(m.m_editMutex);
    m.m_editQueue.push_back(std::move(request));
    m.m_editQueueLastId = result.m_id;
    if (!m.m_editRunning) {
        m.m_editRunning = true;
        m.m_pool->Submit(*m.TakeEditJob(), m.m_settings.m_editPriority, &m.m_applyQueue);
    }
    return result;
}

void Terrain::ProcessFinished() {
    Impl& m = *_impl;
    assert(std::this_thread::get_id() == m.m_mainThread);
    if (!m.m_started) {
        m.StartInitialBuild();
    }
    ++m.m_frames;
    if (m.m_fixed) {
        m.Settle();
    } else {
        // As soon as ready, but never part of a dig: meshes wait until no job is running, so
        // the chunks one dig changed are swapped together and a floor never goes missing for
        // a frame between its old collider and its new one.
        // Work that never pauses (digs sent faster than they are meshed) waits half a
        // second at most: wall time, not frames, so that a busy machine's slow meshing is
        // not mistaken for work that never pauses.
        constexpr std::chrono::milliseconds MAX_HELD{500};
        m.m_applyQueue.ApplyFinished();
        // A job that finished after ApplyFinished() took the list is no longer in flight
        // but not taken either: it belongs to this hand-over too.
        const bool allTaken =
            m.m_applyQueue.inFlight() == 0 && m.m_applyQueue.finishedWaiting() == 0;
        if (!m.m_handOver.empty() &&
            (allTaken || std::chrono::steady_clock::now() - m.m_heldSince >= MAX_HELD)) {
            m.HandOverMeshes();
        }
    }
    while (!m.m_batches.empty()) {
        BatchRecord& batch = m.m_batches.front();
        if (batch.m_sequence != m.m_nextBatch) {
            break; // an earlier batch has not reported yet
        }
        bool current = true;
        for (std::uint32_t chunk : batch.m_chunks) {
            if (m.m_meshVersion[chunk] < static_cast<std::int64_t>(batch.m_version)) {
                current = false;
                break;
            }
        }
        if (!current) {
            break;
        }
        const std::uint64_t lastId = batch.m_lastId;
        batch.m_chunks.clear();
        m.m_spareLists.push_back(std::move(batch.m_chunks));
        m.m_batches.pop_front();
        ++m.m_nextBatch;
        // A callback may send new requests; they join the back of the list.
        while (!m.m_callbacks.empty() && m.m_callbacks.front().m_id <= lastId) {
            std::function<void()> callback = std::move(m.m_callbacks.front().m_callback);
            m.m_callbacks.pop_front();
            if (callback) {
                callback();
            }
        }
    }
    if (m.m_fixed) {
        // Game code of this frame reads a field that holds exactly the requests of earlier
        // frames, while the workers mesh them for the next frame's hand-over.
        m.SendHeld();
        m.WaitForEdits();
    }
}

PersistResult Terrain::PersistAll() {
    Impl& m = *_impl;
    assert(std::this_thread::get_id() == m.m_mainThread);
    PersistResult result;
    if (m.m_store == nullptr) {
        result.m_ok = false;
        result.m_error = "terrain has no chunk store to persist to";
        return result;
    }
    m.SendHeld(); // "every request accepted so far" includes those held for the next frame
    m.WaitForEdits();
    m.m_persisting.clear();
    {
        // No edit runs now (the lane is idle and only this thread sends requests), so the
        // reader lock only keeps mesh jobs company.
        std::shared_lock lock(m.m_fieldMutex);
        for (int i = 0; i < m.m_field.chunkTotal(); ++i) {
            ChunkData* chunk = m.m_field.Chunk(i);
            if (chunk == nullptr || !chunk->m_persistDirty.exchange(false)) {
                continue;
            }
            const std::size_t slot = m.m_persisting.size();
            if (m.m_recordBytes.size() <= slot) {
                m.m_recordBytes.emplace_back();
                m.m_recordKeys.emplace_back();
            }
            m.m_codec.Encode(*chunk, m.m_recordBytes[slot]);
            m.m_recordKeys[slot] = ChunkCodec::Key(m.m_field.CoordOf(i));
            m.m_persisting.push_back(chunk);
        }
    }
    m.m_recordViews.clear();
    for (std::size_t i = 0; i < m.m_persisting.size(); ++i) {
        m.m_recordViews.push_back(ChunkRecordView{m.m_recordKeys[i], m.m_recordBytes[i]});
        result.m_bytesWritten += m.m_recordBytes[i].size();
    }
    if (m.m_recordViews.empty()) {
        return result;
    }
    const StoreStatus status = m.m_store->WriteRecords(m.m_recordViews);
    if (!status) {
        for (ChunkData* chunk : m.m_persisting) {
            chunk->m_persistDirty.store(true);
        }
        result.m_ok = false;
        result.m_error = "terrain chunks not saved: " + status.m_error;
        result.m_bytesWritten = 0;
        return result;
    }
    result.m_chunksWritten = m.m_recordViews.size();
    return result;
}

LoadReport Terrain::LoadPersisted() {
    Impl& m = *_impl;
    assert(std::this_thread::get_id() == m.m_mainThread);
    LoadReport report;
    if (m.m_store == nullptr) {
        report.m_ok = false;
        report.m_problems.push_back("terrain has no chunk store to load from");
        return report;
    }
    std::vector<ChunkRecord> records;
    const StoreStatus status = m.m_store->ReadAll(records);
    if (!status) {
        report.m_ok = false;
        report.m_problems.push_back("terrain chunks could not be read: " + status.m_error);
        return report;
    }
    const int n = m.m_field.n();
    std::vector<std::pair<int, std::unique_ptr<ChunkData>>> loaded;
    std::string error;
    for (const ChunkRecord& record : records) {
        const std::optional<ChunkCoord> coord = ChunkCodec::ParseKey(record.m_key);
        if (!coord) {
            report.m_problems.push_back("terrain record '" + record.m_key +
                                        "' is not a chunk key; ignored");
            continue;
        }
        if (!m.m_field.InWorld(*coord)) {
            report.m_problems.push_back("terrain chunk " + record.m_key +
                                        " lies outside the world box; ignored");
            continue;
        }
        auto data = std::make_unique<ChunkData>(n * n * n);
        if (!m.m_codec.Decode(record.m_bytes, *data, error)) {
            report.m_problems.push_back("terrain chunk " + record.m_key + " is damaged (" + error +
                                        "); it reads as the base shape");
            continue;
        }
        loaded.emplace_back(m.m_field.ChunkIndex(*coord), std::move(data));
    }
    m.WaitForEdits();
    std::unique_lock lock(m.m_fieldMutex);
    const std::uint64_t version = ++m.m_editCounter;
    for (auto& [index, data] : loaded) {
        m.m_field.Install(index, std::move(data));
        if (m.m_started) {
            const ChunkCoord c = m.m_field.CoordOf(index);
            SampleBox box;
            box.Add(glm::ivec3(c.x, c.y, c.z) * n);
            box.Add(glm::ivec3(c.x, c.y, c.z) * n + (n - 1));
            m.MarkForMesh(box, version, nullptr, nullptr);
        }
    }
    report.m_chunksLoaded = loaded.size();
    return report;
}

FieldSample Terrain::Sample(glm::vec3 point) const {
    std::shared_lock lock(_impl->m_fieldMutex);
    return _impl->SampleAt(point);
}

float Terrain::FieldValue(glm::vec3 point) const {
    std::shared_lock lock(_impl->m_fieldMutex);
    return _impl->ValueAt(point);
}

bool Terrain::RayMarch(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                       TerrainRayHit& hit) const {
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length <= 0.0f || !(maxDistance >= 0.0f)) {
        return false;
    }
    const glm::vec3 d = direction / length;
    const Impl& m = *_impl;
    std::shared_lock lock(m.m_fieldMutex);
    auto finish = [&](float t) {
        hit.m_distance = t;
        hit.m_point = origin + d * t;
        const glm::vec3 g = m.SampleAt(hit.m_point).m_gradient;
        const float gl = glm::length(g);
        hit.m_normal = gl > 0.0f ? g / gl : -d;
        return true;
    };
    if (m.ValueAt(origin) < 0.0f) {
        return finish(0.0f);
    }
    // The field is not a true distance after digs (it can be steeper), so march in fixed
    // steps of half a voxel and refine the crossing by bisection.
    const float step = m.m_settings.m_voxelSize * 0.5f;
    float t = 0.0f;
    while (t < maxDistance) {
        const float next = std::min(t + step, maxDistance);
        if (m.ValueAt(origin + d * next) < 0.0f) {
            float lo = t;
            float hi = next;
            for (int i = 0; i < 12; ++i) {
                const float mid = 0.5f * (lo + hi);
                (m.ValueAt(origin + d * mid) < 0.0f ? hi : lo) = mid;
            }
            return finish(hi);
        }
        t = next;
    }
    return false;
}

bool Terrain::SphereTouchesSolid(glm::vec3 centre, float radius) const {
    if (!Finite(centre) || !std::isfinite(radius)) {
        return false;
    }
    radius = std::max(radius, 0.0f);
    const Impl& m = *_impl;
    std::shared_lock lock(m.m_fieldMutex);
    // Samples between lattice points: the centre and the six extreme points.
    if (m.ValueAt(centre) < 0.0f) {
        return true;
    }
    for (int a = 0; a < 3; ++a) {
        for (float s : {-radius, radius}) {
            glm::vec3 p = centre;
            p[a] += s;
            if (m.ValueAt(p) < 0.0f) {
                return true;
            }
        }
    }
    const float vs = m.m_settings.m_voxelSize;
    // Rounding inwards keeps only samples within the sphere's box. With 0.5 m voxels and a centre
    // 2 m from the world minimum, radius 0.6 gives 2.8 to 5.2 and so samples 3 to 5. A small
    // sphere between samples gives an empty range, and then only the points tested above decide.
    const glm::vec3 lo = glm::ceil((centre - radius - m.m_settings.m_worldMin) / vs);
    const glm::vec3 hi = glm::floor((centre + radius - m.m_settings.m_worldMin) / vs);
    const float r2 = radius * radius;
    for (int z = static_cast<int>(lo.z); z <= static_cast<int>(hi.z); ++z) {
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                const glm::vec3 p = m.m_field.SamplePosition({x, y, z});
                const glm::vec3 d = p - centre;
                if (glm::dot(d, d) <= r2 && m.m_field.FieldAt({x, y, z}) < 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::uint64_t Terrain::StateHash() const {
    const Impl& m = *_impl;
    std::shared_lock lock(m.m_fieldMutex);
    internal::Fnv1a64 hash;
    for (int i = 0; i < m.m_field.chunkTotal(); ++i) {
        const ChunkData* chunk = m.m_field.Chunk(i);
        if (chunk == nullptr) {
            continue; // reads the base shape, which only the settings decide
        }
        hash.AddValue(static_cast<std::uint32_t>(i));
        hash.Add(chunk->m_field.data(), chunk->m_field.size() * sizeof(std::int16_t));
        hash.Add(chunk->m_material.data(), chunk->m_material.size() * sizeof(std::uint16_t));
    }
    return hash.value();
}

bool Terrain::IsIdle() const {
    const Impl& m = *_impl;
    bool pending = false;
    {
        std::lock_guard lock(m.m_meshFreeMutex);
        pending = !m.m_pendingMesh.empty();
    }
    return m.m_started && !pending && m.m_held.empty() && m.m_handOver.empty() &&
           m.m_callbacks.empty() && m.m_batches.empty() && m.m_applyQueue.inFlight() == 0 &&
           m.m_applyQueue.finishedWaiting() == 0;
}

bool Terrain::ProcessUntilIdle(double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        ProcessFinished();
        if (IsIdle()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        _impl->m_applyQueue.WaitForFinished(std::chrono::milliseconds(1));
    }
}

ChunkCoord Terrain::ChunkAt(glm::vec3 point) const {
    // floor() gives points below the world minimum a negative chunk, where a plain cast would give
    // chunk 0. With 16 m chunks, 20 m is chunk 1 and -1 m is chunk -1. The result may lie outside
    // the world.
    const glm::vec3 c = glm::floor((point - _impl->m_settings.m_worldMin) / ChunkLength());
    return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.z)};
}

glm::vec3 Terrain::ChunkOrigin(ChunkCoord chunk) const {
    return _impl->m_settings.m_worldMin + glm::vec3(chunk.x, chunk.y, chunk.z) * ChunkLength();
}

float Terrain::ChunkLength() const {
    return _impl->m_settings.m_voxelSize * static_cast<float>(_impl->m_settings.m_chunkVoxels);
}

ChunkCoord Terrain::chunkCounts() const {
    const glm::ivec3 c = _impl->m_field.chunkCounts();
    return {c.x, c.y, c.z};
}

const TerrainSettings& Terrain::settings() const {
    return _impl->m_settings;
}

TerrainStats Terrain::stats() const {
    const Impl& m = *_impl;
    TerrainStats s;
    {
        std::shared_lock lock(m.m_fieldMutex);
        s.m_storedChunks = m.m_field.storedChunks();
    }
    const auto n = static_cast<std::size_t>(m.m_field.n());
    // Four bytes per sample: with n = 32 a stored chunk counts as 32768 * 4 = 131072 bytes.
    s.m_storedBytes = s.m_storedChunks * n * n * n * 4;
    {
        // Only idle jobs: a running one is resizing its buffers.
        std::lock_guard lock(m.m_meshFreeMutex);
        for (const MeshJob* job : m.m_freeMeshJobs) {
            s.m_scratchBytes += job->Bytes();
        }
    }
    // These two counters have no lock and are changed on the main thread, so stats() belongs there
    // too.
    s.m_meshedChunks = m.m_meshedChunks;
    s.m_meshesBuilt = m.m_meshesBuilt;
    s.m_editSeconds = static_cast<double>(m.m_editNanos.load()) * 1e-9;
    s.m_meshSeconds = static_cast<double>(m.m_meshNanos.load()) * 1e-9;
    s.m_editBatches = m.m_editBatches.load();
    return s;
}

} // namespace engine::terrain
