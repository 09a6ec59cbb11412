/*
 * Gives each commit a ticket for its copy to lasting storage and tells whether that copy has
 * finished. In the browser the page does the counting; elsewhere no copy is needed.
 */
#include "engine/store/internal/DurableSync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine::internal {

#if defined(__EMSCRIPTEN__)

namespace {

// web/pre.js keeps the page's sync state: requested and done count copies.
EM_JS(double, PageRequestSync, (), { return Module.oreveinSync ? Module.oreveinSync() : 0; });

EM_JS(double, PageSyncsDone, (), { return Module.oreveinSyncs ? Module.oreveinSyncs.done : 0; });

} // namespace

std::uint64_t RequestDurableSync() {
    return static_cast<std::uint64_t>(PageRequestSync());
}

bool DurableSyncDone(std::uint64_t ticket) {
    // A done count of 3 settles tickets 1 to 3 but not 4.
    return ticket == 0 || static_cast<std::uint64_t>(PageSyncsDone()) >= ticket;
}

#else

std::uint64_t RequestDurableSync() {
    return 0;
}

bool DurableSyncDone(std::uint64_t) {
    return true;
}

#endif

} // namespace engine::internal
