// What a frame costs per still object. One run prints one JSON object.
//
// A scene of N buried ores (a kinematic sphere body and a behaviour with no per-frame hook
// each, grouped under vein objects as the game groups its chunks of ores) and 20 movers (a
// behaviour that moves its object every frame, with a sphere collider) is stepped at 60 Hz,
// physics at 50 Hz. The median frame for N = 1000 to 8000, and the least-squares slope of it
// against N: the main thread's cost of an object that does nothing. A frame whose cost does
// not grow with the object count has a slope near zero.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

class Mover final : public engine::Behaviour {
protected:
    void Update() override {
        _t += 1.0f;
        transform().SetLocalPosition({std::sin(_t * 0.01f) * 3.0f, 2.0f, _z});
    }

public:
    float _z = 0.0f;

private:
    float _t = 0.0f;
};

double MedianFrameNs(int ores, int frames) {
    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld physics{runtime};
    engine::Scene& scene = runtime.scenes().LoadScene({"bench", {}});
    constexpr int PER_VEIN = 20;
    engine::GameObject* vein = nullptr;
    for (int i = 0; i < ores; ++i) {
        if (i % PER_VEIN == 0) {
            vein = &scene.CreateObject("vein");
            vein->transform().SetPosition({static_cast<float>((i / PER_VEIN) % 40) * 4.0f, -10.0f,
                                           static_cast<float>((i / PER_VEIN) / 40) * 4.0f});
        }
        engine::GameObject& ore = scene.CreateObject("ore", &vein->transform());
        ore.transform().SetLocalPosition(
            {static_cast<float>(i % 5) * 0.7f, 0.0f, static_cast<float>((i / 5) % 4) * 0.7f});
        ore.AddComponent<engine::SphereCollider>(0.2f);
        ore.AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
        ore.AddComponent<engine::Behaviour>();
    }
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& mover = scene.CreateObject("mover");
        mover.AddComponent<engine::SphereCollider>(0.3f);
        mover.AddComponent<Mover>()._z = static_cast<float>(i);
    }
    for (int i = 0; i < 120; ++i) {
        runtime.Step(FRAME_SECONDS);
    }
    std::vector<double> ns;
    ns.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        runtime.Step(FRAME_SECONDS);
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    scene.DestroyAll();
    std::nth_element(ns.begin(), ns.begin() + static_cast<std::ptrdiff_t>(ns.size() / 2), ns.end());
    return ns[ns.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 2 || (argc == 2 && !quick)) {
        std::fprintf(stderr, "usage: scene_bench [--quick]\n");
        return 2;
    }
    engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    const int frames = quick ? 300 : 1500;
    const std::vector<int> counts{1000, 2000, 4000, 8000};
    std::vector<double> medians;
    for (int n : counts) {
        medians.push_back(MedianFrameNs(n, frames));
    }
    double mx = 0.0;
    double my = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        mx += counts[i] / static_cast<double>(counts.size());
        my += medians[i] / static_cast<double>(counts.size());
    }
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        sxx += (counts[i] - mx) * (counts[i] - mx);
        sxy += (counts[i] - mx) * (medians[i] - my);
    }
    nlohmann::ordered_json j;
    j["objects"] = counts;
    j["frame_p50_ns"] = medians;
    j["frame_p50_frame_fraction"] = nlohmann::json::array();
    for (double m : medians) {
        j["frame_p50_frame_fraction"].push_back(m * 1e-9 / FRAME_SECONDS);
    }
    j["frame_p50_ns_per_object"] = sxy / sxx;
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
}
