#pragma once
// Meshes can die on any frame, with or without a renderer; their GPU copies must be freed by
// the renderer, in its context. They leave their ids here (textures, which live in the image
// module, have a list of their own there). Main thread only.
#include <cstdint>
#include <vector>

namespace engine::internal {

std::uint64_t NextResourceId();
void ReleaseMesh(std::uint64_t id);
// Moves the released ids into `out` (emptying the list) when a renderer is listening;
// with no renderer nothing is ever uploaded, and nothing is kept.
void TakeReleasedMeshes(std::vector<std::uint64_t>& out);
// Listens (or stops) for released meshes and textures both.
void SetReleaseListening(bool listening);

} // namespace engine::internal
