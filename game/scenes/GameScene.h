#pragma once
// The game scene: builds its objects in the order the game needs and wires them.
//
// Order: the cached player values (DataController) come first, since every later object
// may read them when it wakes; then the ground, the game manager with its designer points
// (initial dig position, first-dig marker), the player manager with the respawn point, the
// level's walls and volumes (LevelBuilder), the persister and the data initiator; then the
// ores (pooler, generator, bag); then the UI manager with the HUD, the sound and the
// particle managers; then the player (its body, camera, health and battery, on the HUD's
// joystick) with its recovery popups and the settings popups; then the dig tools on the
// player's camera and the economy (shop tables, upgrades, their popups, dynamite and
// lamps); last the tutorial, over the HUD. The
// game manager stands before the UI manager on purpose: its first-launch language check
// must read the store before the settings popup's first-frame set-up stores a language.
// The scene is built over several frames (one step each) under the loading screen.
#include "engine/core/SceneManager.h"
#include "game/mole/MoleWorldBuilder.h"
#include "game/scenes/GameSceneData.h"
#include "game/scenes/LevelBuilder.h"

#include <memory>

namespace engine {
class Camera;
class GameObject;
class KeyValueStore;
class PointLight;
class Transform;
} // namespace engine
namespace engine::ui {
class Joystick;
}
namespace engine::jobs {
class JobPool;
}
namespace engine::terrain {
class RenderSink;
}

namespace game {

class IConsentOptions;
struct CaveParts;
struct TutorialParts;

class CharacterMovement;
class DataController;
class DigToolManager;
class EnergyScript;
class HealthScript;
class PopupBattery;
class PopupUpdate;
class PopupCheat;
class RateControl;
class ForceUpdateGame;
class NotificationPhone;
class UpgradableManager;
class Inventory;
class OreGenerator;
class OrePooler;
class PanelGP;
class ParticleManager;
class SoundManager;
class UIManager;
class DataInitiator;
class DataPersister;
class GameManager;
class PlayerManager;
class TerrainHost;

// What the session lends the scene; everything must outlive it.
struct GameSceneServices {
    engine::jobs::JobPool* jobs = nullptr;                // required for the ground
    engine::KeyValueStore* save = nullptr;                // null: the ground does not persist
    engine::terrain::RenderSink* terrainRender = nullptr; // null: the ground is not drawn
    // The ground's work handed over on frames fixed by when it was asked for (see
    // TerrainSettings::m_fixedHandOver): headless runs and recorded sessions.
    bool fixedHandOver = false;
    // The developer tools (the settings popup's "DEV" button and the cheat popup): a
    // development build or --dev only.
    bool developerTools = false;
    IConsentOptions* consent = nullptr; // null: the settings show no consent button
};

// What the builder made, filled in step by step (the holder must outlive the load).
struct GameSceneObjects {
    DataController* dataController = nullptr;
    TerrainHost* terrain = nullptr;
    GameManager* gameManager = nullptr;
    PlayerManager* playerManager = nullptr;
    DataPersister* persister = nullptr;
    DataInitiator* initiator = nullptr;
    engine::GameObject* firstDigMarker = nullptr;
    engine::Transform* initDigPos = nullptr;
    engine::Transform* respawnPoint = nullptr;
    LevelParts level; // walls, the teleport volume, the deadly pockets, the reserved spaces
    OrePooler* pooler = nullptr;
    OreGenerator* oreGenerator = nullptr;
    Inventory* bag = nullptr;
    UIManager* uiManager = nullptr;
    PanelGP* hud = nullptr;
    SoundManager* sound = nullptr;
    ParticleManager* particles = nullptr;
    engine::GameObject* player = nullptr; // the body: controller, movement, health, battery
    engine::Transform* camera = nullptr;  // the player's view; the tools hang on it
    CharacterMovement* movement = nullptr;
    HealthScript* health = nullptr;
    EnergyScript* battery = nullptr;
    DigToolManager* tools = nullptr;
    UpgradableManager* upgrades = nullptr;
    engine::Transform* hudRoot = nullptr; // the HUD's full-screen element: popups go under it
    engine::ui::Joystick* joystick = nullptr;
    PopupBattery* popupBattery = nullptr;
    PopupUpdate* popupUpdate = nullptr;
    ForceUpdateGame* forceUpdate = nullptr;
    NotificationPhone* notifications = nullptr;
    PopupCheat* popupCheat = nullptr; // only with the developer tools
    RateControl* rate = nullptr;
    engine::Camera* cameraComponent = nullptr;
    engine::PointLight* playerGlow = nullptr; // the faint light the player carries
    std::shared_ptr<TutorialParts> tutorial;  // above the HUD, built last
    MoleWorld moles;                          // the moles, the boss room and its entrance
    std::shared_ptr<CaveParts> caves;         // chests, markers, the detector, the reward popup
};

[[nodiscard]] engine::SceneDefinition GameScene(const GameSceneData& data,
                                                const GameSceneServices& services,
                                                GameSceneObjects* made = nullptr);

} // namespace game
