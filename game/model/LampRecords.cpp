/*
 * Stores lamps as numbered pairs of text records plus a count that says how many indices are in
 * use. Append writes upward from that count, and ReadAll walks the same indices from 0.
 */
#include "game/model/LampRecords.h"

#include "engine/store/Prefs.h"
#include "game/model/PrefData.h"
#include "game/model/PrefKeys.h"
#include "game/util/ZUtils.h"

namespace game {

int LampRecords::Count() {
    return PrefData::GetCheckedInt(PrefKeys::LAMP_COUNT, PrefKeys::LAMP_COUNT_DEFAULT, 0,
                                   MAX_RECORDS);
}

void LampRecords::Append(std::span<const LampRecord> lamps) {
    const int first = Count();
    int index = first;
    for (const LampRecord& lamp : lamps) {
        engine::Prefs::SetString(PrefKeys::LampPosKey(index),
                                 ZUtils::VecToString(ZUtils::RoundVector3(lamp.position)));
        engine::Prefs::SetString(PrefKeys::LampRotKey(index),
                                 ZUtils::VecToString(ZUtils::RoundVector3(lamp.eulerAngles)));
        ++index;
    }
    // The count goes in after the records it covers. With 3 saved lamps and 2 new ones, indices 3
    // and 4 are written and the count becomes 5.
    engine::Prefs::SetInt(PrefKeys::LAMP_COUNT, index);
}

std::vector<LampRecord> LampRecords::ReadAll() {
    const int count = Count();
    std::vector<LampRecord> lamps;
    lamps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        LampRecord lamp;
        if (!ZUtils::StringToVec(engine::Prefs::GetString(PrefKeys::LampPosKey(i)),
                                 lamp.position)) {
            // A lamp needs both halves of its pair, so the result can be shorter than the count
            // and its positions need not match the record indices.
            continue;
        }
        if (!ZUtils::StringToVec(engine::Prefs::GetString(PrefKeys::LampRotKey(i)),
                                 lamp.eulerAngles)) {
            continue;
        }
        lamps.push_back(lamp);
    }
    return lamps;
}

} // namespace game
