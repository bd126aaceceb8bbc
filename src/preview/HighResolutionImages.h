#pragma once

// The DXT1 copies the preview draws with "High resolution" on, as a client
// with an S3TC renderer shows them: per slot the last source and its copy,
// so a Draw3D after one texture changed encodes only that one again.

#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pellisca {

struct THighResolutionImage {
    Bitmap Decoded;                   // the blocks decoded, 24 bits
    std::vector<std::uint8_t> Blocks; // DXT1
};

class THighResolutionImages {
public:
    static constexpr int SlotCount = 8;

    // The first level of the compile's copy of source for a texture of
    // textureWidth x textureHeight (HighResolutionSize), for slot 1 to 8;
    // the answer of the previous call for the slot when nothing changed.
    const THighResolutionImage& Make(int slot, const Bitmap& source, int textureWidth,
                                     int textureHeight);
    void Clear();

private:
    struct Entry {
        Bitmap Source;
        int TextureWidth = 0;
        int TextureHeight = 0;
        THighResolutionImage Copy;
    };
    std::array<Entry, SlotCount> entries_;
};

// DXT1 blocks of a width x height image decoded to 24 bits.
Bitmap DecodeDxt1Image(const std::vector<std::uint8_t>& blocks, int width, int height);

} // namespace pellisca
