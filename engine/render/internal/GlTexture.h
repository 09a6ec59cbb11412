#pragma once
// Texture pixels into GL. Texture rows are kept bottom first, which is GL's own order, so
// they go up as they are: this is the one place where CPU pixels become GL pixels, for the
// renderer and the UI drawer alike.
#include "engine/image/Texture.h"
#include "engine/platform/internal/GlApi.h"

namespace engine::internal {

// Level 0 of every layer into the texture bound to `target` (GL_TEXTURE_2D, or
// GL_TEXTURE_2D_ARRAY for a layered texture). `srgb` stores RGBA8 as sRGB, for a renderer
// that lights in linear space; R8 is stored as it is.
void UploadTexturePixels(GLenum target, const Texture& texture, bool srgb);

} // namespace engine::internal
