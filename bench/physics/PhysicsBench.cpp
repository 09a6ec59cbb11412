// Physics benchmark. The scene: the terrain benchmark's dug test field (a 40 m cube of ground
// with 240 tunnel spheres and 40 caves, dug here through the terrain library), 500 ores
// resting on the tunnel floors, 50 bodies kept bouncing around the caves, a character walking
// on the surface, 100 ray casts and 20 overlap queries per step, and ores' ground checks
// switching their sensing volumes on and off (two new checks a step, ten steps each).
//
// One fixed step's cost is the physics work of the step: the world's step (transforms in,
// simulation, poses out, trigger notices), the step's queries and the character's move. The
// collider replacement cost is that of one chunk's collider after a shovel dig (size 4,
// rounded cube, opacity 50), as the terrain hands the new mesh over: its shape was built on
// the worker that meshed the chunk, so this is the swap. shovel_dig_main_thread_frame_fraction
// is a whole shovel dig's share of the main thread with its colliders. Prints one JSON object;
// the goals' keys are step_mean_frame_fraction, step_p99_frame_fraction and
// collider_replace_frame_fraction (fractions of a 60 Hz frame). The character's own goal is
// character_move_frame_fraction, and the same for a character walking the tunnels and one
// pressed into the walls of a narrow dug shaft (tunnel_/shaft_character_move_frame_fraction).
// `--quick` runs fewer steps.
#include "MineFieldLayout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobPool.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainColliderSink.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;
namespace terrain = engine::terrain;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double STEP_SECONDS = 0.02;
constexpr int CHUNKS_PER_AXIS = 5; // the terrain benchmark's field: 5 x 5 x 5 chunks of 8 m

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t i =
        std::min(values.size() - 1,
                 static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
    return values[i];
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// What one step's physics work cost, added up by the parts below.
struct StepCost {
    double world = 0.0;
    double rays = 0.0;
    double overlaps = 0.0;
    double character = 0.0;
    [[nodiscard]] double Total() const { return world + rays + overlaps + character; }
};

// Registered around the physics world, so the pair times the world's own fixed step.
class WorldStepClock final : public engine::EngineSystem {
public:
    WorldStepClock(StepCost& cost, bool start, Clock::time_point& mark)
        : _cost(cost), _start(start), _mark(mark) {}
    void OnFixedStep(float /*dt*/) override {
        if (_start) {
            _mark = Clock::now();
        } else {
            _cost.world += Seconds(_mark, Clock::now());
        }
    }

private:
    StepCost& _cost;
    bool _start;
    Clock::time_point& _mark;
};

// Times every collider hand-over the terrain makes.
class TimedSink final : public terrain::ColliderSink {
public:
    explicit TimedSink(engine::TerrainColliderSink& inner) : _inner(inner) {}
    // The shape is built on the worker, as the game's sink does; only the swap is timed.
    std::unique_ptr<terrain::ColliderBuild>
    BuildOnWorker(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh) override {
        return _inner.BuildOnWorker(chunk, mesh);
    }
    void OnChunkColliderBuilt(terrain::ChunkCoord chunk, const terrain::CollisionMeshView& mesh,
                              std::unique_ptr<terrain::ColliderBuild> built) override {
        const bool replacing = _inner.ColliderOf(chunk) != nullptr;
        const auto t0 = Clock::now();
        _inner.OnChunkColliderBuilt(chunk, mesh, std::move(built));
        Record(replacing, Seconds(t0, Clock::now()), mesh);
    }
    void OnChunkCollider(terrain::ChunkCoord chunk,
                         const terrain::CollisionMeshView& mesh) override {
        const bool replacing = _inner.ColliderOf(chunk) != nullptr;
        const auto t0 = Clock::now();
        _inner.OnChunkCollider(chunk, mesh);
        Record(replacing, Seconds(t0, Clock::now()), mesh);
    }
    void Record(bool replacing, double s, const terrain::CollisionMeshView& mesh) {
        ++calls;
        if (replacing && recording) {
            replaceSeconds.push_back(s);
            replaceTriangles.push_back(static_cast<double>(mesh.m_indices.size() / 3));
        }
    }
    std::size_t calls = 0;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override { _inner.OnChunkRemoved(chunk); }

    bool recording = false;
    std::vector<double> replaceSeconds;
    std::vector<double> replaceTriangles;

private:
    engine::TerrainColliderSink& _inner;
};

// The game's movement in miniature: walk a circle, with gravity.
class Walker final : public engine::Behaviour {
public:
    explicit Walker(StepCost& cost) : _cost(cost) {}
    void Update() override {
        auto* controller = gameObject().GetComponent<engine::CharacterController>();
        const float dt = engine::Time::deltaTime();
        _angle += dt * 0.5f;
        const Vec3 walk = Vec3(std::cos(_angle), 0.0f, std::sin(_angle)) * 4.0f;
        const float f = std::max(controller->velocity().y, -30.0f) - 20.0f * dt;
        const auto t0 = Clock::now();
        controller->Move(Vec3(walk.x, f, walk.z) * dt);
        _cost.character += Seconds(t0, Clock::now());
    }

private:
    StepCost& _cost;
    float _angle = 0.0f;
};

// The per-step query load, the kicks that keep the movers moving and the ground checks.
class Load final : public engine::Behaviour {
public:
    explicit Load(StepCost& cost) : _cost(cost) {}

    std::vector<Vec3> rayOrigins;
    std::vector<Vec3> rayDirections;
    std::vector<Vec3> overlapCentres;
    std::vector<engine::RigidBody*> movers;
    std::vector<engine::SphereCollider*> senses;
    engine::LayerMask rayMask;
    engine::LayerMask overlapMask;
    long hits = 0;
    long found = 0;

    void FixedUpdate() override {
        engine::RaycastHit hit;
        const auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i) {
            const size_t k = (_cursor + static_cast<size_t>(i)) % rayOrigins.size();
            hits += engine::Physics::Raycast(rayOrigins[k], rayDirections[k], 8.0f, rayMask, hit)
                        ? 1
                        : 0;
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < 20; ++i) {
            const size_t k = (_cursor + static_cast<size_t>(i)) % overlapCentres.size();
            found += engine::Physics::OverlapSphere(overlapCentres[k], 4.1f, overlapMask, _buffer);
        }
        _cost.rays += Seconds(t0, t1);
        _cost.overlaps += Seconds(t1, Clock::now());
        _cursor += 100;
        // Each mover gets a kick once a second, staggered over the steps.
        for (size_t i = _step % 50; i < movers.size(); i += 50) {
            const float a = static_cast<float>(_step) * 0.37f + static_cast<float>(i);
            movers[i]->AddForce(Vec3(std::cos(a) * 2.0f, 4.0f, std::sin(a) * 2.0f),
                                engine::ForceMode::VELOCITY_CHANGE);
        }
        for (int k = 0; k < 2; ++k) {
            senses[(_step * 2 + static_cast<size_t>(k)) % senses.size()]->SetEnabled(true);
            if (_step >= 10) {
                senses[((_step - 10) * 2 + static_cast<size_t>(k)) % senses.size()]->SetEnabled(
                    false);
            }
        }
        ++_step;
    }

private:
    StepCost& _cost;
    std::array<engine::Collider*, 20> _buffer{};
    size_t _cursor = 0;
    size_t _step = 0;
};

// A character driven the way the game moves it (a walk wish, gravity fed back from the achieved
// velocity), outside the world's steps: the time of every Move.
template <typename Wish>
std::vector<double> DriveCharacter(engine::CharacterController& controller, int frames,
                                   Wish&& wish) {
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(frames));
    const float dt = static_cast<float>(STEP_SECONDS);
    for (int i = 0; i < frames; ++i) {
        const Vec3 walk = wish(i);
        const float fall = std::max(controller.velocity().y, -30.0f) - 20.0f * dt;
        const auto t0 = Clock::now();
        controller.Move(Vec3(walk.x, fall, walk.z) * dt);
        seconds.push_back(Seconds(t0, Clock::now()));
    }
    return seconds;
}

int Run(bool quick) {
    const auto setupStart = Clock::now();
    std::string error;
    auto layers = engine::PhysicsLayers::LoadFile(
        std::string(OREVEIN_SOURCE_DIR) + "/data/level/physics_layers.json", error);
    if (!layers) {
        std::fprintf(stderr, "physics_bench: %s\n", error.c_str());
        return 1;
    }
    engine::PhysicsLayers::SetActive(*layers);
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int ore = engine::LayerMask::NameToLayer("Ore");
    const int collectable = engine::LayerMask::NameToLayer("Collectable");
    const int player = engine::LayerMask::NameToLayer("Player");

    StepCost cost;
    Clock::time_point worldMark;
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 50}};
    WorldStepClock before(cost, true, worldMark);
    runtime.AddSystem(before);
    engine::PhysicsWorld world{runtime};
    WorldStepClock after(cost, false, worldMark);
    runtime.AddSystem(after);
    engine::Scene& scene = runtime.scenes().LoadScene(engine::SceneDefinition{"bench", {}});
    engine::GameObject& terrainRoot = scene.CreateObject("Terrain");
    engine::TerrainColliderSink sink(terrainRoot.transform(), ground);
    TimedSink timed(sink);

    // The dug test field.
    engine::jobs::JobPool pool;
    const terrain::TerrainSettings settings = terrain::bench::MineFieldSettings();
    auto created =
        terrain::Terrain::Create(settings, pool, terrain::TerrainSinks{nullptr, &timed}, nullptr);
    if (!created.m_terrain) {
        std::fprintf(stderr, "physics_bench: the terrain refused its settings: %s\n",
                     created.m_error.c_str());
        return 1;
    }
    terrain::Terrain& field = *created.m_terrain;
    const std::vector<terrain::bench::MineSphere> holes =
        terrain::bench::MineFieldLayout(settings, CHUNKS_PER_AXIS);
    std::vector<const terrain::bench::MineSphere*> tunnels;
    std::vector<const terrain::bench::MineSphere*> caves;
    for (const auto& h : holes) {
        terrain::DigRequest request;
        request.m_position = h.m_centre;
        request.m_brush = terrain::Brush::SPHERE;
        request.m_action = terrain::DigAction::DIG;
        request.m_opacity = 100.0f;
        request.m_size = h.m_radius;
        request.m_textureIndex = h.m_textureIndex;
        if (const auto result = field.Dig(std::move(request)); !result) {
            std::fprintf(stderr, "physics_bench: dig refused: %s\n", result.m_reason.c_str());
            return 1;
        }
        (h.m_cave ? caves : tunnels).push_back(&h);
    }
    field.ProcessFinished();
    if (!field.ProcessUntilIdle(600.0)) {
        std::fprintf(stderr, "physics_bench: the terrain did not finish meshing\n");
        return 1;
    }
    const double terrainSeconds = Seconds(setupStart, Clock::now());

    // Ores dropped into the tunnels come to rest on their floors; movers go to the caves.
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::RigidBody*> ores;
    std::vector<engine::SphereCollider*> senses;
    for (int i = 0; i < 500; ++i) {
        const auto& h = *tunnels[static_cast<size_t>(i) % tunnels.size()];
        const Vec3 offset = Vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f) * h.m_radius;
        engine::GameObject& o = scene.CreateObject("ore");
        o.layer = collectable;
        o.transform().SetPosition(h.m_centre + offset);
        // Ores are small gems with sphere colliders: a sphere against ground triangles is the
        // cheapest contact Bullet has (a box or capsule costs about four times as much).
        o.AddComponent<engine::SphereCollider>(0.12f + 0.06f * unit(rng));
        ores.push_back(&o.AddComponent<engine::RigidBody>());
        auto& sense = o.AddComponent<engine::SphereCollider>(0.4f);
        sense.SetTrigger(true);
        sense.SetEnabled(false);
        senses.push_back(&sense);
    }
    std::vector<engine::RigidBody*> movers;
    for (int i = 0; i < 50; ++i) {
        const auto& h = *caves[static_cast<size_t>(i) % caves.size()];
        engine::GameObject& o = scene.CreateObject("mover");
        o.layer = ore;
        o.transform().SetPosition(h.m_centre +
                                  Vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f) * h.m_radius);
        o.AddComponent<engine::SphereCollider>(0.2f + 0.1f * unit(rng));
        movers.push_back(&o.AddComponent<engine::RigidBody>());
    }
    engine::GameObject& walker = scene.CreateObject("player");
    walker.layer = player;
    walker.transform().SetPosition({-20.0f, 1.0f, -12.0f});
    walker.AddComponent<engine::CharacterController>();
    walker.AddComponent<Walker>(cost);

    // Settle: run until every ore sleeps (a minute of game time at most).
    int resting = 0;
    int settleSteps = 0;
    for (; settleSteps < 3000; ++settleSteps) {
        runtime.Step(STEP_SECONDS);
        if (settleSteps % 50 == 49) {
            resting = static_cast<int>(
                std::count_if(ores.begin(), ores.end(), [](auto* b) { return b->IsSleeping(); }));
            if (resting == static_cast<int>(ores.size())) {
                break;
            }
        }
    }

    Load& load = scene.CreateObject("load").AddComponent<Load>(cost);
    for (int i = 0; i < 1000; ++i) {
        const auto& h = *tunnels[static_cast<size_t>(rng() % tunnels.size())];
        load.rayOrigins.push_back(h.m_centre);
        load.rayDirections.push_back(
            glm::normalize(Vec3(unit(rng) - 0.5f, unit(rng) - 0.7f, unit(rng) - 0.5f)));
        load.overlapCentres.push_back(h.m_centre + Vec3(0.0f, -h.m_radius * 0.5f, 0.0f));
    }
    load.movers = movers;
    load.senses = senses;
    load.rayMask = engine::LayerMask::Of(ground) | engine::LayerMask::Of(collectable);
    load.overlapMask = engine::LayerMask::Of(ore) | engine::LayerMask::Of(collectable);
    runtime.Step(STEP_SECONDS); // starts the load

    const int steps = quick ? 500 : 5000;
    std::vector<double> stepSeconds;
    stepSeconds.reserve(static_cast<size_t>(steps));
    StepCost totals;
    double awakeSum = 0.0;
    for (int i = 0; i < steps; ++i) {
        cost = StepCost{};
        runtime.Step(STEP_SECONDS);
        stepSeconds.push_back(cost.Total());
        totals.world += cost.world;
        totals.rays += cost.rays;
        totals.overlaps += cost.overlaps;
        totals.character += cost.character;
        awakeSum += world.awakeBodyCount();
    }

    // Shovel digs along the tunnels: every chunk collider they change is timed, and so is
    // each dig's whole share of the main thread: the terrain's hand-overs that carried its
    // meshes and colliders, and its callback (polls that handed nothing over stand for frames
    // that would not have called).
    timed.recording = true;
    const int digs = quick ? 30 : 150;
    std::vector<double> digMainSeconds;
    for (int i = 0; i < digs; ++i) {
        const auto& h = *tunnels[static_cast<size_t>(i * 7) % tunnels.size()];
        terrain::DigRequest request;
        request.m_position = h.m_centre + Vec3(0.0f, -h.m_radius, 0.0f);
        request.m_brush = terrain::Brush::ROUNDED_CUBE;
        request.m_size = 4.0f;
        request.m_opacity = 50.0f;
        request.m_textureIndex = 4;
        bool done = false;
        request.m_onComplete = [&done] { done = true; };
        (void)field.Dig(std::move(request));
        double main = 0.0;
        while (!done) {
            const std::size_t callsBefore = timed.calls;
            const auto t0 = Clock::now();
            field.ProcessFinished();
            const double spent = Seconds(t0, Clock::now());
            if (timed.calls != callsBefore || done) {
                main += spent;
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        digMainSeconds.push_back(main);
        field.ProcessUntilIdle(30.0);
    }
    timed.recording = false;

    // The character in the mine. Along the tunnels: towards each next sphere of a tunnel,
    // sliding along its walls, put into the next tunnel when one ends.
    engine::GameObject& miner = scene.CreateObject("miner");
    miner.layer = player;
    auto& minerController = miner.AddComponent<engine::CharacterController>();
    size_t target = 1;
    miner.transform().SetPosition(tunnels[0]->m_centre);
    const int minerFrames = quick ? 1500 : 15000;
    const std::vector<double> tunnelMoves = DriveCharacter(minerController, minerFrames, [&](int) {
        const Vec3 at = miner.transform().position();
        Vec3 to = tunnels[target]->m_centre - at;
        to.y = 0.0f;
        if (glm::length(to) < 0.6f) {
            target = (target + 1) % tunnels.size();
            if (glm::distance(tunnels[target]->m_centre,
                              tunnels[target - (target > 0 ? 1 : 0)]->m_centre) > 3.0f) {
                miner.transform().SetPosition(tunnels[target]->m_centre);
                minerController.ResetVelocity();
            }
            return Vec3(0.0f);
        }
        return glm::normalize(to) * 3.0f;
    });
    // A narrow shaft dug straight down (0.2 m wider than the capsule around), the character
    // at its bottom pressing into the walls in turn: it rests against many triangles at once.
    const Vec3 shaftTop{-10.0f, 0.0f, -25.0f};
    for (float y = 0.0f; y >= -10.0f; y -= 0.25f) {
        terrain::DigRequest request;
        request.m_position = shaftTop + Vec3(0.0f, y, 0.0f);
        request.m_brush = terrain::Brush::SPHERE;
        request.m_action = terrain::DigAction::DIG;
        request.m_opacity = 100.0f;
        request.m_size = 0.6f;
        (void)field.Dig(std::move(request));
    }
    field.ProcessFinished();
    field.ProcessUntilIdle(60.0);
    miner.transform().SetPosition(shaftTop + Vec3(0.0f, -8.0f, 0.0f));
    minerController.ResetVelocity();
    const std::vector<double> shaftMoves =
        DriveCharacter(minerController, minerFrames, [](int frame) {
            const float a = static_cast<float>(frame / 60) * 2.4f;
            return Vec3(std::cos(a), 0.0f, std::sin(a)) * 4.0f;
        });
    const float shaftFeet = miner.transform().position().y;

    size_t colliderTriangles = 0;
    size_t colliders = 0;
    for (const engine::Transform* child : terrainRoot.transform().children()) {
        const auto* c = child->gameObject().GetComponent<engine::MeshCollider>();
        if (c != nullptr && c->isInWorld() && c->mesh()) {
            colliderTriangles += c->mesh()->triangleCount();
            ++colliders;
        }
    }

    const double n = static_cast<double>(steps);
    nlohmann::json out;
    out["step_mean_frame_fraction"] = Mean(stepSeconds) / FRAME_SECONDS;
    out["step_p99_frame_fraction"] = Percentile(stepSeconds, 0.99) / FRAME_SECONDS;
    out["collider_replace_frame_fraction"] = Mean(timed.replaceSeconds) / FRAME_SECONDS;
    out["collider_replace_p99_frame_fraction"] =
        Percentile(timed.replaceSeconds, 0.99) / FRAME_SECONDS;
    out["collider_replace_triangles_mean"] = Mean(timed.replaceTriangles);
    out["shovel_dig_main_thread_frame_fraction"] = Mean(digMainSeconds) / FRAME_SECONDS;
    out["shovel_dig_main_thread_p99_frame_fraction"] =
        Percentile(digMainSeconds, 0.99) / FRAME_SECONDS;
    out["collider_replacements"] = timed.replaceSeconds.size();
    out["step_ms_mean"] = Mean(stepSeconds) * 1e3;
    out["step_ms_p99"] = Percentile(stepSeconds, 0.99) * 1e3;
    out["step_world_ms_mean"] = totals.world / n * 1e3;
    out["step_rays_ms_mean"] = totals.rays / n * 1e3;
    out["step_overlaps_ms_mean"] = totals.overlaps / n * 1e3;
    out["step_character_ms_mean"] = totals.character / n * 1e3;
    out["character_move_frame_fraction"] = totals.character / n / FRAME_SECONDS;
    out["tunnel_character_move_frame_fraction"] = Mean(tunnelMoves) / FRAME_SECONDS;
    out["tunnel_character_move_p99_frame_fraction"] = Percentile(tunnelMoves, 0.99) / FRAME_SECONDS;
    out["shaft_character_move_frame_fraction"] = Mean(shaftMoves) / FRAME_SECONDS;
    out["shaft_character_move_p99_frame_fraction"] = Percentile(shaftMoves, 0.99) / FRAME_SECONDS;
    out["shaft_character_feet_y"] = shaftFeet;
    out["tunnel_character_targets_reached"] = target;
    out["steps"] = steps;
    out["awake_bodies_mean"] = awakeSum / n;
    out["ores_resting_before_measuring"] = resting;
    out["settle_steps"] = settleSteps + 1;
    out["ray_hit_share"] = static_cast<double>(load.hits) / (100.0 * (n + 1.0));
    out["overlap_colliders_per_query"] = static_cast<double>(load.found) / (20.0 * (n + 1.0));
    out["terrain_colliders"] = colliders;
    out["terrain_triangles"] = colliderTriangles;
    out["field_spheres"] = holes.size();
    out["setup_terrain_s"] = terrainSeconds;
    out["quick"] = quick;
    std::printf("%s\n", out.dump(2).c_str());
    scene.DestroyAll();
    runtime.RemoveSystem(after);
    runtime.RemoveSystem(before);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            std::fprintf(stderr, "physics_bench: unknown option '%s' (only --quick is known)\n",
                         argv[i]);
            return 2;
        }
    }
    return Run(quick);
}
