#pragma once
// Every designer value the game scene builder reads from the data folder, loaded in one go
// before the start-up scene is made: a missing or malformed file stops the start with the
// message of the first problem (naming the file and the field).
#include "engine/physics/PhysicsLayers.h"
#include "engine/terrain/TerrainSettings.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/StateTuning.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct GameSceneData {
    engine::PhysicsLayers physicsLayers;
    LevelLayout layout;
    StateTuning state;
    engine::terrain::TerrainSettings terrain; // the standard level's ground

    static constexpr const char* PHYSICS_LAYERS_FILE = "level/physics_layers.json";

    [[nodiscard]] static std::optional<GameSceneData> Load(const std::filesystem::path& dataDir,
                                                           std::string& error);
};

} // namespace game
