/*
 * Uploads images into one OpenGL texture, either as DXT1 blocks or as RGBA texels. The scene image
 * overload tries the blocks first and hands over to the bitmap overload when they cannot be used
 * as they are. Both check the size, reuse the texture name if there is one, and drop the texture
 * when OpenGL reports an error. A current context is needed throughout.
 */
#include "render/ImageTexture.h"

#include "platform/Error.h"
#include "render/GlError.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pellisca {

namespace {

void CheckLimit(const Bitmap& image) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (image.Width() <= 0 || image.Height() <= 0 || image.Width() > limit ||
        image.Height() > limit) {
        throw PelliscaError("Texture image of " + std::to_string(image.Width()) + "x" +
                            std::to_string(image.Height()) + " does not fit the OpenGL limit of " +
                            std::to_string(limit));
    }
}

} // namespace

bool DriverOffersS3tc() {
    GLint count = 0;
    // Core profiles list extensions only one by one, through glGetStringi.
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name != nullptr && std::string_view(name) == "GL_EXT_texture_compression_s3tc") {
            return true;
        }
    }
    return false;
}

void ImageTexture::Upload(const TSceneImage& image, const TTexelAlpha& alpha) {
    const std::vector<std::uint8_t>& blocks = image.Dxt1();
    const int width = image.Image().Width();
    const int height = image.Image().Height();
    // The blocks carry no alpha of ours: a key colour or fixed alpha needs the texels.
    if (blocks.empty() || alpha.Source != AlphaSource::Default ||
        blocks.size() != static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4) * 8 ||
        (height > 4 && height % 4 != 0) || !DriverOffersS3tc()) {
        // Also taken when the block data has the wrong size (an 8x8 image needs 2 x 2 blocks of 8
        // bytes, 32 in all) or when the height is above 4 but no multiple of 4. At height 6,
        // flipped rows would straddle two blocks, which reordering whole blocks cannot express.
        Upload(image.Image(), alpha);
        return;
    }
    CheckLimit(image.Image());
    // The blocks' rows run top-down; the texture's row 0 is the bottom one,
    // so the image is drawn with v flipped: the blocks are reordered bottom
    // row first and each block's rows reversed.
    const int blocksWide = (width + 3) / 4;
    const int blocksHigh = (height + 3) / 4;
    std::vector<std::uint8_t> flipped(blocks.size());
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const std::uint8_t* in =
                &blocks[(static_cast<std::size_t>(blocksHigh - 1 - by) * blocksWide + bx) * 8];
            std::uint8_t* out = &flipped[(static_cast<std::size_t>(by) * blocksWide + bx) * 8];
            // The first four bytes are the block's two base colours, which a flip does not change.
            // The last four hold the texel indices, one byte per row, so moving bytes moves rows.
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = in[3];
            // A side below 4 keeps its rows at the block's top: they move only
            // within the rows the image has.
            const int rows = std::min(height, 4);
            for (int r = 0; r < 4; ++r) {
                // With height 2, bytes 4 and 5 swap while 6 and 7 stay; with height 4 or more all
                // four are reversed.
                out[4 + r] = r < rows ? in[4 + rows - 1 - r] : in[4 + r];
            }
        }
    }
    if (!texture_) {
        texture_ = MakeGlTexture();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    // With a buffer bound here, OpenGL would read the data pointer as an offset into that buffer.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, width, height, 0,
                           static_cast<GLsizei>(flipped.size()), flipped.data());
    // Must follow the upload, since it works on the bound texture and then unbinds it.
    SetParameters();
    compressed_ = true;
    try {
        ThrowOnGlError("Compressed texture upload");
    } catch (...) {
        // Leaves Empty() true, so a refused image does not pass for a usable texture.
        Clear();
        throw;
    }
}

void ImageTexture::Upload(const Bitmap& image, const TTexelAlpha& alpha) {
    CheckLimit(image);
    const std::vector<std::uint8_t> texels = ToRgbaTexels(image, alpha);
    if (!texture_) {
        texture_ = MakeGlTexture();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    // Unpack settings are context state that other code may have changed. RGBA rows are multiples
    // of 4 bytes, so this alignment expects no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    SetParameters();
    compressed_ = false;
    try {
        ThrowOnGlError("Texture upload");
    } catch (...) {
        Clear();
        throw;
    }
}

void ImageTexture::SetParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 is ever uploaded; this tells OpenGL not to expect further levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ImageTexture::Bind() const {
    // Unit 0 stays active and the texture stays bound after the call.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
}

} // namespace pellisca
