/*
 * Describes how a pooled ore object is put together; the returned prefab carries a function that
 * adds the components and wires the TestOre to them.
 */
#include "game/ores/OrePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ores/OreLooks.h"
#include "game/ores/TestOre.h"

namespace game {

engine::Prefab MakeOrePrefab(const OreObjectSettings& settings) {
    // Settings are captured by value, because the function can run long after the caller's
    // reference is gone.
    return {"Ore", [settings](engine::GameObject& o) {
                o.layer = settings.m_itemLayer;
                o.AddComponent<engine::SphereCollider>(settings.m_radius);
                auto& sense = o.AddComponent<engine::SphereCollider>(settings.m_senseRadius);
                sense.SetTrigger(true);
                sense.SetEnabled(false);
                o.AddComponent<engine::RigidBody>(engine::RigidBodySettings{
                    .mass = settings.m_mass, .angularDrag = 0.5f, .isKinematic = true});
                OreLooks::AddRenderer(o);
                auto& ore = o.AddComponent<TestOre>();
                ore.m_detectionLayers = settings.m_groundLayers;
                ore.m_launchForce = settings.m_launchForce;
                // TestOre gets a pointer to the sensing sphere, not the solid one, and its clear
                // radius below uses the same setting, so the two sizes agree.
                ore.m_triggerCollider = &sense;
                ore.m_itemLayer = settings.m_itemLayer;
                ore.m_pickupLayer = settings.m_pickupLayer;
                ore.m_clearRadius = settings.m_senseRadius;
            }};
}

} // namespace game
