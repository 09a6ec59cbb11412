/*
 * Keeps one process-wide set of counters that Reset overwrites in place, so references from
 * Current stay valid.
 */
#include "game/model/RunStats.h"

namespace game {

namespace {
RunStats g_current;
}

RunStats& RunStats::Current() {
    return g_current;
}

void RunStats::Reset() {
    g_current = RunStats{};
}

} // namespace game
