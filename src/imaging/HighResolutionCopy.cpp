/*
 * Sizes and builds a chain of DXT1 levels from one source image. HighResolutionSize settles the
 * dimensions, which a caller can then hand to BuildDxt1Chain. That function brings the source to
 * the asked size, then alternates between encoding the current level and shrinking it with
 * HalveAveraged. The uncompressed level is what gets carried forward, so block compression losses
 * do not add up down the chain.
 */
#include "imaging/HighResolutionCopy.h"

#include "imaging/Dxt1Encoder.h"
#include "imaging/Lanczos.h"
#include "imaging/MipMaps.h"
#include "platform/Error.h"

#include <algorithm>
#include <string>

namespace pellisca {

namespace {

int CopySide(int source, int texture) {
    // A source side below 1 takes the branch that gives 1, since FloorLog2 would return -1 and a
    // shift by that is undefined. The cap comes before the rounding: 3000 becomes 2048, and 1000
    // becomes 512.
    const int rounded = source >= 1 ? 1 << FloorLog2(std::min(source, kHighResolutionMaxSide)) : 1;
    // The texture's side is applied last, so it wins even over the cap.
    return std::max(rounded, texture);
}

} // namespace

TCopySize HighResolutionSize(int sourceWidth, int sourceHeight, int textureWidth,
                             int textureHeight) {
    return {CopySide(sourceWidth, textureWidth), CopySide(sourceHeight, textureHeight)};
}

Bitmap HalveAveraged(const Bitmap& image) {
    const Bitmap converted = image.BitsPerPixel() == 24 ? Bitmap{} : image.To24Bit();
    const Bitmap& from = image.BitsPerPixel() == 24 ? image : converted;
    Bitmap half(std::max(1, from.Width() / 2), std::max(1, from.Height() / 2), 24);
    // A side of 1 pixel averages its pixel with itself.
    const int lastX = from.Width() - 1;
    const int lastY = from.Height() - 1;
    for (int y = 0; y < half.Height(); ++y) {
        const std::uint8_t* top = from.Row(std::min(y * 2, lastY));
        const std::uint8_t* bottom = from.Row(std::min(y * 2 + 1, lastY));
        std::uint8_t* out = half.Row(y);
        for (int x = 0; x < half.Width(); ++x) {
            // With an odd width above 1 the last column is left out: 5 pixels give 2, made from
            // columns 0 to 3.
            const int left = std::min(x * 2, lastX) * 3;
            const int right = std::min(x * 2 + 1, lastX) * 3;
            for (int c = 0; c < 3; ++c) {
                const int sum =
                    top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                out[x * 3 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<TCompressedMip> BuildDxt1Chain(const Bitmap& source, int width, int height, int count,
                                           int threads) {
    if (source.Empty()) {
        throw PelliscaError("Cannot make a compressed copy of an image without pixels");
    }
    // A 64x16 copy allows FloorLog2(16) + 1 = 5 levels, ending at 4x1. A side below 1 gives 0
    // levels, so the next check rejects any count.
    const int levels = width >= 1 && height >= 1 ? FloorLog2(std::min(width, height)) + 1 : 0;
    if (count < 1 || count > levels) {
        throw PelliscaError("Cannot make " + std::to_string(count) + " compressed mipmaps of a " +
                            std::to_string(width) + "x" + std::to_string(height) + " copy");
    }
    Bitmap level =
        source.Width() == width && source.Height() == height && source.BitsPerPixel() == 24
            ? source
            : ResampleLanczos3(source, width, height);
    std::vector<TCompressedMip> chain;
    chain.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        chain.push_back({level.Width(), level.Height(), EncodeDxt1(level, threads)});
        if (i + 1 < count) {
            level = HalveAveraged(level);
        }
    }
    return chain;
}

} // namespace pellisca
