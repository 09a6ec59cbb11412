#pragma once
// How the surface around the mine is dressed (data/level/dressing.json), world metres: trees,
// boulders and bushes outside the diggable box and round the camp, fences along the mine's
// edge, the stepping-stone path from the start past the camp to the mine, and the faint light
// the player carries, so the deepest tunnel still shows its walls a few metres round them.
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class PropKind { TREE, ROCK, BUSH };

// One prop standing on the ground at (at.x, ground, at.y).
struct PropPlacement {
    PropKind kind = PropKind::TREE;
    engine::Vec2 at{0.0f}; // x, z
    float size = 1.0f;     // 1: a tree about 5 m tall, a rock or bush about 1 m across
    float turn = 0.0f;     // degrees about y
};

struct FenceLine {
    engine::Vec2 from{0.0f}; // x, z
    engine::Vec2 to{0.0f};
};

struct PlayerGlow {
    engine::Color color{1.0f, 0.85f, 0.65f, 1.0f}; // linear
    float intensity = 0.9f;                        // at the light itself
    float range = 5.0f;                            // metres where it has faded out
    float lift = 0.5f;                             // metres over the eyes
    float fullDepth = 8.0f; // metres below the surface where it reaches full strength
};

struct LevelDressing {
    std::vector<PropPlacement> props;
    std::vector<FenceLine> fences;
    std::vector<engine::Vec2> path; // the path's corners, x, z, from its start
    float pathStoneSpacing = 1.1f;  // metres between stepping stones
    float pathStoneSize = 0.8f;     // metres across one
    PlayerGlow playerGlow;

    static constexpr const char* FILE = "level/dressing.json"; // under the data folder

    // Props are refused inside `keepOut` (the diggable box, x and z only), where digging
    // would leave them hanging over a hole.
    [[nodiscard]] static std::optional<LevelDressing>
    Parse(std::string_view text, const std::string& source, engine::Vec2 keepOutMin,
          engine::Vec2 keepOutMax, std::string& error);
    [[nodiscard]] static std::optional<LevelDressing> Load(const std::filesystem::path& dataDir,
                                                           engine::Vec2 keepOutMin,
                                                           engine::Vec2 keepOutMax,
                                                           std::string& error);
};

} // namespace game
