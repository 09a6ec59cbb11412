#pragma once
// Builds the economy side of the game scene: the three shop tables with their zones on the
// surface, the upgrades with their manager, the selling, upgrade, tool shop and money offer
// popups on the UI canvas, and the dynamite and lamp actions on the player's view; and
// wires them to whatever of the rest of the scene the caller hands over.
//
//   auto data = LoadEconomyData(root);                       // tables and tuning, or an error
//   EconomyParts eco = BuildEconomy(scene, data.value(), world);
//   // the ore builder's pools take the economy's looks:
//   OrePoolTemplates templates{.m_lamp = MakeLampPrefab(tuning.lamp), .m_bomb =
//   MakeDynamitePrefab(tuning.dynamite)};
//
// Call it after the game manager, the player (movement, battery, health, tools on the
// camera), the bag, the pooler and the HUD exist; every link in EconomyWorld may be null
// and its wiring is then skipped.
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/economy/EconomyTuning.h"
#include "game/economy/LevelTables.h"

#include <filesystem>
#include <string>

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace game {

class BombAction;
class CharacterMovement;
class DigToolManager;
class EnergyScript;
class HealthScript;
class Inventory;
class ItemUpFill;
class LampAction;
class PanelGP;
class PopupBattery;
class PopupMoney;
class PopupSell;
class PopupToolShop;
class PopupUpgrade;
class TableSell;
class TableShove;
class TableUpgrade;
class UIManager;
class UpgradableManager;

struct EconomyData {
    UpgradeTables tables;
    EconomyTuning tuning;
};

struct EconomyDataResult {
    EconomyData value;
    std::string error; // names the file and the field; empty when both loaded
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads data/assets/upgrade_levels.json and data/tuning/economy.json under `root`.
[[nodiscard]] EconomyDataResult LoadEconomyData(const std::filesystem::path& root);

// Where the shop tables stand, world metres (on the surface beside the respawn point).
struct ShopLayout {
    engine::Vec3 sellTable{11.5f, 0.0f, -6.0f};
    engine::Vec3 toolTable{17.5f, 0.0f, -8.5f};
    engine::Vec3 upgradeTable{23.5f, 0.0f, -6.0f};
    float tableYawDegrees = 0.0f;            // turn of every table about y
    engine::Vec3 zoneSize{5.0f, 3.0f, 5.0f}; // metres, the trigger around each table
};

struct EconomyWorld {
    engine::Transform* canvas = nullptr; // a full-screen UI element for the popups
    engine::Transform* view = nullptr;   // the player's camera: the actions sit on it
    UIManager* ui = nullptr;
    PanelGP* hud = nullptr;
    Inventory* bag = nullptr;
    EnergyScript* battery = nullptr;
    HealthScript* health = nullptr;
    CharacterMovement* movement = nullptr;
    DigToolManager* tools = nullptr; // its shovel and drill get the speed upgrades
    PopupBattery* popupBattery = nullptr;
    ShopLayout layout{};
};

struct EconomyParts {
    UpgradableManager* upgrades = nullptr;
    PopupUpgrade* popupUpgrade = nullptr;
    PopupSell* popupSell = nullptr;
    PopupToolShop* popupToolShop = nullptr;
    PopupMoney* popupMoney = nullptr;
    ItemUpFill* batteryFill = nullptr;
    ItemUpFill* healthFill = nullptr;
    BombAction* bomb = nullptr;
    LampAction* lamp = nullptr;
    TableSell* tableSell = nullptr;
    TableShove* tableShove = nullptr;
    TableUpgrade* tableUpgrade = nullptr;
};

EconomyParts BuildEconomy(engine::Scene& scene, const EconomyData& data, const EconomyWorld& world);

// A placed lamp: a wall plate, a short arm and a glowing bulb with a point light, standing
// along its up direction.
[[nodiscard]] engine::Prefab MakeLampPrefab(const LampTuning& tuning);
// A dynamite stick: a small dynamic body with its look and the fuse (BombScript).
[[nodiscard]] engine::Prefab MakeDynamitePrefab(const DynamiteTuning& tuning);

} // namespace game
