#pragma once

// The serialized bodies of the Palette and Texture objects.

#include "imaging/HighResolutionCopy.h"
#include "platform/Bitmap.h"
#include "writers/UtxNames.h"
#include "writers/UtxProperties.h"
#include "writers/UtxStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// No properties, the compact count 256, then R, G, B, 0xFF per entry.
void WritePaletteBody(TUtxStream& stream, TUtxNames& names, const Palette& entries);

// What a texture body holds besides its size, which is the first mip's.
struct TUtxTextureBody {
    std::int32_t PaletteRef = 0;
    // 8-bit images of palette indices, largest first.
    std::span<const Bitmap> Mips;
    TUtxColor MipZero;
    // Sections drawn with the world's level of detail get no LODSet.
    bool LODSetWorld = false;
    std::array<std::int32_t, 2> InternalTime{};
    // The DXT1 second chain, largest first; empty: none (no bHasComp).
    std::span<const TCompressedMip> CompMips;
};

// The properties, "None", the mip count and the mip records. Each record
// starts with a 32-bit end offset holding, for now, the body position just
// past its pixels; those positions are appended to mipOffsetPositions so
// the file writer can add the body's file offset. With pixelsAt the pixels
// are left out of the stream: where each mip's pixels belong is appended
// there instead, and the end offsets count them as if they were in place.
// A DXT1 chain follows the P8 one in the same record form, its blocks
// always in the stream, and the properties gain bHasComp and CompFormat.
// Throws PelliscaError for missing, empty or non-8-bit mips, and for
// compressed levels whose blocks do not match their size.
void WriteTextureBody(TUtxStream& stream, std::vector<std::size_t>& mipOffsetPositions,
                      TUtxNames& names, const TUtxTextureBody& body,
                      std::vector<std::size_t>* pixelsAt = nullptr);

// Bytes a chain adds to a texture body: per level its blocks, the compact
// size, the end offset, the two sides and the two bit counts.
std::size_t CompressedChainBytes(const std::vector<TCompressedMip>& chain);

} // namespace pellisca
