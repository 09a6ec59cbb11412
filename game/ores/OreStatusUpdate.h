#pragma once
// The outcome of writing one ore's status into its chunk's status string. The runtime logs
// LogMessage(result) when it is not empty; the two texts are the ones the support team
// searches the logs for, so they stay exactly as they are.
#include <string_view>

namespace game {

enum class OreStatusUpdate {
    WRITTEN,                 // stored as asked
    WRITTEN_LENGTH_MISMATCH, // stored, but the saved string did not match the chunk's ore count
    MISSING_STATUS,          // nothing saved for the chunk: the update is dropped
    BAD_INDEX,               // the ore index is not an ore of the chunk: the update is dropped
};

inline constexpr std::string_view MISSING_STATUS_LOG = "loi k get duoc block";
inline constexpr std::string_view LENGTH_MISMATCH_LOG =
    "so luong Ore trong playerpref != Ore trong SO";

// The log line for an outcome, empty when there is nothing to log.
constexpr std::string_view LogMessage(OreStatusUpdate result) {
    switch (result) {
    case OreStatusUpdate::MISSING_STATUS:
        return MISSING_STATUS_LOG;
    case OreStatusUpdate::WRITTEN_LENGTH_MISMATCH:
        return LENGTH_MISMATCH_LOG;
    case OreStatusUpdate::BAD_INDEX:
        return "ore index outside the chunk";
    case OreStatusUpdate::WRITTEN:
        break;
    }
    return {};
}

// True when the string changed and must be stored and flushed.
constexpr bool StatusWasWritten(OreStatusUpdate result) {
    return result == OreStatusUpdate::WRITTEN || result == OreStatusUpdate::WRITTEN_LENGTH_MISMATCH;
}

} // namespace game
