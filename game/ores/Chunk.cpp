/*
 * Keeps the status text in step with the ore list, the character at position n belonging to ore n.
 * InitialStatus creates the text, CollectOre edits it in place and StatusAt reads one entry.
 */
#include "game/ores/Chunk.h"

namespace game {

std::string Chunk::InitialStatus() const {
    return std::string(m_ores.size(), OreStatusChar(OreStatus::UNLOCKED));
}

OreStatusUpdate Chunk::CollectOre(std::string& status, int oreIndex, bool launched) const {
    if (status.empty()) {
        return OreStatusUpdate::MISSING_STATUS;
    }
    if (oreIndex < 0 || static_cast<std::size_t>(oreIndex) >= m_ores.size()) {
        return OreStatusUpdate::BAD_INDEX;
    }
    // Taken before padding, which would hide the difference: with 5 ores, "000" grows to "00000"
    // yet still reports a mismatch.
    const bool mismatch = status.size() != m_ores.size();
    if (status.size() < m_ores.size()) {
        status.resize(m_ores.size(), OreStatusChar(OreStatus::UNLOCKED));
    }
    // In bounds, as the text now has at least one character per ore.
    char& c = status[static_cast<std::size_t>(oreIndex)];
    const char collected = OreStatusChar(OreStatus::COLLECTED);
    if (!(launched && c == collected)) {
        c = launched ? OreStatusChar(OreStatus::LAUNCHED) : collected;
    }
    return mismatch ? OreStatusUpdate::WRITTEN_LENGTH_MISMATCH : OreStatusUpdate::WRITTEN;
}

OreStatus Chunk::StatusAt(std::string_view status, int oreIndex) {
    if (oreIndex < 0 || static_cast<std::size_t>(oreIndex) >= status.size()) {
        return OreStatus::UNLOCKED;
    }
    return OreStatusFromChar(status[static_cast<std::size_t>(oreIndex)])
        .value_or(OreStatus::UNLOCKED);
}

} // namespace game
