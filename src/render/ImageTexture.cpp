/*
 * Puts a bitmap on the graphics card as an RGBA texture and binds it for drawing, both on texture
 * unit 0. Upload checks the size, converts the pixels in memory and then sends them; an existing
 * texture object is reused.
 */
#include "render/ImageTexture.h"

#include "platform/Error.h"
#include "render/GlError.h"

#include <string>

namespace pellisca {

void ImageTexture::Upload(const Bitmap& image, const TTexelAlpha& alpha) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // Tested before anything changes, so a refused image leaves the earlier texture in place.
    if (image.Width() <= 0 || image.Height() <= 0 || image.Width() > limit ||
        image.Height() > limit) {
        throw PelliscaError("Texture image of " + std::to_string(image.Width()) + "x" +
                            std::to_string(image.Height()) + " does not fit the OpenGL limit of " +
                            std::to_string(limit));
    }
    const std::vector<std::uint8_t> texels = ToRgbaTexels(image, alpha);
    if (!texture_) {
        texture_ = MakeGlTexture();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    // These settings belong to the context and may hold another user's values. Rows of 4-byte
    // texels fit the alignment without padding: a width of 3 gives 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // With a buffer bound here, OpenGL would take the texel pointer as an offset into it.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter needs mipmaps, and only level 0 is supplied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    try {
        ThrowOnGlError("Texture upload");
    } catch (...) {
        // Drops a texture whose upload failed, so it is not drawn later.
        Clear();
        throw;
    }
}

void ImageTexture::Bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
}

} // namespace pellisca
