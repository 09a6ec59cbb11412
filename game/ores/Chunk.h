#pragma once
// The generated ores of one chunk, and the maths of its status string (one character per
// ore, OreStatus as a digit). Reading and writing the key/value store is the caller's job:
// these functions only work on the text, so the rules are testable without a store.
#include "game/ores/OreData.h"
#include "game/ores/OreStatus.h"
#include "game/ores/OreStatusUpdate.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Chunk {
public:
    // In generation order; an ore's place here is its ore index.
    std::vector<OreData> m_ores;

    // The string saved when the chunk is first unlocked: one "0" per ore.
    [[nodiscard]] std::string InitialStatus() const;

    // Marks ore `oreIndex` LAUNCHED (launched) or COLLECTED in `status`, in place.
    // - Empty `status`: MISSING_STATUS, nothing changes.
    // - `oreIndex` not in m_ores: BAD_INDEX, nothing changes.
    // - A string shorter than the ore list (the map grew after the player saved) is first
    //   padded with "0" up to the ore count, so the newer ores count as still in the ground;
    //   a longer one keeps its extra characters. Either way the result is
    //   WRITTEN_LENGTH_MISMATCH and the character is still written.
    // - COLLECTED is final: an ore already "1" stays "1" when asked to become LAUNCHED, so a
    //   stale loose-ore save can never bring a picked-up ore back.
    [[nodiscard]] OreStatusUpdate CollectOre(std::string& status, int oreIndex,
                                             bool launched) const;

    // The status of ore `oreIndex` as the spawning step reads it: past the end of the
    // string, or at an unknown character, the ore counts as UNLOCKED (still in the ground),
    // so a damaged save never loses ores.
    [[nodiscard]] static OreStatus StatusAt(std::string_view status, int oreIndex);
};

} // namespace game
