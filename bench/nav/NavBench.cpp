// The navigation mesh over the benchmarks' mine field (the standard world with the 40 m cube
// of tunnels and caves under x, z = 0..40), printed as JSON:
//   full_build_ms              building every tile from the dug ground (all workers)
//   tile_rebuild_p99_ms        worker time to rebuild the tiles of one shovel dig, all its
//                              tiles and footprints added up (p99)
//   tile_latency_p99_ms        wall time from the dig's hand-over to its tiles swapped in,
//                              the tiles built side by side (p99)
//   main_thread_frame_fraction the dearest ProcessFinished of one dig on the main thread
//                              (taking finished work, swapping the tiles in, sending the
//                              rebuilds), as a fraction of a 60 Hz frame (p99)
//   main_handover_frame_fraction  the copy of the dig's chunk meshes inside the terrain's
//                              hand-over, on the main thread, same unit (p99): the terrain's
//                              meshes are only lent for the call, so this is memory bandwidth
//   path_query_us              one path across the mine, corridor and corner points (mean)
//   agents20_frame_fraction    one crowd update of 20 walking agents, fraction of a frame (mean)
// Costs are CPU time of the thread that pays them; latencies and the full build are wall time.
// Goals: p99 rebuild under 66 ms (four frames), at most 0.01 of a frame on the main thread
// for the swap, 20 agents at most 0.02 of a frame.
#include "MineFieldLayout.h"
#include "engine/jobs/JobPool.h"
#include "engine/nav/ColliderFanOut.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSink.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr int CHUNKS_PER_AXIS = 5;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// CPU time of this thread: the machines the benchmark runs on are often busy with builds, and
// a main thread switched out mid-call would be charged for them in wall time.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

} // namespace

int main() {
    jobs::JobPool pool;
    const terrain::TerrainSettings settings = terrain::bench::MineFieldSettings();
    auto nav = nav::NavMesh::Create({}, nav::NavMeshLayout::FromTerrain(settings), pool);
    if (!nav.m_mesh) {
        std::fprintf(stderr, "nav_bench: %s\n", nav.m_error.c_str());
        return 1;
    }
    nav::NavMesh& mesh = *nav.m_mesh;
    nav::NavMeshSink navSink(mesh);
    nav::ColliderFanOut colliders{&navSink};
    auto created = terrain::Terrain::Create(settings, pool, {nullptr, &colliders}, nullptr);
    if (!created.m_terrain) {
        std::fprintf(stderr, "nav_bench: %s\n", created.m_error.c_str());
        return 1;
    }
    terrain::Terrain& ground = *created.m_terrain;

    // The ground as a saved game would bring it back: dug, then meshed in one pass.
    mesh.SetRebuildsHeld(true);
    for (const auto& hole : terrain::bench::MineFieldLayout(settings, CHUNKS_PER_AXIS)) {
        terrain::DigRequest r;
        r.m_position = hole.m_centre;
        r.m_size = hole.m_radius;
        r.m_opacity = 100.0f;
        r.m_textureIndex = hole.m_textureIndex;
        (void)ground.Dig(std::move(r));
    }
    ground.ProcessFinished();
    if (!ground.ProcessUntilIdle(600.0)) {
        std::fprintf(stderr, "nav_bench: the terrain did not finish meshing\n");
        return 1;
    }
    const Clock::time_point buildStart = Clock::now();
    mesh.SetRebuildsHeld(false);
    if (!mesh.ProcessUntilReady(600.0)) {
        std::fprintf(stderr, "nav_bench: the full build did not finish\n");
        return 1;
    }
    const double fullBuild = Seconds(buildStart, Clock::now());
    const nav::NavMeshStats built = mesh.stats();

    // Shovel digs (the request's defaults: a 4 m sphere at opacity 50) on walkable floor of
    // the mine, one at a time.
    std::mt19937 random(99u);
    std::uniform_real_distribution<float> across(2.0f, 38.0f);
    std::uniform_real_distribution<float> down(-38.0f, -2.0f);
    std::vector<double> rebuildSeconds;
    std::vector<double> latencySeconds;
    std::vector<double> mainSeconds;
    std::vector<double> copySeconds;
    std::vector<double> tilesPerDig;
    std::vector<double> bytesPerDig;
    std::vector<double> trianglesPerDig;
    std::vector<double> chunksPerDig;
    for (int dig = 0; dig < 200; ++dig) {
        nav::NavPoint floor;
        const glm::vec3 probe{across(random), down(random), across(random)};
        if (!mesh.FindNearest(probe, {4.0f, 4.0f, 4.0f}, 1, floor)) {
            --dig;
            continue;
        }
        terrain::DigRequest r;
        r.m_position = floor.m_position;
        (void)ground.Dig(std::move(r));
        const nav::NavMeshStats before = mesh.stats();
        if (!ground.ProcessUntilIdle(30.0)) {
            std::fprintf(stderr, "nav_bench: a dig did not finish\n");
            return 1;
        }
        const Clock::time_point handedOver = Clock::now();
        const double copy = mesh.stats().m_mainSeconds - before.m_mainSeconds;
        double dearestFrame = 0.0;
        while (!mesh.IsReady()) {
            const double frame = ThreadSeconds();
            mesh.ProcessFinished();
            dearestFrame = std::max(dearestFrame, ThreadSeconds() - frame);
            if (!mesh.IsReady()) {
                mesh.WaitForJobs();
            }
        }
        latencySeconds.push_back(Seconds(handedOver, Clock::now()));
        const nav::NavMeshStats after = mesh.stats();
        rebuildSeconds.push_back(after.m_buildSeconds - before.m_buildSeconds +
                                 after.m_diffSeconds - before.m_diffSeconds);
        mainSeconds.push_back(dearestFrame);
        copySeconds.push_back(copy);
        bytesPerDig.push_back(static_cast<double>(after.m_bytesCopied - before.m_bytesCopied));
        chunksPerDig.push_back(static_cast<double>(after.m_chunkUpdates - before.m_chunkUpdates));
        trianglesPerDig.push_back(
            static_cast<double>(after.m_trianglesRasterised - before.m_trianglesRasterised));
        tilesPerDig.push_back(static_cast<double>(after.m_tilesSwapped - before.m_tilesSwapped));
    }

    // Paths across the mine: from near one top corner of the cube to a point deep on the far
    // side, between random floor points.
    std::array<nav::NavPolyId, 512> corridor{};
    std::array<glm::vec3, 128> points{};
    std::vector<double> pathSeconds;
    int complete = 0;
    for (int i = 0; i < 200; ++i) {
        nav::NavPoint a;
        nav::NavPoint b;
        if (!mesh.FindNearest({across(random), 0.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, 1, a) ||
            !mesh.FindNearest({across(random), 0.0f, 38.0f}, {2.0f, 2.0f, 2.0f}, 1, b)) {
            continue;
        }
        const double start = ThreadSeconds();
        const nav::NavPathResult path =
            mesh.FindPath(a.m_position, b.m_position, 1, corridor, points);
        pathSeconds.push_back(ThreadSeconds() - start);
        complete += path.m_status == nav::NavPathStatus::COMPLETE ? 1 : 0;
    }

    // Twenty agents walking to random points of the surface over the mine, given new goals
    // as they arrive.
    auto crowdMade = nav::NavCrowd::Create(mesh, {});
    if (!crowdMade.m_crowd) {
        std::fprintf(stderr, "nav_bench: %s\n", crowdMade.m_error.c_str());
        return 1;
    }
    nav::NavCrowd& crowd = *crowdMade.m_crowd;
    std::vector<nav::NavAgentId> agents;
    auto goal = [&] { return glm::vec3(across(random), 0.0f, across(random)); };
    while (agents.size() < 20) {
        const nav::NavAgentId id = crowd.AddAgent(goal(), {});
        if (id.Valid()) {
            crowd.SetDestination(id, goal());
            agents.push_back(id);
        }
    }
    std::vector<double> crowdSeconds;
    for (int frame = 0; frame < 600; ++frame) {
        const double start = ThreadSeconds();
        crowd.Update(static_cast<float>(FRAME_SECONDS));
        crowdSeconds.push_back(ThreadSeconds() - start);
        for (const nav::NavAgentId id : agents) {
            if (crowd.DistanceToDestination(id) < 0.5f) {
                crowd.SetDestination(id, goal());
            }
        }
    }

    nlohmann::json out;
    out["full_build_ms"] = fullBuild * 1e3;
    out["full_build_tiles"] = built.m_tilesWithMesh;
    out["full_build_polygons"] = built.m_polygons;
    out["full_build_worker_ms"] = built.m_buildSeconds * 1e3;
    out["workers"] = pool.workerCount();
    out["tile_rebuild_p99_ms"] = Percentile(rebuildSeconds, 0.99) * 1e3;
    out["tile_rebuild_p50_ms"] = Percentile(rebuildSeconds, 0.5) * 1e3;
    out["tiles_per_dig_mean"] = Mean(tilesPerDig);
    out["chunks_per_dig_mean"] = Mean(chunksPerDig);
    out["triangles_rasterised_per_dig_mean"] = Mean(trianglesPerDig);
    out["handover_kb_per_dig_mean"] = Mean(bytesPerDig) / 1024.0;
    out["tile_latency_p99_ms"] = Percentile(latencySeconds, 0.99) * 1e3;
    out["main_thread_frame_fraction"] = Percentile(mainSeconds, 0.99) / FRAME_SECONDS;
    out["main_handover_frame_fraction"] = Percentile(copySeconds, 0.99) / FRAME_SECONDS;
    out["path_query_us"] = Mean(pathSeconds) * 1e6;
    out["path_query_p99_us"] = Percentile(pathSeconds, 0.99) * 1e6;
    out["paths_complete"] = complete;
    out["paths_tried"] = pathSeconds.size();
    out["agents20_frame_fraction"] = Mean(crowdSeconds) / FRAME_SECONDS;
    out["agents20_p99_frame_fraction"] = Percentile(crowdSeconds, 0.99) / FRAME_SECONDS;
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
