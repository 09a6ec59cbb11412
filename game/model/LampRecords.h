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
    [[nodiscard]] static int Count();
};

} // namespace game
