#pragma once
// Every designer value the game scene builder reads from the data folder, loaded in one go
// before the start-up scene is made: a missing or malformed file stops the start with the
// message of the first problem (naming the file and the field).
#include "engine/physics/PhysicsLayers.h"
#include "engine/terrain/TerrainSettings.h"
#include "game/caves/CaveData.h"
#include "game/digging/DiggingTuning.h"
#include "game/economy/EconomyBuilder.h"
#include "game/finds/RareFindsData.h"
#include "game/mole/MoleTuning.h"
#include "game/ores/OreGameData.h"
#include "game/ores/OreTuning.h"
#include "game/player/PlayerTuning.h"
#include "game/scenes/LevelDressing.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/ServicesTuning.h"
#include "game/scenes/StateTuning.h"
#include "game/settings/PopupSettingTuning.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/SoundLibrary.h"
#include "game/ui/SoundTuning.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct GameSceneData {
    engine::PhysicsLayers physicsLayers;
    LevelLayout layout;
    LevelDressing dressing; // the surface's props, path and the player's own faint light
    StateTuning state;
    ServicesTuning services;                  // the store page (updates, ratings)
    engine::terrain::TerrainSettings terrain; // the standard level's ground
    // The ore map and assets, shared with the scene that reads them (its meshes are made
    // into the map when the ore system is built).
    std::shared_ptr<OreGameData> ores;
    OreTuning oreTuning;
    SoundTuning soundTuning;
    std::shared_ptr<const GameSounds> sounds; // every clip, made once at load
    PopupSettingTuning settingsTuning;
    HudSettings hud;
    PlayerTuning player;
    DiggingTuning digging;
    EconomyData economy;                        // upgrade tables and the economy's tuning
    std::shared_ptr<const RareFindsData> finds; // the rare finds' design, map and tuning
    MoleTuning moles;                           // the moles and the boss room
    CaveData caves; // the detector, the openings, the chests and their rewards

    static constexpr const char* PHYSICS_LAYERS_FILE = "level/physics_layers.json";
    static constexpr const char* ORE_TUNING_FILE = "tuning/ores.json";
    static constexpr const char* SOUND_TUNING_FILE = "tuning/sound.json";
    static constexpr const char* SETTINGS_TUNING_FILE = "tuning/settings.json";
    static constexpr const char* PLAYER_TUNING_FILE = "tuning/player.json";
    static constexpr const char* HUD_TUNING_FILE = "tuning/hud.json";
    static constexpr const char* DIGGING_TUNING_FILE = "tuning/digging.json";
    static constexpr const char* UPGRADE_LEVELS_FILE = "assets/upgrade_levels.json";
    static constexpr const char* ECONOMY_FILE = "tuning/economy.json";

    [[nodiscard]] static std::optional<GameSceneData> Load(const std::filesystem::path& dataDir,
                                                           std::string& error);
};

} // namespace game
