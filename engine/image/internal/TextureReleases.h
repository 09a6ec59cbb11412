#pragma once
// Textures can die on any frame, with or without a renderer; their GPU copies must be freed
// by the renderer, in its context. They leave their ids here. Main thread only.
#include <cstdint>
#include <vector>

namespace engine::internal {

void ReleaseTexture(std::uint64_t id);
// Moves the released ids into `out` (emptying the list) when a renderer is listening; with
// no renderer nothing is ever uploaded, and nothing is kept.
void TakeReleasedTextures(std::vector<std::uint64_t>& out);
void SetTextureReleaseListening(bool listening);

} // namespace engine::internal
