#pragma once
// Where two versions of a chunk's triangles differ. The terrain re-meshes a whole chunk for
// the smallest dig, but the mesher places each vertex from the samples next to it only, so
// the triangles away from the dig come back bit for bit: the difference is the dig's
// footprint, which decides which navigation tiles must be rebuilt.

#include "engine/nav/internal/ChunkTriangles.h"

#include <cstdint>
#include <vector>

namespace engine::nav::internal {

// Box around every triangle that is in one version and not the other (as a multiset of
// triangles, compared by the bits of their corner positions in any rotation or order).
// Either side may be null (no triangles). Empty when nothing changed. `scratch` is reused
// between calls.
Bounds ChangedBounds(const ChunkTriangles* before, const ChunkTriangles* after,
                     std::vector<std::uint64_t>& scratch);

} // namespace engine::nav::internal
