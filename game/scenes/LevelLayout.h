#pragma once
// Where the game scene's fixed things stand (data/level/layout.json), world metres.
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class DataFile;

struct LevelLayout {
    engine::Vec3 initialDigPosition{17.5f, 0.0f, 17.5f}; // the first-frame dig request
    engine::Vec3 firstDigMarker{17.5f, 0.1f, 17.5f};     // the marker tagged "X"
    engine::Vec3 respawnPoint{17.5f, 0.5f, -3.0f};
    engine::Vec3 playerStart{17.5f, 0.5f, -3.0f};

    static constexpr const char* FILE = "level/layout.json"; // under the data folder

    [[nodiscard]] static std::optional<LevelLayout> Read(const DataFile& file, std::string& error);
    [[nodiscard]] static std::optional<LevelLayout> Load(const std::filesystem::path& dataDir,
                                                         std::string& error);
};

} // namespace game
