/*
 * Finds the nearest ore visible from an eye point and turns a target position into look angles.
 * Both ore searches share one routine, which gathers colliders on a named layer, drops ores in the
 * wrong state and keeps the closest with a clear line of sight. Each search overwrites the same
 * member list of colliders.
 */
#include "game/bots/OreSight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/ores/PhysicsCollectable.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <span>

namespace game::bots {

namespace {

engine::LayerMask MaskOf(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? engine::LayerMask::Of(layer) : engine::LayerMask();
}

} // namespace

// With d = (0, -1, 1), flat is 1, so yaw is 0 and pitch 45; straight below, yaw is 0 and pitch 90.
engine::Vec2 OreSight::AimAt(const engine::Vec3& eye, const engine::Vec3& target) {
    const engine::Vec3 d = target - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Forward is +z and a positive yaw turns towards +x; a positive pitch looks down.
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(-d.y, flat))};
}

std::optional<engine::Vec3> OreSight::LooseOre(const engine::Vec3& eye) {
    return Closest(eye, "Collectable", true);
}

std::optional<engine::Vec3> OreSight::ShowingOre(const engine::Vec3& eye) {
    return Closest(eye, "Ore", false);
}

std::optional<engine::Vec3> OreSight::Closest(const engine::Vec3& eye, const char* layer,
                                              bool loose) {
    const engine::LayerMask mask = MaskOf(layer);
    // Ground joins the sight ray but not the overlap, so soil can hide an ore without taking up
    // slots in _seen.
    const engine::LayerMask sightMask = mask | MaskOf("Ground");
    const int found = engine::Physics::OverlapSphere(eye, REACH_METRES, mask,
                                                     std::span<engine::Collider*>(_seen));
    std::optional<engine::Vec3> best;
    // The sphere can touch a collider whose centre lies farther out; starting at REACH_METRES
    // rejects those too.
    float bestDistance = REACH_METRES;
    for (int i = 0; i < found; ++i) {
        engine::GameObject& ore = _seen[static_cast<std::size_t>(i)]->gameObject();
        const auto* collectable = ore.GetComponent<PhysicsCollectable>();
        // A launched ore counts only for the loose search; the buried search also requires
        // m_engaged.
        if (collectable == nullptr || collectable->m_launched != loose ||
            (!loose && !collectable->m_engaged)) {
            continue;
        }
        const engine::Vec3 centre = ore.transform().position();
        const engine::Vec3 towards = centre - eye;
        const float distance = glm::length(towards);
        if (distance >= bestDistance || distance < 1e-3f) {
            continue;
        }
        // In sight when the first thing the eye meets on the way is the ore itself.
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, towards, distance + 0.5f, sightMask, hit,
                                      engine::QueryTriggers::IGNORE) ||
            &hit.gameObject() != &ore) {
            continue;
        }
        best = centre;
        bestDistance = distance;
    }
    return best;
}

} // namespace game::bots
