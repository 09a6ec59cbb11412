// Terrain benchmark. One run on one machine prints one JSON object:
//  - meshing throughput of our mesher (with normals and texture weights) against OpenVDB's
//    tools::volumeToMesh on the same mine-like field, one thread each and all threads each;
//  - the mesher's single-thread time against a plain scan of the same samples (the floor);
//  - request-to-callback time of shovel digs (size 4, rounded cube, opacity 50) along a
//    tunnel, and the main thread's share of it;
//  - terrain memory and save size after 2,000 such digs.
// --quick repeats the meshing measurements fewer times (the dig figures are the same).

#include "MineField.h"
#include "engine/jobs/JobPool.h"
#include "engine/terrain/ColliderSink.h"
#include "engine/terrain/MemoryChunkStore.h"
#include "engine/terrain/RenderSink.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/internal/SurfaceNets.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <oneapi/tbb/global_control.h>
#include <openvdb/openvdb.h>
#include <openvdb/tools/Dense.h>
#include <openvdb/tools/SignedFloodFill.h>
#include <openvdb/tools/VolumeToMesh.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine::terrain::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// The second number in statm is the resident set in pages, hence the page size. If the file cannot
// be read, the result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// ---- Meshing --------------------------------------------------------------------------

struct ChunkWork {
    ChunkCoord m_coord;
    // The buffers, the scratch space and the mesh stay with the chunk between repeats, so later
    // passes can reuse their memory. Taking the fastest repeat then leaves the first pass's
    // allocations out of the result.
    std::vector<std::int16_t> m_field;
    std::vector<std::uint16_t> m_material;
    internal::MeshScratch m_scratch;
    ChunkMesh m_mesh;
};

// Gathers and meshes one chunk exactly as the terrain's mesh job does.
void MeshChunk(const MineField& mine, ChunkWork& work) {
    const internal::VoxelField& field = mine.m_field;
    // A chunk that cannot hold any surface skips the gathering too. Its mesh is still cleared,
    // because MeasureOurs counts triangles from whatever the mesh holds.
    if (field.MeshSurelyEmpty(work.m_coord)) {
        work.m_mesh.Clear();
        return;
    }
    const int n = field.n();
    // Two samples more than n on each axis, so that the cells at the chunk's border have their
    // neighbours' samples. For n = 16 that would be 18 x 18 x 18 = 5832 entries in each buffer.
    const auto p = static_cast<std::size_t>(n + 2);
    work.m_field.resize(p * p * p);
    work.m_material.resize(p * p * p);
    field.Gather(work.m_coord, work.m_field.data(), work.m_material.data());
    internal::MeshInput in;
    in.m_field = work.m_field.data();
    in.m_material = work.m_material.data();
    in.m_n = n;
    // The chunk's first sample in whole-world sample coordinates; with the world's corner and the
    // voxel size it places the vertices in the world.
    in.m_sampleOrigin = glm::ivec3(work.m_coord.x, work.m_coord.y, work.m_coord.z) * n;
    in.m_worldMin = mine.m_settings.m_worldMin;
    in.m_voxelSize = mine.m_settings.m_voxelSize;
    internal::BuildSurfaceNetsMesh(in, work.m_scratch, work.m_mesh);
}

// Runs MeshChunk on the pool. Each task writes only to its own ChunkWork and reads the shared
// field, so the tasks need no lock. It holds references, so the field and the work list must
// outlive it and the list must not grow while tasks exist.
class MeshTask final : public jobs::Job {
public:
    MeshTask(const MineField& mine, ChunkWork& work) : m_mine(mine), m_work(work) {}
    void Run() override { MeshChunk(m_mine, m_work); }
    void Apply() override {}
    const MineField& m_mine;
    ChunkWork& m_work;
};

// Times are the shortest of the repeats; the counts describe one pass over the block.
struct OursResult {
    double m_secondsOneThread = 0.0;
    double m_secondsAllThreads = 0.0;
    std::size_t m_triangles = 0;
    std::size_t m_vertices = 0;
    int m_meshedChunks = 0;
};

// Meshes the same list of chunks first in a plain loop on the calling thread, then as one job per
// chunk on a pool with the given number of workers. Both parts keep the shortest repeat, which is
// the one least disturbed by other work on the machine. The list is complete before any task takes
// a reference into it.
OursResult MeasureOurs(const MineField& mine, int repeats, int threads) {
    std::vector<ChunkWork> work;
    for (int z = 0; z < mine.m_chunksPerAxis; ++z) {
        for (int y = 0; y < mine.m_chunksPerAxis; ++y) {
            for (int x = 0; x < mine.m_chunksPerAxis; ++x) {
                work.emplace_back();
                work.back().m_coord = {mine.m_first.x + x, mine.m_first.y + y, mine.m_first.z + z};
            }
        }
    }
    OursResult result;
    // Larger than any real time, so the first repeat always replaces it.
    result.m_secondsOneThread = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Clock::now();
        for (ChunkWork& w : work) {
            MeshChunk(mine, w);
        }
        result.m_secondsOneThread =
            std::min(result.m_secondsOneThread, Seconds(Clock::now() - start));
    }
    // Counted outside the timed loops, from the meshes the last single-threaded repeat left
    // behind.
    for (const ChunkWork& w : work) {
        result.m_triangles += w.m_mesh.m_indices.size() / 3;
        result.m_vertices += w.m_mesh.m_positions.size();
        result.m_meshedChunks += w.m_mesh.Empty() ? 0 : 1;
    }

    jobs::JobPool pool({.m_workerCount = threads});
    std::vector<std::unique_ptr<MeshTask>> tasks;
    for (ChunkWork& w : work) {
        tasks.push_back(std::make_unique<MeshTask>(mine, w));
    }
    result.m_secondsAllThreads = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Clock::now();
        // The same task objects are submitted again in each repeat, so creating them is not part
        // of the time.
        for (auto& task : tasks) {
            pool.Submit(*task);
        }
        // The clock stops after this wait and before ApplyFinished, so handing back the results is
        // not timed. ApplyFinished must still run before the next repeat submits the same tasks
        // again.
        pool.mainQueue().WaitUntilDrained();
        result.m_secondsAllThreads =
            std::min(result.m_secondsAllThreads, Seconds(Clock::now() - start));
        pool.ApplyFinished();
    }
    return result;
}

// The memory floor of meshing: one plain pass over every sample of the same chunks, field
// and texture both (what the mesher reads), counting sign changes along x so that nothing can
// be left out. Chunks the mine never touched are made from the base shape first, untimed, so
// the scan reads stored samples everywhere.
double MeasureScan(const MineField& mine, int repeats, std::size_t& crossings,
                   std::uint32_t& materialBits) {
    const internal::VoxelField& field = mine.m_field;
    // Owns the base chunks made here, while the list below mixes pointers to them with pointers
    // into the field. Growing this vector moves the owners and not the chunks, so those pointers
    // stay valid until the function returns.
    std::vector<std::unique_ptr<internal::ChunkData>> made;
    std::vector<const internal::ChunkData*> chunks;
    for (int z = 0; z < mine.m_chunksPerAxis; ++z) {
        for (int y = 0; y < mine.m_chunksPerAxis; ++y) {
            for (int x = 0; x < mine.m_chunksPerAxis; ++x) {
                const ChunkCoord c{mine.m_first.x + x, mine.m_first.y + y, mine.m_first.z + z};
                const internal::ChunkData* d = field.Chunk(field.ChunkIndex(c));
                if (d == nullptr) {
                    made.push_back(field.MakeBaseChunk(c));
                    d = made.back().get();
                }
                chunks.push_back(d);
            }
        }
    }
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Clock::now();
        std::size_t count = 0;
        std::uint32_t materials = 0;
        for (const internal::ChunkData* d : chunks) {
            const std::int16_t* f = d->m_field.data();
            const std::uint16_t* m = d->m_material.data();
            const std::size_t samples = d->m_field.size();
            // Starts at 1 because each sample is compared with the one before it. Values 5, 3, -2,
            // -1, 4 count two changes, at -2 and at 4. The walk is flat over the whole array, so
            // the last sample of one row is also compared with the first of the next; the count is
            // a checksum of the work rather than a measure of the surface.
            for (std::size_t i = 1; i < samples; ++i) {
                count += static_cast<std::size_t>((f[i] < 0) != (f[i - 1] < 0));
                materials |= m[i];
            }
        }
        best = std::min(best, Seconds(Clock::now() - start));
        // Leaving through the reference parameters makes both totals visible results, so the
        // compiler cannot drop the loop.
        crossings = count;
        materialBits = materials;
    }
    return best;
}

struct VdbResult {
    double m_secondsOneThread = 0.0;
    double m_secondsAllThreads = 0.0;
    // With no adaptivity asked for, the surface comes out as quads only; one quad corresponds to
    // two of our triangles.
    std::size_t m_quads = 0;
    std::size_t m_activeVoxels = 0;
};

// The same samples as a float grid in metres. The narrow band form keeps only samples inside
// the band active (what a level set holds); the dense form keeps all of them active.
openvdb::FloatGrid::Ptr MakeGrid(const MineField& mine, bool narrowBand) {
    const int n = mine.m_field.n();
    const glm::ivec3 first = glm::ivec3(mine.m_first.x, mine.m_first.y, mine.m_first.z) * n;
    // One more sample than cells on each axis: the same cells our chunks mesh.
    const int count = mine.m_chunksPerAxis * n + 1;
    const float band = mine.m_settings.m_band;
    // Stored samples are integers in which FIELD_MAX stands for a distance of one full band, so
    // half of FIELD_MAX becomes half the band in metres.
    const float toMetres = band / static_cast<float>(internal::FIELD_MAX);
    // The background value is the positive band, so space without samples counts as outside the
    // surface.
    openvdb::FloatGrid::Ptr grid = openvdb::FloatGrid::create(band);
    grid->setTransform(
        openvdb::math::Transform::createLinearTransform(mine.m_settings.m_voxelSize));
    grid->setGridClass(openvdb::GRID_LEVEL_SET);
    auto access = grid->getAccessor();
    for (int z = 0; z < count; ++z) {
        for (int y = 0; y < count; ++y) {
            for (int x = 0; x < count; ++x) {
                const float v =
                    static_cast<float>(mine.m_field.FieldAt(first + glm::ivec3(x, y, z))) *
                    toMetres;
                const openvdb::Coord c(x, y, z);
                // Samples at or beyond the band are written as inactive values. They keep their
                // sign, but do not count as active voxels.
                if (!narrowBand || std::fabs(v) < band) {
                    access.setValue(c, v);
                } else {
                    access.setValueOff(c, v);
                }
            }
        }
    }
    if (narrowBand) {
        // The fill goes first: it sets inactive values to plus or minus the background according
        // to the side they lie on. Only then are whole nodes uniform, and pruning can collapse
        // them into single tiles. The dense grid skips both steps, so it stays fully stored.
        openvdb::tools::signedFloodFill(grid->tree());
        grid->tree().prune();
    }
    return grid;
}

VdbResult MeasureOpenVdb(const openvdb::FloatGrid& grid, int repeats) {
    VdbResult result;
    result.m_activeVoxels = grid.activeVoxelCount();
    std::vector<openvdb::Vec3s> points;
    std::vector<openvdb::Vec4I> quads;
    // One timed run. The output vectors are emptied before the clock starts and keep their memory,
    // so later runs are not charged for growing them from nothing.
    auto once = [&] {
        points.clear();
        quads.clear();
        const auto start = Clock::now();
        openvdb::tools::volumeToMesh(grid, points, quads, 0.0);
        return Seconds(Clock::now() - start);
    };
    {
        // Limits TBB to one thread only while this object lives. The inner block ends its life
        // before the second loop, which then runs with TBB's normal parallelism.
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        result.m_secondsOneThread = 1e30;
        for (int r = 0; r < repeats; ++r) {
            result.m_secondsOneThread = std::min(result.m_secondsOneThread, once());
        }
    }
    result.m_secondsAllThreads = 1e30;
    for (int r = 0; r < repeats; ++r) {
        result.m_secondsAllThreads = std::min(result.m_secondsAllThreads, once());
    }
    result.m_quads = quads.size();
    return result;
}

// ---- Digging --------------------------------------------------------------------------

// Sinks that read what they get, as the render and physics helpers would before uploading.
class TouchingSinks final : public RenderSink, public ColliderSink {
public:
    void OnChunkMesh(ChunkCoord, const ChunkMesh& mesh) override {
        m_vertices += mesh.m_positions.size();
        ++m_calls;
    }
    void OnChunkCollider(ChunkCoord, const CollisionMeshView& mesh) override {
        m_triangles += mesh.m_indices.size() / 3;
        ++m_calls;
    }
    void OnChunkRemoved(ChunkCoord) override { ++m_calls; }
    std::size_t m_vertices = 0;
    std::size_t m_triangles = 0;
    // MeasureDigs compares this before and after ProcessFinished to tell a call that delivered
    // something from an empty poll.
    std::size_t m_calls = 0;
};

// The two vectors hold one entry per timed dig, in digging order. The per-dig and per-chunk
// averages cover the same timed digs, while the memory and save figures are taken after all digs.
struct DigResults {
    std::vector<double> m_latencyMs;
    std::vector<double> m_mainThreadMs;
    double m_rssBeforeMb = 0.0;
    double m_rssAfterMb = 0.0;
    TerrainStats m_stats;
    std::size_t m_saveBytes = 0;
    std::size_t m_savedChunks = 0;
    double m_persistMs = 0.0;
    double m_initialBuildMs = 0.0;
    double m_loadMs = 0.0;
    double m_editMsPerDig = 0.0;
    double m_meshesPerDig = 0.0;
    double m_meshMsPerChunk = 0.0;
};

// Builds a default terrain, digs one request at a time and waits for each to complete before
// sending the next, so a latency never includes a queue of earlier digs. It then saves the result
// and loads it into a second terrain. The pool, sinks and store are declared before the terrain
// that uses them, so they are destroyed after it.
DigResults MeasureDigs(int latencyDigs, int totalDigs, int threads) {
    DigResults out;
    // Read before the pool exists, so the growth reported later covers the worker threads as well
    // as the terrain.
    out.m_rssBeforeMb = ResidentMegabytes();
    jobs::JobPool pool({.m_workerCount = threads});
    TouchingSinks sinks;
    MemoryChunkStore store;
    TerrainCreateResult created =
        Terrain::Create(TerrainSettings{}, pool, {&sinks, &sinks}, &store);
    Terrain& terrain = *created.m_terrain;
    const auto buildStart = Clock::now();
    // The first build is worked off before any dig, so its mesh jobs do not delay the first timed
    // request.
    terrain.ProcessUntilIdle(120.0);
    out.m_initialBuildMs = Seconds(Clock::now() - buildStart) * 1e3;

    // The counters already include the initial build; subtracting this snapshot leaves only what
    // the digs added.
    const TerrainStats atStart = terrain.stats();
    // A tunnel spiralling down the shaft, one shovel scoop every 0.36 m.
    for (int i = 0; i < totalDigs; ++i) {
        // At a radius of 9 m, 0.04 rad is an arc of 0.36 m. One turn takes about 157 digs and
        // sinks about 7.9 m, so later turns cut mostly fresh ground; the last of 2000 digs lies at
        // y = -100.95.
        const float angle = 0.04f * static_cast<float>(i);
        DigRequest r;
        r.m_position = {17.5f + 9.0f * std::cos(angle), -1.0f - 0.05f * static_cast<float>(i),
                        17.5f + 9.0f * std::sin(angle)};
        r.m_brush = Brush::ROUNDED_CUBE;
        r.m_action = DigAction::DIG;
        r.m_textureIndex = 4;
        r.m_opacity = 50.0f;
        r.m_size = 4.0f;
        bool done = false;
        Clock::time_point finished;
        // Captures locals of this loop pass by reference, so the pass must not end before the
        // callback has run; the wait on done below ensures that. Both are plain variables, which
        // relies on the callback running on this thread.
        r.m_onComplete = [&] {
            done = true;
            finished = Clock::now();
        };
        const auto start = Clock::now();
        // A refused request may never call back, and the wait below would then not end.
        if (!terrain.Dig(std::move(r))) {
            std::cerr << "dig refused\n";
            std::exit(1);
        }
        // Sums the ProcessFinished calls only. The time spent inside Dig itself belongs to the
        // latency, whose clock is already running.
        double mainMs = 0.0;
        while (!done) {
            const std::size_t before = sinks.m_calls;
            const auto call = Clock::now();
            terrain.ProcessFinished();
            const double ms = Seconds(Clock::now() - call) * 1e3;
            // Only calls that handed something over count as the frame's share; the empty
            // polls in between stand for frames that would not have called at all.
            if (sinks.m_calls != before || done) {
                mainMs += ms;
            } else {
                // Yields the core to the workers between polls. A finished dig is noticed only at
                // the next poll, so a latency can include about one such pause.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        if (i < latencyDigs) {
            out.m_latencyMs.push_back(Seconds(finished - start) * 1e3);
            out.m_mainThreadMs.push_back(mainMs);
        }
        // Taken once, right after the last timed dig, so the averages leave out the remaining digs
        // that only serve the memory figures. As an example, 3000 meshes over 1000 digs are 3 per
        // dig, and 0.6 s of meshing for them is 0.2 ms per chunk. The lower bound of 1 prevents a
        // division by zero when nothing was meshed.
        if (i + 1 == latencyDigs) {
            const TerrainStats s = terrain.stats();
            out.m_editMsPerDig = (s.m_editSeconds - atStart.m_editSeconds) * 1e3 / latencyDigs;
            out.m_meshesPerDig =
                static_cast<double>(s.m_meshesBuilt - atStart.m_meshesBuilt) / latencyDigs;
            out.m_meshMsPerChunk = (s.m_meshSeconds - atStart.m_meshSeconds) * 1e3 /
                                   static_cast<double>(std::max<std::uint64_t>(
                                       1, s.m_meshesBuilt - atStart.m_meshesBuilt));
        }
    }
    // Lets outstanding work finish first, so the statistics and the resident memory describe a
    // terrain at rest.
    terrain.ProcessUntilIdle();
    out.m_stats = terrain.stats();
    out.m_rssAfterMb = ResidentMegabytes();
    const auto persistStart = Clock::now();
    const PersistResult saved = terrain.PersistAll();
    out.m_persistMs = Seconds(Clock::now() - persistStart) * 1e3;
    out.m_saveBytes = store.TotalBytes();
    out.m_savedChunks = saved.m_chunksWritten;

    // Start-up of the next session: read the save and mesh the world.
    TouchingSinks sinks2;
    // Created outside the timed span, on the same pool and the same store. The first terrain is
    // still alive here, but the resident memory has already been read and does not include this
    // one.
    TerrainCreateResult again =
        Terrain::Create(TerrainSettings{}, pool, {&sinks2, &sinks2}, &store);
    const auto loadStart = Clock::now();
    const LoadReport report = again.m_terrain->LoadPersisted();
    again.m_terrain->ProcessUntilIdle(120.0);
    out.m_loadMs = Seconds(Clock::now() - loadStart) * 1e3;
    // Goes to the error stream and does not stop the run, so the standard output stays valid JSON.
    if (!report.m_problems.empty()) {
        std::cerr << "load problems: " << report.m_problems.front() << "\n";
    }
    return out;
}

} // namespace
} // namespace engine::terrain::bench

// Runs the digging part and the meshing part in turn and collects their figures in one object,
// printed once at the end. Each --only option switches the other part off, so giving both leaves
// just the quick flag and the thread count. An unknown argument returns 2 before anything is
// measured.
int main(int argc, char** argv) {
    using namespace engine::terrain::bench;
    bool quick = false;
    bool digPart = true;
    bool meshPart = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else if (std::strcmp(argv[i], "--only=dig") == 0) {
            meshPart = false;
        } else if (std::strcmp(argv[i], "--only=mesh") == 0) {
            digPart = false;
        } else {
            std::cerr << "usage: terrain_bench [--quick] [--only=dig|--only=mesh]\n";
            return 2;
        }
    }
    // The library may report 0 when it cannot tell the number of cores; at least one thread is
    // used then.
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int meshRepeats = quick ? 3 : 15;
    const int vdbRepeats = quick ? 2 : 6;
    // Must come before the first grid is made.
    openvdb::initialize();

    // The ordered form keeps the keys in the order they are added.
    nlohmann::ordered_json j;
    j["quick"] = quick;
    j["threads"] = threads;

    // Digging first, so the resident memory it reports is the terrain's and not the meshing
    // comparison's.
    if (digPart) {
        // One worker fewer than there are threads leaves a core for this thread, which polls for
        // results. The key names below contain the 2000 passed here, so the two must change
        // together.
        const DigResults digs = MeasureDigs(1000, 2000, std::max(1, threads - 1));
        const double frameMs = 1000.0 / 60.0;
        j["dig_count_timed"] = digs.m_latencyMs.size();
        j["dig_ms_p50"] = Percentile(digs.m_latencyMs, 0.5);
        j["dig_ms_p99"] = Percentile(digs.m_latencyMs, 0.99);
        j["dig_ms_max"] = Percentile(digs.m_latencyMs, 1.0);
        // Share of a 60 Hz frame, 16.67 ms: a latency of 5 ms gives 0.3.
        j["dig_p99_frame_fraction"] = Percentile(digs.m_latencyMs, 0.99) / frameMs;
        j["dig_edit_ms_mean"] = digs.m_editMsPerDig;
        j["dig_meshes_per_dig"] = digs.m_meshesPerDig;
        j["dig_mesh_ms_per_chunk"] = digs.m_meshMsPerChunk;
        j["main_thread_ms_p50"] = Percentile(digs.m_mainThreadMs, 0.5);
        j["main_thread_ms_p99"] = Percentile(digs.m_mainThreadMs, 0.99);
        j["main_thread_frame_fraction"] = Percentile(digs.m_mainThreadMs, 0.99) / frameMs;
        j["memory_mb_after_2000_digs"] =
            static_cast<double>(digs.m_stats.m_storedBytes + digs.m_stats.m_scratchBytes) /
            (1024.0 * 1024.0);
        j["stored_chunks_after_2000_digs"] = digs.m_stats.m_storedChunks;
        j["rss_growth_mb_after_2000_digs"] = digs.m_rssAfterMb - digs.m_rssBeforeMb;
        j["save_mb_after_2000_digs"] = static_cast<double>(digs.m_saveBytes) / (1024.0 * 1024.0);
        j["persist_ms"] = digs.m_persistMs;
        j["initial_mesh_ms"] = digs.m_initialBuildMs;
        j["load_and_mesh_ms"] = digs.m_loadMs;
    }
    if (meshPart) {

        const MineField mine(5);
        const OursResult ours = MeasureOurs(mine, meshRepeats, threads);
        std::size_t crossings = 0;
        std::uint32_t materialBits = 0;
        const double scanSeconds = MeasureScan(mine, meshRepeats, crossings, materialBits);
        // Every rate below divides this same cell count by a time, also for the narrow band grid
        // that keeps fewer voxels active. The rates therefore compare the time taken for the same
        // block.
        const double voxels = static_cast<double>(mine.Voxels());
        const openvdb::FloatGrid::Ptr band = MakeGrid(mine, true);
        const VdbResult vdb = MeasureOpenVdb(*band, vdbRepeats);
        const openvdb::FloatGrid::Ptr dense = MakeGrid(mine, false);
        const VdbResult vdbDense = MeasureOpenVdb(*dense, vdbRepeats);

        j["mesh_field_voxels"] = mine.Voxels();
        j["mesh_field_spheres"] = mine.m_spheres;
        j["mesh_triangles"] = ours.m_triangles;
        j["mesh_voxels_per_s_1t"] = voxels / ours.m_secondsOneThread;
        j["mesh_voxels_per_s_mt"] = voxels / ours.m_secondsAllThreads;
        j["openvdb_quads"] = vdb.m_quads;
        j["openvdb_active_voxels"] = vdb.m_activeVoxels;
        j["openvdb_voxels_per_s_1t"] = voxels / vdb.m_secondsOneThread;
        j["openvdb_voxels_per_s_mt"] = voxels / vdb.m_secondsAllThreads;
        // Their time over ours, so above 1 our mesher is faster: 0.2 s against 0.05 s gives 4.
        j["mesh_ratio_1t"] = vdb.m_secondsOneThread / ours.m_secondsOneThread;
        j["mesh_ratio_mt"] = vdb.m_secondsAllThreads / ours.m_secondsAllThreads;
        j["scan_voxels_per_s"] = voxels / scanSeconds;
        j["scan_sign_changes"] = crossings;
        j["scan_material_bits"] = materialBits;
        // Here our time is on top: 1 would mean meshing costs no more than reading the samples
        // once, and larger values are further from that floor.
        j["scan_floor_ratio"] = ours.m_secondsOneThread / scanSeconds;
        j["openvdb_dense_voxels_per_s_1t"] = voxels / vdbDense.m_secondsOneThread;
        j["openvdb_dense_voxels_per_s_mt"] = voxels / vdbDense.m_secondsAllThreads;
        j["mesh_ratio_dense_1t"] = vdbDense.m_secondsOneThread / ours.m_secondsOneThread;
        j["mesh_ratio_dense_mt"] = vdbDense.m_secondsAllThreads / ours.m_secondsAllThreads;
    }

    std::cout << j.dump(2) << std::endl;
    return 0;
}
