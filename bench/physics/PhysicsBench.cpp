// Physics benchmark: the dug test field (the ground with a few hundred spherical tunnels and
// caves, built through the terrain library), 500 ores resting on the tunnel floors, 50 bodies
// kept moving, a character walking, 100 ray casts and 20 overlap queries per step, and ores'
// ground checks switching their sensing volumes on and off. Prints one JSON object:
//   step_mean_frame_fraction, step_p99_frame_fraction  one fixed step (world step plus the
//                                                       queries and the character's move) as
//                                                       a fraction of a 60 Hz frame
//   collider_replace_frame_fraction                    replacing one chunk's collider after
//                                                       a shovel dig (mean), same unit
// `--quick` runs fewer steps and digs.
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
#include <vector>

#include "engine/core/Behaviour.h"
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

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double STEP_SECONDS = 0.02;
constexpr size_t CAVES = 20;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
    return values[i];
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Times every collider hand-over the terrain makes.
class TimedSink final : public engine::terrain::ColliderSink {
public:
    explicit TimedSink(engine::TerrainColliderSink& inner) : _inner(inner) {}
    void OnChunkCollider(engine::terrain::ChunkCoord chunk, const engine::terrain::CollisionMeshView& mesh) override {
        const bool replacing = _inner.ColliderOf(chunk) != nullptr;
        const auto t0 = Clock::now();
        _inner.OnChunkCollider(chunk, mesh);
        const double s = Seconds(t0, Clock::now());
        if (replacing && recording) {
            replaceSeconds.push_back(s);
            replaceTriangles.push_back(static_cast<double>(mesh.m_indices.size() / 3));
        }
    }
    void OnChunkRemoved(engine::terrain::ChunkCoord chunk) override { _inner.OnChunkRemoved(chunk); }

    bool recording = false;
    std::vector<double> replaceSeconds;
    std::vector<double> replaceTriangles;

private:
    engine::TerrainColliderSink& _inner;
};

// The tunnels and caves of the test field, as open spheres.
struct Hole {
    Vec3 centre;
    float radius;
};

std::vector<Hole> DigTestField(engine::terrain::Terrain& terrain, std::mt19937& rng) {
    std::vector<Hole> holes;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto& s = terrain.settings();
    const Vec3 lo = s.m_digMin + Vec3(4.0f, 0.0f, 4.0f);
    const Vec3 hi = s.m_digMax - Vec3(4.0f, 0.0f, 4.0f);
    // Twelve winding tunnels from the surface down, about twenty spheres each.
    for (int t = 0; t < 12; ++t) {
        Vec3 p(lo.x + unit(rng) * (hi.x - lo.x), -1.0f, lo.z + unit(rng) * (hi.z - lo.z));
        Vec3 heading = glm::normalize(Vec3(unit(rng) - 0.5f, -0.6f, unit(rng) - 0.5f));
        for (int k = 0; k < 20; ++k) {
            const float r = 1.6f + unit(rng) * 0.9f;
            holes.push_back({p, r});
            heading = glm::normalize(heading + Vec3(unit(rng) - 0.5f, (unit(rng) - 0.6f) * 0.6f, unit(rng) - 0.5f) * 0.7f);
            p += heading * 1.6f;
            p.x = std::clamp(p.x, lo.x, hi.x);
            p.z = std::clamp(p.z, lo.z, hi.z);
            p.y = std::clamp(p.y, -70.0f, -1.0f);
        }
    }
    // The caves.
    for (size_t c = 0; c < CAVES; ++c) {
        holes.push_back({Vec3(lo.x + unit(rng) * (hi.x - lo.x), -8.0f - unit(rng) * 60.0f, lo.z + unit(rng) * (hi.z - lo.z)),
                         4.0f + unit(rng) * 2.5f});
    }
    for (const Hole& h : holes) {
        engine::terrain::DigRequest request;
        request.m_position = h.centre;
        request.m_brush = engine::terrain::Brush::SPHERE;
        request.m_action = engine::terrain::DigAction::DIG;
        request.m_opacity = 100.0f;
        request.m_size = h.radius;
        const auto result = terrain.Dig(std::move(request));
        if (!result) {
            std::fprintf(stderr, "physics_bench: dig refused: %s\n", result.m_reason.c_str());
        }
    }
    return holes;
}

// The game's movement in miniature: walk a circle with gravity.
class Walker final : public engine::Behaviour {
public:
    void Update() override {
        auto* controller = gameObject().GetComponent<engine::CharacterController>();
        const float dt = engine::Time::deltaTime();
        _angle += dt * 0.5f;
        const Vec3 walk = Vec3(std::cos(_angle), 0.0f, std::sin(_angle)) * 4.0f;
        const float f = std::max(controller->velocity().y, -30.0f) - 20.0f * dt;
        controller->Move(Vec3(walk.x, f, walk.z) * dt);
    }

private:
    float _angle = 0.0f;
};

// Per-step query load and the bodies kept moving.
class Load final : public engine::Behaviour {
public:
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
        for (int i = 0; i < 100; ++i) {
            const size_t k = (_cursor + static_cast<size_t>(i)) % rayOrigins.size();
            hits += engine::Physics::Raycast(rayOrigins[k], rayDirections[k], 8.0f, rayMask, hit) ? 1 : 0;
        }
        for (int i = 0; i < 20; ++i) {
            const size_t k = (_cursor + static_cast<size_t>(i)) % overlapCentres.size();
            found += engine::Physics::OverlapSphere(overlapCentres[k], 4.1f, overlapMask, _buffer);
        }
        _cursor += 100;
        // Each mover gets a kick once a second, staggered over the steps.
        for (size_t i = _step % 50; i < movers.size(); i += 50) {
            const float a = static_cast<float>(_step) * 0.37f + static_cast<float>(i);
            movers[i]->AddForce(Vec3(std::cos(a) * 2.0f, 4.0f, std::sin(a) * 2.0f), engine::ForceMode::VELOCITY_CHANGE);
        }
        // Two ground checks start per step and last ten steps, like ores freed by digging.
        for (int k = 0; k < 2; ++k) {
            senses[(_step * 2 + static_cast<size_t>(k)) % senses.size()]->SetEnabled(true);
        }
        if (_step >= 10) {
            for (int k = 0; k < 2; ++k) {
                senses[((_step - 10) * 2 + static_cast<size_t>(k)) % senses.size()]->SetEnabled(false);
            }
        }
        ++_step;
    }

private:
    std::array<engine::Collider*, 20> _buffer{};
    size_t _cursor = 0;
    size_t _step = 0;
};

int Run(bool quick) {
    const auto setupStart = Clock::now();
    std::string error;
    auto layers = engine::PhysicsLayers::LoadFile(std::string(OREVEIN_SOURCE_DIR) + "/data/level/physics_layers.json", error);
    if (!layers) {
        std::fprintf(stderr, "physics_bench: %s\n", error.c_str());
        return 1;
    }
    engine::PhysicsLayers::SetActive(*layers);
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int ore = engine::LayerMask::NameToLayer("Ore");
    const int collectable = engine::LayerMask::NameToLayer("Collectable");
    const int player = engine::LayerMask::NameToLayer("Player");

    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 50}};
    engine::PhysicsWorld world{runtime};
    engine::Scene& scene = runtime.scenes().LoadScene(engine::SceneDefinition{"bench", {}});
    engine::GameObject& terrainRoot = scene.CreateObject("Terrain");
    engine::TerrainColliderSink sink(terrainRoot.transform(), ground);
    TimedSink timed(sink);

    engine::jobs::JobPool pool;
    auto created = engine::terrain::Terrain::Create(engine::terrain::TerrainSettings{}, pool,
                                                    engine::terrain::TerrainSinks{nullptr, &timed}, nullptr);
    if (!created.m_terrain) {
        std::fprintf(stderr, "physics_bench: terrain refused its settings: %s\n", created.m_error.c_str());
        return 1;
    }
    engine::terrain::Terrain& terrain = *created.m_terrain;
    std::mt19937 rng(20240611u);
    const std::vector<Hole> holes = DigTestField(terrain, rng);
    terrain.ProcessFinished();
    if (!terrain.ProcessUntilIdle(600.0)) {
        std::fprintf(stderr, "physics_bench: the terrain did not finish meshing\n");
        return 1;
    }
    const double terrainSeconds = Seconds(setupStart, Clock::now());

    // Ores dropped into the tunnels come to rest on their floors.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<engine::RigidBody*> ores;
    std::vector<engine::SphereCollider*> senses;
    // Ores lie in the tunnels (the first holes); the moving bodies bounce around the caves.
    const size_t tunnels = holes.size() - CAVES;
    for (int i = 0; i < 500; ++i) {
        const Hole& h = holes[static_cast<size_t>(i) % tunnels];
        const Vec3 offset = Vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f) * h.radius;
        engine::GameObject& o = scene.CreateObject("ore");
        o.layer = collectable;
        o.transform().SetPosition(h.centre + offset);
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
        const Hole& h = holes[tunnels + static_cast<size_t>(i) % CAVES];
        engine::GameObject& o = scene.CreateObject("mover");
        o.layer = ore;
        o.transform().SetPosition(h.centre + Vec3(unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f) * h.radius);
        o.AddComponent<engine::SphereCollider>(0.2f + 0.1f * unit(rng));
        movers.push_back(&o.AddComponent<engine::RigidBody>());
    }
    engine::GameObject& walker = scene.CreateObject("player");
    walker.layer = player;
    walker.transform().SetPosition({-20.0f, 1.0f, -12.0f});
    walker.AddComponent<engine::CharacterController>();
    walker.AddComponent<Walker>();

    // Let everything settle: the ores must be resting before the measurement.
    for (int i = 0; i < 600; ++i) {
        runtime.Step(STEP_SECONDS);
    }
    int resting = 0;
    for (engine::RigidBody* b : ores) {
        resting += b->IsSleeping() ? 1 : 0;
    }

    Load& load = scene.CreateObject("load").AddComponent<Load>();
    for (int i = 0; i < 1000; ++i) {
        const Hole& h = holes[static_cast<size_t>(rng() % holes.size())];
        load.rayOrigins.push_back(h.centre);
        load.rayDirections.push_back(glm::normalize(Vec3(unit(rng) - 0.5f, unit(rng) - 0.7f, unit(rng) - 0.5f)));
        load.overlapCentres.push_back(h.centre + Vec3(0.0f, -h.radius * 0.5f, 0.0f));
    }
    load.movers = movers;
    load.senses = senses;
    load.rayMask = engine::LayerMask::Of(ground) | engine::LayerMask::Of(collectable);
    load.overlapMask = engine::LayerMask::Of(ore) | engine::LayerMask::Of(collectable);
    runtime.Step(STEP_SECONDS); // starts the load behaviour

    const int steps = quick ? 300 : 3000;
    std::vector<double> stepSeconds;
    stepSeconds.reserve(static_cast<size_t>(steps));
    double awakeSum = 0.0;
    for (int i = 0; i < steps; ++i) {
        const auto t0 = Clock::now();
        runtime.Step(STEP_SECONDS);
        stepSeconds.push_back(Seconds(t0, Clock::now()));
        awakeSum += world.awakeBodyCount();
    }

    // Shovel digs along a tunnel: every chunk collider they change is timed.
    timed.recording = true;
    const int digs = quick ? 20 : 100;
    for (int i = 0; i < digs; ++i) {
        const Hole& h = holes[static_cast<size_t>(i) % 240];
        engine::terrain::DigRequest request;
        request.m_position = h.centre + Vec3(0.0f, -h.radius, 0.0f);
        request.m_brush = engine::terrain::Brush::ROUNDED_CUBE;
        request.m_size = 4.0f;
        request.m_opacity = 50.0f;
        request.m_textureIndex = 4;
        (void)terrain.Dig(std::move(request));
        terrain.ProcessUntilIdle(30.0);
    }
    timed.recording = false;

    size_t colliderTriangles = 0;
    size_t colliders = 0;
    for (const auto& object : terrainRoot.transform().children()) {
        if (auto* c = object->gameObject().GetComponent<engine::MeshCollider>(); c != nullptr && c->isInWorld() && c->mesh()) {
            colliderTriangles += c->mesh()->triangleCount();
            ++colliders;
        }
    }

    nlohmann::json out;
    out["step_mean_frame_fraction"] = Mean(stepSeconds) / FRAME_SECONDS;
    out["step_p99_frame_fraction"] = Percentile(stepSeconds, 0.99) / FRAME_SECONDS;
    out["collider_replace_frame_fraction"] = Mean(timed.replaceSeconds) / FRAME_SECONDS;
    out["collider_replace_p99_frame_fraction"] = Percentile(timed.replaceSeconds, 0.99) / FRAME_SECONDS;
    out["collider_replace_ms_mean"] = Mean(timed.replaceSeconds) * 1e3;
    out["collider_replace_triangles_mean"] = Mean(timed.replaceTriangles);
    out["collider_replacements"] = timed.replaceSeconds.size();
    out["step_ms_mean"] = Mean(stepSeconds) * 1e3;
    out["step_ms_p99"] = Percentile(stepSeconds, 0.99) * 1e3;
    out["steps"] = steps;
    out["terrain_colliders"] = colliders;
    out["terrain_triangles"] = colliderTriangles;
    out["holes"] = holes.size();
    out["ores_resting_at_start"] = resting;
    out["awake_bodies_mean"] = awakeSum / steps;
    out["rays_hit_share"] = static_cast<double>(load.hits) / (100.0 * (steps + 1));
    out["overlap_found_per_query"] = static_cast<double>(load.found) / (20.0 * (steps + 1));
    out["setup_terrain_s"] = terrainSeconds;
    out["quick"] = quick;
    std::printf("%s\n", out.dump(2).c_str());
    scene.DestroyAll();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            std::fprintf(stderr, "physics_bench: unknown option '%s' (only --quick is known)\n", argv[i]);
            return 2;
        }
    }
    return Run(quick);
}
