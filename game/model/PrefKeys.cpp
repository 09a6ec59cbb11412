/*
 * Builds the store keys that carry a number, a kind or a chunk position; changing the text formed
 * here would leave values saved under the former keys unread.
 */
#include "game/model/PrefKeys.h"

#include <fmt/format.h>

namespace game::PrefKeys {

std::string OreKey(int oreType) {
    return fmt::format("{}{}", ORE_PREFIX, oreType);
}

std::string LampPosKey(int index) {
    return fmt::format("{}{}", LAMP_POS_PREFIX, index);
}

std::string LampRotKey(int index) {
    return fmt::format("{}{}", LAMP_ROT_PREFIX, index);
}

std::string SpecialKey(std::string_view kind) {
    return fmt::format("{}{}", SPECIAL_PREFIX, kind);
}

std::string ChunkStatusKey(int x, int y, int z) {
    return fmt::format("({}, {}, {})", x, y, z);
}

} // namespace game::PrefKeys
