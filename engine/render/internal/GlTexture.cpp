/*
 * Sends a texture's bytes to GL as mip level 0, deriving storage and source format from the
 * texture's own format.
 */
#include "engine/render/internal/GlTexture.h"

namespace engine::internal {

void UploadTexturePixels(GLenum target, const Texture& texture, bool srgb) {
    const bool rgba = texture.format() == TextureFormat::RGBA8;
    const GLint internalFormat = !rgba ? GL_R8 : srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    const GLenum format = rgba ? GL_RGBA : GL_RED;
    // Rows are tightly packed; at GL's default alignment of 4, an R8 row 5 wide would be read as 8
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (target == GL_TEXTURE_2D_ARRAY) {
        glTexImage3D(target, 0, internalFormat, texture.width(), texture.height(), texture.layers(),
                     0, format, GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        glTexImage2D(target, 0, internalFormat, texture.width(), texture.height(), 0, format,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    }
}

} // namespace engine::internal
