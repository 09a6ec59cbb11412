#pragma once
// Where the game scene's fixed things stand (data/level/layout.json), world metres.
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// An axis-aligned box of the level, metres.
struct LevelBox {
    std::string name;
    engine::Vec3 center{0.0f};
    engine::Vec3 size{1.0f}; // full edge lengths

    [[nodiscard]] engine::Vec3 min() const { return center - size * 0.5f; }
    [[nodiscard]] engine::Vec3 max() const { return center + size * 0.5f; }
};

enum class HazardKind { LAVA, GAS };

// A pocket deep in the mine that kills whoever digs into it.
struct DeadlyVolume {
    std::string name;
    HazardKind kind = HazardKind::LAVA;
    engine::Vec3 center{0.0f};
    float radius = 2.0f; // metres
};

struct LevelLayout {
    engine::Vec3 initialDigPosition{17.5f, 0.0f, 17.5f}; // the first-frame dig request
    engine::Vec3 firstDigMarker{17.5f, 0.1f, 17.5f};     // the marker tagged "X"
    engine::Vec3 respawnPoint{17.5f, 0.5f, -3.0f};
    engine::Vec3 playerStart{17.5f, 0.5f, -3.0f};
    float playerStartYawDegrees = 0.0f; // the way the player faces at the start
    // The shop tables on the surface and the trigger zone around each.
    engine::Vec3 sellTable{11.5f, 0.0f, -6.0f};
    engine::Vec3 toolTable{17.5f, 0.0f, -8.5f};
    engine::Vec3 upgradeTable{23.5f, 0.0f, -6.0f};
    float tableYawDegrees = 0.0f;                // turn of every table about y
    engine::Vec3 shopZoneSize{5.0f, 3.0f, 5.0f}; // metres

    // The box the invisible world walls (and the ceiling) close in; metres.
    engine::Vec3 playAreaMin{-39.5f, -212.0f, -39.5f};
    engine::Vec3 playAreaMax{79.5f, 32.0f, 79.5f};
    float wallThickness = 2.0f; // metres
    // Below the world: whoever falls into it comes back at the respawn point. Covers the
    // play area in x and z.
    LevelBox teleportVolume{"TeleportVolume", {20.0f, -226.0f, 20.0f}, {130.0f, 20.0f, 130.0f}};
    std::vector<DeadlyVolume> deadlyVolumes;
    // Boxes kept free of pockets, named for the caves, the boss room and the end chest at the
    // bottom; the level builder marks each with an empty object.
    std::vector<LevelBox> caves;
    LevelBox bossRoom{"BossRoom", engine::Vec3{0.0f}, engine::Vec3{1.0f}};
    LevelBox endChest{"EndChest", engine::Vec3{0.0f}, engine::Vec3{1.0f}};

    static constexpr const char* FILE = "level/layout.json"; // under the data folder
    static constexpr float MIN_WALL_THICKNESS = 0.2f;        // metres
    static constexpr float MIN_DEADLY_RADIUS = 0.5f;         // metres
    static constexpr float MAX_DEADLY_RADIUS = 20.0f;        // metres

    // `source` names the document in messages.
    [[nodiscard]] static std::optional<LevelLayout>
    Parse(std::string_view text, const std::string& source, std::string& error);
    [[nodiscard]] static std::optional<LevelLayout> Load(const std::filesystem::path& dataDir,
                                                         std::string& error);
};

} // namespace game
