#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/scenes/MarkerLook.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/DataController.h"
#include "game/state/DataInitiator.h"
#include "game/state/DataPersister.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerManager.h"

#include <memory>

namespace game {

namespace {

constexpr const char* FIRST_DIG_TAG = "X";
constexpr float MARKER_RADIUS = 0.6f;  // metres
constexpr float MARKER_HEIGHT = 0.08f; // metres

// A flat orange disc on the ground where the first dig should go. The dig ray hits its
// thin box (on the marker layer); digging it hides it for good.
engine::GameObject& MakeFirstDigMarker(engine::Scene& scene, const engine::Vec3& at) {
    engine::GameObject& marker = scene.CreateObject("FirstDigMarker");
    marker.tag = FIRST_DIG_TAG;
    if (const int layer = engine::LayerMask::NameToLayer("Marker"); layer >= 0) {
        marker.layer = layer;
    }
    marker.transform().SetPosition(at);
    marker.AddComponent<engine::BoxCollider>(
        engine::Vec3(2.0f * MARKER_RADIUS, MARKER_HEIGHT, 2.0f * MARKER_RADIUS));
    AddMarkerLook(marker, MARKER_RADIUS, MARKER_HEIGHT);
    return marker;
}

} // namespace

engine::SceneDefinition GameScene(const GameSceneData& data, const GameSceneServices& services,
                                  GameSceneObjects* made) {
    // The steps share what earlier steps made.
    auto objects = std::make_shared<GameSceneObjects>();
    auto publish = [objects, made] {
        if (made != nullptr) {
            *made = *objects;
        }
    };

    engine::SceneDefinition definition;
    definition.name = "Game";

    // Step 1: the saved player values, then the ground and the game state's own objects.
    definition.steps.push_back([data, services, objects, publish](engine::Scene& scene) {
        objects->dataController =
            &scene.CreateObject("DataController").AddComponent<DataController>();

        TerrainHostSettings terrain;
        terrain.terrain = data.terrain;
        terrain.pool = services.jobs;
        terrain.save = services.save;
        terrain.render = services.terrainRender;
        terrain.groundLayer = std::max(0, engine::LayerMask::NameToLayer("Ground"));
        objects->terrain = &scene.CreateObject("Terrain").AddComponent<TerrainHost>(terrain);
        objects->terrain->Create(); // says why on standard error when it cannot

        engine::GameObject& initDig = scene.CreateObject("InitDigPos");
        initDig.transform().SetPosition(data.layout.initialDigPosition);
        objects->initDigPos = &initDig.transform();
        objects->firstDigMarker = &MakeFirstDigMarker(scene, data.layout.firstDigMarker);

        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm.m_terrainRuntime = objects->terrain->terrain();
        gm.m_initDigPos = objects->initDigPos;
        gm.m_x = objects->firstDigMarker;
        objects->gameManager = &gm;

        engine::GameObject& respawn = scene.CreateObject("RespawnPoint");
        respawn.transform().SetPosition(data.layout.respawnPoint);
        objects->respawnPoint = &respawn.transform();
        auto& pm = scene.CreateObject("PlayerManager").AddComponent<PlayerManager>();
        pm.m_respawnPos = objects->respawnPoint;
        objects->playerManager = &pm;

        auto& persister = scene.CreateObject("DataPersister").AddComponent<DataPersister>();
        persister.m_saveInterval = data.state.saveIntervalSeconds;
        persister.m_terrainRuntime = objects->terrain->terrain();
        objects->persister = &persister;

        objects->initiator = &scene.CreateObject("DataInitiator").AddComponent<DataInitiator>();
        publish();
    });

    return definition;
}

} // namespace game
