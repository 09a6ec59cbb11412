#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ToolBuilder.h"
#include "game/economy/EconomyBuilder.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OreSystemBuilder.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/scenes/MarkerLook.h"
#include "game/scenes/TerrainHost.h"
#include "game/state/DataController.h"
#include "game/state/DataInitiator.h"
#include "game/state/DataPersister.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/state/PlayerManager.h"
#include "game/ui/CanvasScalerFitter.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/ParticleSetup.h"
#include "game/ui/SettingsBuilder.h"
#include "game/ui/SoundSetup.h"
#include "game/ui/UIManager.h"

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

// The player's body: a capsule on the player layer with the movement, health and battery,
// turned by yaw; its camera at eye height, pitched by the movement. Wired into the player
// manager and the data initiator made before it.
void MakePlayer(engine::Scene& scene, const GameSceneData& data, GameSceneObjects& objects) {
    const PlayerTuning& tuning = data.player;
    engine::GameObject& player = scene.CreateObject("Player");
    if (const int layer = engine::LayerMask::NameToLayer("Player"); layer >= 0) {
        player.layer = layer;
    }
    player.transform().SetPosition(data.layout.playerStart);
    engine::CharacterControllerSettings body;
    body.radius = tuning.body.radius;
    body.height = tuning.body.height;
    body.center = {0.0f, tuning.body.height * 0.5f, 0.0f};
    body.stepOffset = tuning.body.stepOffset;
    body.slopeLimit = tuning.body.slopeLimit;
    auto& controller = player.AddComponent<engine::CharacterController>(body);
    auto& health = player.AddComponent<HealthScript>(tuning.health);
    auto& battery = player.AddComponent<EnergyScript>(tuning.energy);
    auto& movement = player.AddComponent<CharacterMovement>(tuning.movement);
    movement.m_health = &health;
    movement.m_energy = &battery;

    engine::GameObject& view = scene.CreateObject("PlayerCamera", &player.transform());
    view.transform().SetLocalPosition({0.0f, tuning.body.cameraHeight, 0.0f});
    view.AddComponent<engine::Camera>();
    movement.m_camera = &view.transform();
    movement.m_orientation = &player.transform();

    if (objects.playerManager != nullptr) {
        objects.playerManager->cam = &view.transform();
        objects.playerManager->characterMovement = &movement;
        objects.playerManager->controller = &controller;
    }
    if (objects.initiator != nullptr) {
        objects.initiator->m_energyScript = &battery;
        objects.initiator->m_healthScript = &health;
    }
    objects.player = &player;
    objects.camera = &view.transform();
    objects.movement = &movement;
    objects.health = &health;
    objects.battery = &battery;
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

    // Step 2: the ores, over the ground.
    definition.steps.push_back([data, objects, publish](engine::Scene& scene) {
        const engine::terrain::Terrain* terrain =
            objects->terrain != nullptr ? objects->terrain->terrain() : nullptr;
        // Lamps and dynamite come from the pools in the economy's looks.
        OrePoolTemplates templates;
        templates.m_lamp = MakeLampPrefab(data.economy.tuning.lamp);
        templates.m_bomb = MakeDynamitePrefab(data.economy.tuning.dynamite);
        const OreSystem ores =
            BuildOreSystem(scene, data.oreTuning, *data.ores, terrain, templates);
        objects->pooler = ores.m_pooler;
        objects->oreGenerator = ores.m_generator;
        objects->bag = ores.m_bag;
        publish();
    });

    // Step 3: the player's body, at its start on the surface.
    definition.steps.push_back([data, objects, publish](engine::Scene& scene) {
        MakePlayer(scene, data, *objects);
        publish();
    });

    // Step 4: the UI manager with the HUD and the settings popups, sound and particles, the
    // dig tools and the economy.
    definition.steps.push_back([data, objects, publish](engine::Scene& scene) {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", {}, &scene);
        canvas.gameObject().AddComponent<CanvasScalerFitter>();
        engine::GameObject& uiObject = scene.CreateObject("UIManager");
        auto& ui = uiObject.AddComponent<UIManager>();
        ui.loadComplete = &InitGame::LoadComplete;
        HudParts hud = BuildHud(canvas.transform());
        ui.panelGameplay = &hud.panel;
        ui.notifies = hud.notices.objects;
        ui.txtNotifies = hud.notices.labels;
        BuildSettingsPopups(hud.root.transform(),
                            {.tuning = data.settingsTuning, .uiManager = &ui});
        objects->uiManager = &ui;
        objects->hud = &hud.panel;
        objects->sound = &CreateSoundManager(scene, data.soundTuning, *data.sounds);
        objects->particles = &CreateParticleManager(scene);
        if (objects->movement != nullptr) {
            objects->movement->m_joyStick = &hud.joystick;
        }

        engine::terrain::Terrain* terrain =
            objects->terrain != nullptr ? objects->terrain->terrain() : nullptr;
        if (objects->camera != nullptr) {
            const DigTools tools = BuildDigTools(scene, *objects->camera, data.digging,
                                                 {.terrain = terrain, .energy = objects->battery});
            objects->tools = tools.manager;
        }

        EconomyWorld world;
        world.canvas = &hud.root.transform();
        world.view = objects->camera;
        world.gameManager = objects->gameManager;
        world.initiator = objects->initiator;
        world.ui = &ui;
        world.hud = &hud.panel;
        world.bag = objects->bag;
        world.battery = objects->battery;
        world.health = objects->health;
        world.movement = objects->movement;
        world.tools = objects->tools;
        world.layout.sellTable = data.layout.sellTable;
        world.layout.toolTable = data.layout.toolTable;
        world.layout.upgradeTable = data.layout.upgradeTable;
        world.layout.tableYawDegrees = data.layout.tableYawDegrees;
        world.layout.zoneSize = data.layout.shopZoneSize;
        const EconomyParts economy = BuildEconomy(scene, data.economy, world);
        objects->upgrades = economy.upgrades;
        publish();
    });

    return definition;
}

} // namespace game
