#include "game/scenes/LevelLayout.h"

#include "game/scenes/DataFile.h"

namespace game {

std::optional<LevelLayout> LevelLayout::Read(const DataFile& file, std::string& error) {
    LevelLayout layout;
    if (!file.ReadVec3("initial_dig_position", layout.initialDigPosition, error) ||
        !file.ReadVec3("first_dig_marker", layout.firstDigMarker, error) ||
        !file.ReadVec3("respawn_point", layout.respawnPoint, error) ||
        !file.ReadVec3("player_start", layout.playerStart, error)) {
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
