#pragma once
// Shared fixtures of the ore tests: a full item set and the source root.
#include "game/ores/OreItemSet.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace ores_test {

inline game::OreItemSet MakeItems() {
    std::array<game::ItemDataSO, game::ORE_TYPE_COUNT> items{};
    for (int i = 0; i < game::ORE_TYPE_COUNT; ++i) {
        items[static_cast<std::size_t>(i)] = {static_cast<game::OreType>(i),
                                              "term" + std::to_string(i), 10 * (i + 1)};
    }
    return game::OreItemSet(items);
}

// Tests run from the source root; OREVEIN_SOURCE_DIR says so explicitly under CTest.
inline std::filesystem::path SourceRoot() {
    const char* dir = std::getenv("OREVEIN_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(".");
}

} // namespace ores_test
