#include "game/scenes/LevelLayout.h"

#include "game/scenes/DataFile.h"

namespace game {

std::optional<LevelLayout> LevelLayout::Read(const DataFile& file, std::string& error) {
    LevelLayout layout;
    if (!file.ReadVec3("initial_dig_position", layout.initialDigPosition, error) ||
        !file.ReadVec3("first_dig_marker", layout.firstDigMarker, error) ||
        !file.ReadVec3("respawn_point", layout.respawnPoint, error) ||
        !file.ReadVec3("player_start", layout.playerStart, error) ||
        !file.ReadVec3("sell_table", layout.sellTable, error) ||
        !file.ReadVec3("tool_table", layout.toolTable, error) ||
        !file.ReadVec3("upgrade_table", layout.upgradeTable, error) ||
        !file.ReadFloat("table_yaw_degrees", -360.0f, 360.0f, layout.tableYawDegrees, error) ||
        !file.ReadVec3("shop_zone_size", layout.shopZoneSize, error)) {
        return std::nullopt;
    }
    return layout;
}

std::optional<LevelLayout> LevelLayout::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    const auto file = DataFile::Open(dataDir / FILE, error);
    return file ? Read(*file, error) : std::nullopt;
}

} // namespace game
