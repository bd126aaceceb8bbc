/*
 * Makes the DXT1 copy of a slot's texture and keeps it until the source or the texture size
 * changes. Make encodes one level, then decodes those same blocks, so the image shown carries the
 * compression's losses. Clear drops the copies of all slots.
 */
#include "preview/HighResolutionImages.h"

#include "imaging/HighResolutionCopy.h"
#include "packagelib/BlockCompression.h"
#include "platform/Error.h"

#include <algorithm>
#include <string>
#include <thread>

namespace pellisca {

const THighResolutionImage& THighResolutionImages::Make(int slot, const Bitmap& source,
                                                        int textureWidth, int textureHeight) {
    if (slot < 1 || slot > SlotCount) {
        throw PelliscaError("no high-resolution slot " + std::to_string(slot));
    }
    Entry& entry = entries_[static_cast<std::size_t>(slot - 1)];
    // Empty Blocks mark an entry not yet filled. The texture size is compared as well as the
    // source, because HighResolutionSize works from both.
    if (!entry.Copy.Blocks.empty() && entry.TextureWidth == textureWidth &&
        entry.TextureHeight == textureHeight && entry.Source == source) {
        return entry.Copy;
    }
    const TCopySize size =
        HighResolutionSize(source.Width(), source.Height(), textureWidth, textureHeight);
    // hardware_concurrency may return 0 when the count is unknown, hence at least 1.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<TCompressedMip> chain = BuildDxt1Chain(source, size.Width, size.Height, 1, threads);
    entry.Copy.Blocks = std::move(chain.front().Blocks);
    entry.Copy.Decoded = DecodeDxt1Image(entry.Copy.Blocks, size.Width, size.Height);
    entry.Source = source;
    entry.TextureWidth = textureWidth;
    entry.TextureHeight = textureHeight;
    return entry.Copy;
}

void THighResolutionImages::Clear() {
    entries_ = {};
}

Bitmap DecodeDxt1Image(const std::vector<std::uint8_t>& blocks, int width, int height) {
    TUTBitmap decoded(width, 32, height);
    DecodeBlocks(kTextureFormatDxt1, blocks, decoded);
    Bitmap image(width, height, 24);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = decoded.Row(y); // blue, green, red, alpha
        std::uint8_t* out = image.Row(y);
        for (int x = 0; x < width; ++x) {
            // Reorders the channels and drops alpha: the bytes 10, 20, 30, 255 become 30, 20, 10.
            out[x * 3] = in[x * 4 + 2];
            out[x * 3 + 1] = in[x * 4 + 1];
            out[x * 3 + 2] = in[x * 4];
        }
    }
    return image;
}

} // namespace pellisca
