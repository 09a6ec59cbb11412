/*
 * Adds the body first, because TestOre must be handed the sensing collider that AddBody returns;
 * the build function keeps its own copy of the settings.
 */
#include "game/ores/OrePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/ores/OreLooks.h"
#include "game/ores/TestOre.h"

namespace game {

engine::Prefab MakeOrePrefab(const OreObjectSettings& settings) {
    return {"Ore", [settings](engine::GameObject& o) {
                engine::SphereCollider& sense = PhysicsCollectable::AddBody(o, settings);
                OreLooks::AddRenderer(o);
                o.AddComponent<TestOre>().UseSettings(settings, sense);
            }};
}

} // namespace game
