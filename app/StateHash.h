#pragma once
// Hashes of what a run leaves behind, for telling two runs apart or proving them the same:
// the save's values (in key order) and its dug ground, and at the end of a run the player's
// position with them. A replay checks its start against the hash its recording began from.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>

namespace engine {
class KeyValueStore;
}

namespace app {

// Every key with its kind and value, and every saved terrain chunk's bytes.
[[nodiscard]] std::uint64_t SaveHash(engine::KeyValueStore& store);
// The report's state_hash: the save's hash and the player's position (bit for bit), or the
// save's alone with no player.
[[nodiscard]] std::uint64_t StateHash(engine::KeyValueStore& store,
                                      std::optional<engine::Vec3> playerPosition);

} // namespace app
