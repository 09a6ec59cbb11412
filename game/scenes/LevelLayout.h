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
    // The shop tables on the surface and the trigger zone around each.
    engine::Vec3 sellTable{11.5f, 0.0f, -6.0f};
    engine::Vec3 toolTable{17.5f, 0.0f, -8.5f};
    engine::Vec3 upgradeTable{23.5f, 0.0f, -6.0f};
    float tableYawDegrees = 0.0f;                // turn of every table about y
    engine::Vec3 shopZoneSize{5.0f, 3.0f, 5.0f}; // metres

    static constexpr const char* FILE = "level/layout.json"; // under the data folder

    [[nodiscard]] static std::optional<LevelLayout> Read(const DataFile& file, std::string& error);
    [[nodiscard]] static std::optional<LevelLayout> Load(const std::filesystem::path& dataDir,
                                                         std::string& error);
};

} // namespace game
