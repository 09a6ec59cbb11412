#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/PointLight.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/caves/CaveBuilder.h"
#include "game/caves/ChestSpawnable.h"
#include "game/cheats/CheatBuilder.h"
#include "game/cheats/PopupCheat.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ToolBuilder.h"
#include "game/economy/EconomyBuilder.h"
#include "game/economy/TableSell.h"
#include "game/economy/TableUpgrade.h"
#include "game/finds/FindsBuilder.h"
#include "game/model/DataController.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreGenerator.h"
#include "game/ores/OrePooler.h"
#include "game/ores/OreSystemBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/rate/RateBuilder.h"
#include "game/rate/RateControl.h"
#include "game/scenes/MarkerLook.h"
#include "game/scenes/PlayerGlowLight.h"
#include "game/scenes/SurfaceLooks.h"
#include "game/scenes/TerrainHost.h"
#include "game/settings/SettingsBuilder.h"
#include "game/state/DataInitiator.h"
#include "game/state/DataPersister.h"
#include "game/state/ForceUpdateGame.h"
#include "game/state/GameManager.h"
#include "game/state/InitGame.h"
#include "game/state/NotificationPhone.h"
#include "game/state/PlayerManager.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/CanvasScalerFitter.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelGP.h"
#include "game/ui/ParticleSetup.h"
#include "game/ui/PopupUpdate.h"
#include "game/ui/ServicePopupsBuilder.h"
#include "game/ui/SoundSetup.h"
#include "game/ui/UIManager.h"

#include <memory>

namespace game {

namespace {

constexpr const char* FIRST_DIG_TAG = "X";
constexpr float MARKER_RADIUS = 0.6f;      // metres: the dig ray's target
constexpr float MARKER_HEIGHT = 0.08f;     // metres
constexpr float MARKER_RING_RADIUS = 0.9f; // metres: the ring drawn round it
// Over the game canvas (0), under the start-up object's screens (100 and up).
constexpr int SERVICES_SORT_ORDER = 50;

// A ring and a sign on the ground where the first dig should go, the sign's board turned to
// `signTurn`. The dig ray hits its thin box (on the marker layer); digging it hides it for
// good.
engine::GameObject& MakeFirstDigMarker(engine::Scene& scene, const engine::Vec3& at,
                                       float signTurn) {
    engine::GameObject& marker = scene.CreateObject("FirstDigMarker");
    marker.tag = FIRST_DIG_TAG;
    if (const int layer = engine::LayerMask::NameToLayer("Marker"); layer >= 0) {
        marker.layer = layer;
    }
    marker.transform().SetPosition(at);
    marker.AddComponent<engine::BoxCollider>(
        engine::Vec3(2.0f * MARKER_RADIUS, MARKER_HEIGHT, 2.0f * MARKER_RADIUS));
    AddMarkerLook(marker, MARKER_RING_RADIUS, signTurn);
    return marker;
}

MoleWorldInputs MoleInputsOf(GameSceneObjects& objects, const LevelLayout& layout) {
    MoleWorldInputs in;
    if (objects.terrain != nullptr) {
        in.nav = objects.terrain->navMesh();
        in.terrain = objects.terrain->terrain();
    }
    in.bossRoomCentre = layout.bossRoom.center;
    in.bossRoomSize = layout.bossRoom.size;
    return in;
}

// The caves fill the layout's reserved cave boxes and its end chest box.
CaveWorld CaveWorldOf(const LevelLayout& layout, const GameSceneObjects& made, RadarScript* radar) {
    CaveWorld world;
    world.radar = radar;
    world.canvas = made.hudRoot;
    world.ui = made.uiManager;
    engine::GameObject* player = made.player;
    world.player = player != nullptr ? &player->transform() : nullptr;
    for (const LevelBox& box : layout.caves) {
        world.caves.push_back({box.name, {box.center, box.size}});
    }
    world.endChest = {layout.endChest.center, layout.endChest.size};
    world.hasEndChest = true;
    return world;
}

// The group opacity of a layer the cheat popup fades, added when the layer has none.
engine::ui::CanvasGroup& LayerGroup(engine::GameObject& layer) {
    if (auto* group = layer.GetComponent<engine::ui::CanvasGroup>()) {
        return *group;
    }
    return layer.AddComponent<engine::ui::CanvasGroup>();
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
        terrain.terrain.m_fixedHandOver = services.fixedHandOver;
        terrain.pool = services.jobs;
        terrain.save = services.save;
        terrain.render = services.terrainRender;
        terrain.groundLayer = std::max(0, engine::LayerMask::NameToLayer("Ground"));
        objects->terrain = &scene.CreateObject("Terrain").AddComponent<TerrainHost>(terrain);
        objects->terrain->Create(); // says why on standard error when it cannot

        engine::GameObject& initDig = scene.CreateObject("InitDigPos");
        initDig.transform().SetPosition(data.layout.initialDigPosition);
        objects->initDigPos = &initDig.transform();
        // The sign reads from the start.
        objects->firstDigMarker = &MakeFirstDigMarker(scene, data.layout.firstDigMarker,
                                                      data.layout.playerStartYawDegrees);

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
        objects->level = BuildLevel(scene, data.layout, respawn.transform());
        if (objects->level.root != nullptr) {
            AddSurfaceLooks(*objects->level.root, data.dressing, objects->terrain->terrain());
        }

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

    // Step 3: the UI manager with the HUD, the sound and the particle managers.
    definition.steps.push_back([data, objects, publish](engine::Scene& scene) {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas", {}, &scene);
        canvas.gameObject().AddComponent<CanvasScalerFitter>();
        auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
        HudParts hud = BuildHud(canvas.transform(), data.hud);
        ui.panelGameplay = &hud.panel;
        ui.notifies = hud.notices.objects;
        ui.txtNotifies = hud.notices.labels;
        objects->uiManager = &ui;
        objects->hud = &hud.panel;
        objects->hudRoot = &hud.root.transform();
        objects->joystick = &hud.joystick;
        objects->sound = &CreateSoundManager(scene, data.soundTuning, *data.sounds);
        objects->particles = &CreateParticleManager(scene);
        publish();
    });

    // Step 4: the player at its start on the surface, its recovery popups and the settings
    // popups (whose sensitivity slider turns the player's look).
    definition.steps.push_back([data, objects, publish, consentOptions = services.consent,
                                developerTools = services.developerTools](engine::Scene& scene) {
        PlayerBuildInputs in;
        in.spawn = data.layout.playerStart;
        in.spawnYaw = data.layout.playerStartYawDegrees;
        in.joystick = objects->joystick;
        in.batteryBar = objects->hud != nullptr ? objects->hud->fillEnergy : nullptr;
        const PlayerObjects player = BuildPlayer(scene, data.player, in);
        if (objects->playerManager != nullptr) {
            objects->playerManager->AttachPlayer(player);
        }
        if (objects->initiator != nullptr) {
            objects->initiator->AttachPlayer(player);
        }
        objects->player = player.player;
        objects->camera = player.camera;
        objects->movement = player.movement;
        objects->health = player.health;
        objects->battery = player.energy;
        objects->cameraComponent = player.cameraComponent;
        if (player.camera != nullptr) {
            // A faint light of the player's own: the deep mine is dark, never blind.
            const PlayerGlow& glow = data.dressing.playerGlow;
            engine::GameObject& light = scene.CreateObject("PlayerGlow", player.camera);
            // Over the head, so the tool in hand is not the brightest thing in the tunnel.
            light.transform().SetLocalPosition({0.0f, glow.lift, 0.0f});
            objects->playerGlow =
                &light.AddComponent<engine::PointLight>(glow.color, glow.intensity, glow.range);
            auto& fade = light.AddComponent<PlayerGlowLight>();
            fade.m_light = objects->playerGlow;
            fade.m_intensity = glow.intensity;
            fade.m_surfaceY = data.terrain.m_surfaceHeight;
            fade.m_fullDepth = glow.fullDepth;
        }
        if (objects->hudRoot != nullptr) {
            const PlayerPopups popups = BuildPlayerPopups(
                *objects->hudRoot, player, {.ui = objects->uiManager, .hud = objects->hud});
            objects->popupBattery = popups.battery;
            BuildSettingsPopups(*objects->hudRoot, {.tuning = data.settingsTuning,
                                                    .uiManager = objects->uiManager,
                                                    .movement = player.movement,
                                                    .consent = consentOptions,
                                                    .developerTools = developerTools});
        }
        publish();
    });

    // Step 5: the dig tools on the player's camera, then the economy (shop tables, upgrades
    // and their popups, dynamite and lamps), which links the tools, the bag and the values.
    definition.steps.push_back([data, services, objects, publish](engine::Scene& scene) {
        engine::terrain::Terrain* terrain =
            objects->terrain != nullptr ? objects->terrain->terrain() : nullptr;
        if (objects->camera != nullptr) {
            const DigTools tools = BuildDigTools(scene, *objects->camera, data.digging,
                                                 {.terrain = terrain, .energy = objects->battery});
            objects->tools = tools.manager;
        }
        EconomyWorld world;
        world.canvas = objects->hudRoot;
        world.view = objects->camera;
        world.ui = objects->uiManager;
        world.hud = objects->hud;
        world.bag = objects->bag;
        world.battery = objects->battery;
        world.health = objects->health;
        world.movement = objects->movement;
        world.tools = objects->tools;
        world.popupBattery = objects->popupBattery;
        world.layout.sellTable = data.layout.sellTable;
        world.layout.toolTable = data.layout.toolTable;
        world.layout.upgradeTable = data.layout.upgradeTable;
        world.layout.tableYawDegrees = data.layout.tableYawDegrees;
        world.layout.zoneSize = data.layout.shopZoneSize;
        const EconomyParts economy = BuildEconomy(scene, data.economy, world);
        objects->upgrades = economy.upgrades;
        FindsParts finds;
        if (data.finds != nullptr) {
            finds =
                FindsBuilder::Build(scene, *data.finds,
                                    {.camera = objects->camera,
                                     .hudRoot = objects->hudRoot,
                                     .pooler = objects->pooler,
                                     .oreGenerator = objects->oreGenerator,
                                     .tools = objects->tools,
                                     .toolShop = economy.popupToolShop,
                                     .ui = objects->uiManager,
                                     .ore = data.oreTuning.m_ore,
                                     .wheel = data.digging.wheel,
                                     .chestTemplate = MakeBuriedChestPrefab(data.oreTuning.m_ore)});
        }
        objects->caves = std::make_shared<CaveParts>(
            BuildCaves(scene, data.caves, CaveWorldOf(data.layout, *objects, finds.radar)));
        if (objects->initiator != nullptr) {
            objects->initiator->m_upgradableManager = economy.upgrades;
        }
        // The services' popups on a canvas of their own, over the HUD, its popups and the
        // tutorial's hints: a missing connection or a required update is the first thing to
        // see. The start-up object's loading and ad-break screens still cover it.
        engine::ui::Canvas& servicesCanvas =
            engine::ui::CreateCanvas("ServicesCanvas", {.sortOrder = SERVICES_SORT_ORDER}, &scene);
        servicesCanvas.gameObject().AddComponent<CanvasScalerFitter>();
        BuildNoInternetPopup(servicesCanvas.transform(), objects->uiManager);
        // The store's update check runs here rather than at start-up, once the remote
        // configuration (which publishes the minimum version) has been applied.
        PopupUpdate& update =
            BuildUpdatePopup(servicesCanvas.transform(), data.services.StorePage());
        auto& check = scene.CreateObject("ForceUpdateGame").AddComponent<ForceUpdateGame>();
        check.m_presenter = &update;
        objects->popupUpdate = &update;
        objects->forceUpdate = &check;
        // The notifications are scheduled whenever the game is left. In the game scene (the
        // designer's choice): objects kept from the start-up scene's creation never wake.
        objects->notifications =
            &scene.CreateObject("NotificationPhone").AddComponent<NotificationPhone>();
        // The tutorial last: its hints and arrow stand above the HUD and point at the
        // first-dig marker and the two tables.
        if (objects->hudRoot != nullptr && objects->hudRoot->parent() != nullptr) {
            objects->tutorial = std::make_shared<TutorialParts>(BuildTutorial(
                scene, *objects->hudRoot->parent(),
                {.camera = objects->cameraComponent,
                 .digTarget = objects->firstDigMarker != nullptr
                                  ? &objects->firstDigMarker->transform()
                                  : nullptr,
                 .sell = economy.tableSell != nullptr ? &economy.tableSell->transform() : nullptr,
                 .upgrade =
                     economy.tableUpgrade != nullptr ? &economy.tableUpgrade->transform() : nullptr,
                 .movement = objects->movement,
                 .uiManager = objects->uiManager}));
        }
        // The rating prompt the tutorial offers when it marks the player done.
        RateControl& rate = BuildRateControl(scene, servicesCanvas.transform(),
                                             {.storePage = data.services.StorePage()});
        objects->rate = &rate;
        if (objects->tutorial != nullptr) {
            objects->tutorial->manager.m_rate = &rate;
        }
        if (services.developerTools && objects->hudRoot != nullptr) {
            // Its layer toggles fade the HUD and the tutorial's hints; the popup itself
            // stays on the services' canvas, so it can always bring them back.
            CheatBuild cheat;
            cheat.uiManager = objects->uiManager;
            cheat.hud = objects->hud;
            cheat.player = objects->playerManager;
            cheat.tools = objects->tools;
            cheat.bomb = economy.bomb;
            cheat.layers.cv1 = &LayerGroup(objects->hudRoot->gameObject());
            if (objects->tutorial != nullptr) {
                cheat.layers.cv2 = &LayerGroup(objects->tutorial->root);
            }
            objects->popupCheat = &BuildCheatPopup(servicesCanvas.transform(), cheat).popup;
        }
        publish();
    });

    // Step 6: the moles on the ground's navigation mesh and the boss room.
    definition.steps.push_back([data, objects, publish](engine::Scene& scene) {
        objects->moles = BuildMoleWorld(scene, data.moles, MoleInputsOf(*objects, data.layout));
        publish();
    });

    return definition;
}

} // namespace game
