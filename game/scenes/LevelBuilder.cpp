/*
 * Turns a finished LevelLayout into scene objects, all hung under one root, and collects pointers
 * to the pieces in LevelParts as they are made. BuildLevel runs from top to bottom: walls, camp,
 * teleport volume, deadly pockets, then the reserved spaces. The small helpers each make one kind
 * of child object, and BuildLevel adds the colliders and scripts that give the triggers their
 * effect. Nothing is checked here, so the sizes and positions must come from a layout whose values
 * already fit together.
 */
#include "game/scenes/LevelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/DamageDealer.h"
#include "game/player/TeleportScript.h"
#include "game/scenes/CampLooks.h"
#include "game/scenes/LevelLooks.h"
#include "game/scenes/ReservedSpace.h"

#include <string>

namespace game {

namespace {

// A negative index means that the name is no known layer. The fallback then keeps the object on a
// valid layer: LayerOr("Trigger", 0) gives 0 if there is no such layer.
int LayerOr(const char* name, int fallback) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          const engine::Vec3& at) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetPosition(at);
    return o;
}

// A static box the physics world never needs to re-check: level geometry stays put.
void AddSolidBox(engine::GameObject& o, const engine::Vec3& size) {
    o.layer = LayerOr("Blocking", 0);
    o.AddComponent<engine::BoxCollider>(size).SetFixedInPlace(true);
}

void BuildWalls(engine::GameObject& root, const LevelLayout& layout, LevelParts& out) {
    engine::GameObject& walls = Child(root, "WorldWalls", engine::Vec3{0.0f});
    // With the layout's default values x runs from -39.5 to 79.5, so mid.x is 20 and span.x is
    // 119.
    const engine::Vec3 lo = layout.playAreaMin;
    const engine::Vec3 hi = layout.playAreaMax;
    const float t = layout.wallThickness;
    const engine::Vec3 mid = 0.5f * (lo + hi);
    const engine::Vec3 span = hi - lo;
    // The side walls overlap at the corners (a thickness longer), so no gap lets a body
    // squeeze through where two meet.
    struct Side {
        const char* name;
        engine::Vec3 at;
        engine::Vec3 size;
    };
    // Each box is pushed out by half its thickness, so its inner face lies exactly on the play
    // area's border. With the default thickness of 2 the west wall is centred at x = -40.5 and
    // reaches from -41.5 to -39.5. There is no floor: the teleport volume catches what falls. The
    // order of the rows is the order promised for LevelParts::walls.
    const Side sides[] = {
        {"WallWest", {lo.x - 0.5f * t, mid.y, mid.z}, {t, span.y, span.z + 2.0f * t}},
        {"WallEast", {hi.x + 0.5f * t, mid.y, mid.z}, {t, span.y, span.z + 2.0f * t}},
        {"WallSouth", {mid.x, mid.y, lo.z - 0.5f * t}, {span.x + 2.0f * t, span.y, t}},
        {"WallNorth", {mid.x, mid.y, hi.z + 0.5f * t}, {span.x + 2.0f * t, span.y, t}},
        {"Ceiling", {mid.x, hi.y + 0.5f * t, mid.z}, {span.x + 2.0f * t, t, span.z + 2.0f * t}},
    };
    for (const Side& side : sides) {
        engine::GameObject& wall = Child(walls, side.name, side.at);
        AddSolidBox(wall, side.size);
        out.walls.push_back(&wall);
    }
}

// Sets the layer only. The caller still has to add the collider and make it a trigger.
engine::GameObject& TriggerObject(engine::GameObject& parent, const std::string& name,
                                  const engine::Vec3& at) {
    engine::GameObject& o = Child(parent, name, at);
    o.layer = LayerOr("Trigger", 0);
    return o;
}

ReservedSpace& Reserve(engine::GameObject& parent, const LevelBox& box) {
    return Child(parent, box.name, box.center).AddComponent<ReservedSpace>(box.size);
}

} // namespace

LevelParts BuildLevel(engine::Scene& scene, const LevelLayout& layout,
                      engine::Transform& respawnPoint) {
    LevelParts out;
    engine::GameObject& root = scene.CreateObject("Level");
    out.root = &root;
    BuildWalls(root, layout, out);
    AddCampLooks(root, layout);

    engine::GameObject& fall =
        TriggerObject(root, layout.teleportVolume.name, layout.teleportVolume.center);
    auto& fallZone = fall.AddComponent<engine::BoxCollider>(layout.teleportVolume.size);
    fallZone.SetTrigger(true);
    fallZone.SetFixedInPlace(true);
    out.teleport = &fall.AddComponent<TeleportScript>();
    // The script is given the transform's address, not a position, so the respawn point has to
    // outlive the script's use of it.
    out.teleport->m_pos = &respawnPoint;

    engine::GameObject& pockets = Child(root, "DeadlyVolumes", engine::Vec3{0.0f});
    const engine::LayerMask player = engine::LayerMask::Of(LayerOr("Player", 0));
    for (const DeadlyVolume& volume : layout.deadlyVolumes) {
        // The layer is set here, before AddHazardLook, because the balls of the look copy the
        // pocket's layer when they are made.
        engine::GameObject& pocket = TriggerObject(pockets, volume.name, volume.center);
        auto& zone = pocket.AddComponent<engine::SphereCollider>(volume.radius);
        zone.SetTrigger(true);
        zone.SetFixedInPlace(true);
        auto& dealer = pocket.AddComponent<DamageDealer>();
        dealer.m_damageCollider = &zone;
        dealer.m_playerLayer = player;
        // The look gets the same radius as the trigger sphere, so the visible ball ends where the
        // deadly zone does.
        AddHazardLook(pocket, volume.kind, volume.radius);
        out.deadlyVolumes.push_back(&dealer);
    }

    // These objects get no collider and no layer of their own, so they block nothing.
    engine::GameObject& reserved = Child(root, "ReservedSpaces", engine::Vec3{0.0f});
    for (const LevelBox& cave : layout.caves) {
        out.caves.push_back(&Reserve(reserved, cave));
    }
    out.bossRoom = &Reserve(reserved, layout.bossRoom);
    out.endChest = &Reserve(reserved, layout.endChest);
    return out;
}

} // namespace game
