#pragma once
// Whether a commit has reached lasting storage. On the desktop the database file is on disk
// when its transaction commits. In the browser the save folder lives in memory and is copied
// to IndexedDB by the page (an asynchronous sync); a commit lasts only once a copy started
// after it has finished.
#include <cstdint>

namespace engine::internal {

// Asks for a copy after a commit; the returned ticket names it (0: nothing to wait for).
std::uint64_t RequestDurableSync();
// True once the copy of `ticket` (or a later one) has finished.
[[nodiscard]] bool DurableSyncDone(std::uint64_t ticket);

} // namespace engine::internal
