#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/FrameSteps.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace physicstest {

// A runtime stepped in frames of exactly one fixed step (50 Hz), with a physics world and
// the default layer table (every layer collides).
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;

    PhysicsFixture() {
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
        scene = &runtime.scenes().LoadScene(engine::SceneDefinition{"physics", {}});
    }
    ~PhysicsFixture() override {
        scene->DestroyAll();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    void Steps(int n) { testsupport::StepFrames(runtime, n, STEP); }

    engine::GameObject& Make(const std::string& name, const engine::Vec3& position, int layer = 0) {
        engine::GameObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(position);
        return o;
    }

    // A static box: a floor, wall or ledge.
    engine::BoxCollider& Box(const std::string& name, const engine::Vec3& center,
                             const engine::Vec3& size, int layer = 0) {
        return Make(name, center, layer).AddComponent<engine::BoxCollider>(size);
    }

    engine::Runtime runtime{engine::TimeSettings{0.02f, 1.0f / 3.0f, 60}};
    engine::PhysicsWorld world{runtime};
    engine::Scene* scene = nullptr;
};

// A flat square grid of triangles at height `y`, `cells` by `cells` quads of `cell` metres,
// starting at (x0, z0). Normals point up.
inline std::shared_ptr<engine::CollisionMesh> FlatMesh(float x0, float z0, float y, int cells,
                                                       float cell) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.emplace_back(x0 + x * cell, y, z0 + z * cell);
        }
    }
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            const uint32_t a = z * row + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    return mesh;
}

// A ramp rising along +z from (x0, y0, z0): `length` metres deep, `width` wide, at `degrees`.
inline std::shared_ptr<engine::CollisionMesh> RampMesh(float x0, float y0, float z0, float width,
                                                       float length, float degrees) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const float rise = length * std::tan(glm::radians(degrees));
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        mesh->vertices.emplace_back(x0, y0 + rise * t, z0 + length * t);
        mesh->vertices.emplace_back(x0 + width, y0 + rise * t, z0 + length * t);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
        const uint32_t a = i * 2;
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

// Records trigger notices as "receiver<-other" (enter) and "receiver->other" (exit).
class TriggerLog : public engine::Behaviour {
public:
    explicit TriggerLog(std::vector<std::string>& log) : _log(log) {}
    void OnTriggerEnter(engine::Collider& other) override {
        _log.push_back(gameObject().name + "<-" + other.gameObject().name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        _log.push_back(gameObject().name + "->" + other.gameObject().name);
    }

private:
    std::vector<std::string>& _log;
};

} // namespace physicstest
