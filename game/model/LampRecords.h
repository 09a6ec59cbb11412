#pragma once
// The saved lamps: records "lampPos" + i and "lampRot" + i (i from 0 to lampNums - 1), each the
// saved vector text of a world position or of Euler angles in degrees, each component cut
// to hundredths. Records are only ever appended.
#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace game {

struct LampRecord {
    engine::Vec3 position;
    engine::Vec3 eulerAngles; // degrees
};

class LampRecords {
public:
    LampRecords() = delete;

    // Appends after the existing records and raises "lampNums" by their count.
    static void Append(std::span<const LampRecord> lamps);
    // Every record that parses, in index order; absent or corrupt records are skipped.
    [[nodiscard]] static std::vector<LampRecord> ReadAll();
    // The saved count, within 0..MAX_RECORDS: a damaged count neither asks for a huge
    // allocation nor, below zero, stops new lamps from being restored.
    [[nodiscard]] static int Count();

    // Far more lamps than a player can afford in any game; bounds the work at start.
    static constexpr int MAX_RECORDS = 100000;
};

} // namespace game
