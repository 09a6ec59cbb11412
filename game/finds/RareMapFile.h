#pragma once
// The generated rare-find map (data/generated/rare_map.json): per kind, one line per find with
// its asset id and position, in generation order (the order of the saved flag strings). The
// text is written the same way every time, so the checked-in file can be compared byte for
// byte with a fresh generation.
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RareMapEntry {
    std::string type; // asset id
    engine::Vec3 position{0.0f};
};

struct RareMapFile {
    std::uint64_t seed = 0;
    std::vector<RareMapEntry> shovels;
    std::vector<RareMapEntry> coins;
    std::vector<RareMapEntry> chests;

    [[nodiscard]] std::string ToText() const;
    static std::optional<RareMapFile> Parse(std::string_view text, std::string_view source,
                                            std::string& error);
    static std::optional<RareMapFile> Load(const std::filesystem::path& path, std::string& error);
};

} // namespace game
