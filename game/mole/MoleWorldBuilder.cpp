/*
 * Puts the moles and the boss room into a scene. The crowd comes first, since CreateMole hands
 * each mole's script a pointer to it; the moles follow in the data's order, then the inactive room
 * with its chamber and look, then the entrance volume, whose trigger points at the room. The
 * MoleWorld returned holds plain pointers to what the scene created, so it must not be used after
 * the scene has dropped them.
 */
#include "game/mole/MoleWorldBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/mole/BossRoom.h"
#include "game/mole/BossRoomLooks.h"
#include "game/mole/BossTrigger.h"
#include "game/mole/MoleBite.h"
#include "game/mole/MoleCrowd.h"
#include "game/mole/MoleLooks.h"
#include "game/mole/MoleScript.h"

#include <algorithm>

namespace game {

namespace {

constexpr int CROWD_SLACK = 4;      // agents beyond the data's moles (tests, cheats)
constexpr float BITE_HEIGHT = 0.3f; // metres: the touch volume's centre above the floor

// An unknown layer name gives a negative number, which the max turns into layer 0, so the result
// can be assigned to an object as it is.
int TriggerLayer() {
    return std::max(0, engine::LayerMask::NameToLayer("Trigger"));
}

} // namespace

MoleScript& CreateMole(engine::Scene& scene, const MoleSettings& settings, MoleCrowd& crowd,
                       const engine::Vec3& at, unsigned seed, const char* name) {
    engine::GameObject& mole = scene.CreateObject(name);
    // Its volumes are triggers: the trigger layer sees the player and nothing of the ground.
    mole.layer = TriggerLayer();
    mole.transform().SetPosition(at);
    AddMoleLook(mole);
    auto& animator = mole.AddComponent<engine::Animator>(MoleWalkController());
    auto& detection = mole.AddComponent<engine::SphereCollider>(settings.m_detectionRadius);
    detection.SetTrigger(true);

    // The touch volume sits on a child object, so it follows the mole and keeps its collider and
    // MoleBite apart from the wide detection sphere.
    engine::GameObject& bite = scene.CreateObject("Bite", &mole.transform());
    bite.layer = mole.layer;
    bite.transform().SetLocalPosition({0.0f, BITE_HEIGHT, 0.0f});
    auto& touch = bite.AddComponent<engine::SphereCollider>(settings.m_damageRadius);
    touch.SetTrigger(true);
    auto& dealer = bite.AddComponent<MoleBite>();
    dealer.m_damageCollider = &touch;
    // Without a Player layer the mask keeps MoleBite's own default, as a negative index must not
    // reach LayerMask::Of.
    if (const int player = engine::LayerMask::NameToLayer("Player"); player >= 0) {
        dealer.m_playerLayer = engine::LayerMask::Of(player);
    }
    touch.SetEnabled(false);

    auto& script = mole.AddComponent<MoleScript>(settings, seed);
    script.m_crowd = &crowd;
    script.m_animator = &animator;
    script.m_damageCollider = &touch;
    script.m_detectionCollider = &detection;
    return script;
}

MoleWorld BuildMoleWorld(engine::Scene& scene, const MoleTuning& tuning,
                         const MoleWorldInputs& inputs) {
    MoleWorld world;
    engine::nav::NavCrowdSettings crowdSettings;
    // Three moles in the data make room for 3 + 4 = 7 agents.
    crowdSettings.m_maxAgents = static_cast<int>(tuning.moles.size()) + CROWD_SLACK;
    // A mole radius below the crowd's default leaves that default in place; only a larger one
    // raises the limit.
    crowdSettings.m_maxAgentRadius =
        std::max(crowdSettings.m_maxAgentRadius, tuning.mole.m_agentRadius);
    crowdSettings.m_areaMask = MoleScript::AREA_MASK;
    world.crowd =
        &scene.CreateObject("MoleCrowd").AddComponent<MoleCrowd>(inputs.nav, crowdSettings);
    for (const MolePlacement& placement : tuning.moles) {
        world.moles.push_back(&CreateMole(scene, tuning.mole, *world.crowd, placement.position,
                                          placement.seed, placement.name.c_str()));
    }

    engine::GameObject& room = scene.CreateObject("BossLevel");
    room.transform().SetPosition(inputs.bossRoomCentre);
    auto& chamber = room.AddComponent<BossRoom>();
    chamber.m_terrain = inputs.terrain;
    chamber.m_size = inputs.bossRoomSize;
    chamber.m_textureIndex = tuning.bossRoom.m_textureIndex;
    AddBossRoomLook(room, inputs.bossRoomSize, tuning.bossRoom);
    room.SetActive(false);
    world.bossRoom = &room;
    world.chamber = &chamber;

    // The entrance is not a child of the room, so it stays active while the room is off. A centre
    // at (10, -20, 0) with the default offset (7, -2, 0) puts it at (17, -22, 0).
    engine::GameObject& entrance = scene.CreateObject("BossEntrance");
    entrance.layer = TriggerLayer();
    entrance.transform().SetPosition(inputs.bossRoomCentre + tuning.bossRoom.m_entranceOffset);
    entrance.AddComponent<engine::BoxCollider>(tuning.bossRoom.m_entranceSize).SetTrigger(true);
    auto& trigger = entrance.AddComponent<BossTrigger>();
    trigger.m_bossLevel = &room;
    world.entrance = &trigger;
    return world;
}

} // namespace game
