#pragma once
// The designer's caves: the detector's ranges, the opening dug round each chest, where each
// cave's chest stands in its reserved box of the level layout and which rewards it holds
// (data/level/caves.json), and the chests' reward lists (data/assets/chests.json). Every
// group carries a "_why" note; unknown fields are refused.
#include "engine/core/Math.h"
#include "game/caves/CaveChestManager.h"
#include "game/caves/ChestDataSO.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DetectorTuning {
    float radius = 50.0f;     // metres, the volume round the player
    float stateRanges = 3.0f; // metres per height step
    float tierRanges = 20.0f; // metres per distance step
};

// One cave: the layout's reserved box it fills and its chest.
struct CaveSpot {
    std::string box;                      // a cave name of data/level/layout.json
    engine::Vec2 chestOffset{0.0f, 0.0f}; // metres from the box's centre, x and z, on its floor
    float chestYawDegrees = 0.0f;
    std::string rewards; // a chest name of data/assets/chests.json
};

struct CaveData {
    static constexpr const char* CAVES_FILE = "level/caves.json";
    static constexpr const char* CHESTS_FILE = "assets/chests.json";
    static constexpr std::size_t MAX_REWARD_LINES = 3; // rows of the reward popup

    DetectorTuning detector;
    CaveOpening opening;
    std::vector<CaveSpot> caves;
    std::vector<ChestDataSO> chests;

    [[nodiscard]] const ChestDataSO* FindChest(std::string_view name) const;

    // The two documents as text; `source` names are used in messages.
    [[nodiscard]] static std::optional<CaveData>
    Parse(std::string_view cavesText, std::string_view chestsText, std::string& error);
    [[nodiscard]] static std::optional<CaveData> Load(const std::filesystem::path& dataDir,
                                                      std::string& error);
};

} // namespace game
