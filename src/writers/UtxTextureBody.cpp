/*
 * Serializes palettes and textures into an object's own stream. A texture is checked first, then
 * written as a property list, its mip records and, if present, a second chain of DXT1 records. The
 * end offset in each record counts from the start of the body, so the stream must be empty when a
 * body is begun. The positions of those offsets are handed back to the caller, because they must
 * be moved once the body's place in the file is known.
 */
#include "writers/UtxTextureBody.h"

#include "imaging/Dxt1Encoder.h"
#include "imaging/MipMaps.h"
#include "packagelib/BlockCompression.h"
#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

// The skin level-of-detail set.
constexpr std::int32_t kLodSetSkin = 2;

void CheckMips(std::span<const Bitmap> mips) {
    // A count below 64 fits a one-byte compact index. The lower bound also guards
    // WriteTextureBody, which takes the texture's size from the first mip.
    if (mips.empty() || mips.size() >= 64) {
        throw PelliscaError("Package writer: a texture needs 1 to 63 mipmaps, not " +
                            std::to_string(mips.size()));
    }
    for (const Bitmap& mip : mips) {
        if (mip.Empty() || mip.BitsPerPixel() != 8) {
            throw PelliscaError("Package writer: a mipmap must be an 8-bit image with pixels");
        }
    }
}

void CheckCompMips(std::span<const TCompressedMip> mips) {
    // An empty chain passes, as it stands for a texture without compressed levels.
    if (mips.size() >= 64) {
        throw PelliscaError("Package writer: a compressed chain needs at most 63 mipmaps, not " +
                            std::to_string(mips.size()));
    }
    for (const TCompressedMip& mip : mips) {
        if (mip.Width < 1 || mip.Height < 1 ||
            mip.Blocks.size() != Dxt1BlockCount(mip.Width, mip.Height) * 8) {
            throw PelliscaError("Package writer: a compressed mipmap of " +
                                std::to_string(mip.Width) + "x" + std::to_string(mip.Height) +
                                " pixels holds " + std::to_string(mip.Blocks.size()) + " bytes");
        }
    }
}

// The record tail of a level: its size and its size's bit counts.
void WriteMipSize(TUtxStream& stream, int width, int height) {
    stream.WriteInt32(width);
    stream.WriteInt32(height);
    // The bit count is rounded down: 256 gives 8.
    stream.WriteByte(static_cast<std::uint8_t>(FloorLog2(width)));
    stream.WriteByte(static_cast<std::uint8_t>(FloorLog2(height)));
}

} // namespace

void WritePaletteBody(TUtxStream& stream, TUtxNames& names, const Palette& entries) {
    // A palette has no properties, but the end marker of the empty list must still come before the
    // entries.
    WriteNone(stream, names);
    WriteCompactIndex(stream, static_cast<std::int32_t>(entries.size()));
    for (const PaletteEntry& entry : entries) {
        stream.WriteByte(entry.R);
        stream.WriteByte(entry.G);
        stream.WriteByte(entry.B);
        stream.WriteByte(0xFF);
    }
}

void WriteTextureBody(TUtxStream& stream, std::vector<std::size_t>& mipOffsetPositions,
                      TUtxNames& names, const TUtxTextureBody& body,
                      std::vector<std::size_t>* pixelsAt) {
    // Both chains are checked before the first write, so bad input leaves the stream and the
    // position lists untouched.
    CheckMips(body.Mips);
    CheckCompMips(body.CompMips);
    const bool hasComp = !body.CompMips.empty();
    const int width = body.Mips.front().Width();
    const int height = body.Mips.front().Height();

    // The game's order: the Texture class's own properties, then Bitmap's.
    if (hasComp) {
        WriteBoolProperty(stream, names, "bHasComp", true);
    }
    if (!body.LODSetWorld) {
        WriteNumberProperty(stream, names, "LODSet", 0, 1, kLodSetSkin);
    }
    if (hasComp) {
        WriteNumberProperty(stream, names, "CompFormat", 0, 1, kTextureFormatDxt1);
    }
    WriteObjectProperty(stream, names, "Palette", 0, body.PaletteRef);
    WriteNumberProperty(stream, names, "UBits", 0, 1, FloorLog2(width));
    WriteNumberProperty(stream, names, "VBits", 0, 1, FloorLog2(height));
    WriteNumberProperty(stream, names, "USize", 0, 4, width);
    WriteNumberProperty(stream, names, "VSize", 0, 4, height);
    WriteNumberProperty(stream, names, "UClamp", 0, 4, width);
    WriteNumberProperty(stream, names, "VClamp", 0, 4, height);
    WriteColorProperty(stream, names, "MipZero", 0, body.MipZero);
    WriteColorProperty(stream, names, "MaxColor", 0, {0xFF, 0xFF, 0xFF, 0xFF});
    WriteNumberProperty(stream, names, "InternalTime", 0, 4, body.InternalTime[0]);
    WriteNumberProperty(stream, names, "InternalTime", 1, 4, body.InternalTime[1]);
    WriteNone(stream, names);

    WriteCompactIndex(stream, static_cast<std::int32_t>(body.Mips.size()));
    std::size_t apart = 0; // pixel bytes left out of the stream so far
    for (const Bitmap& mip : body.Mips) {
        const std::size_t placeholder = stream.Position();
        // This is a position in the stream, not counting pixels left out, because the offset is
        // later patched in this same stream.
        mipOffsetPositions.push_back(placeholder);
        stream.WriteInt32(0);
        WriteCompactIndex(stream, mip.Width() * mip.Height());
        if (pixelsAt != nullptr) {
            // Recorded after the compact size, this is where the pixels have to be inserted when
            // the file is put together.
            pixelsAt->push_back(stream.Position());
            apart += mip.Pixels().size();
        } else {
            stream.WriteBytes(mip.Pixels());
        }
        // Take a 4x4 mip whose record starts at 200. Its offset and one-byte size end at 205, and
        // 16 pixel bytes written in place bring the position to 221. With the pixels left out the
        // position stays at 205 and apart is 16, which again gives 221.
        stream.PatchInt32(placeholder, static_cast<std::int32_t>(stream.Position() + apart));
        WriteMipSize(stream, mip.Width(), mip.Height());
    }
    // Without bHasComp among the properties no second chain is announced, so not even a zero count
    // is written.
    if (!hasComp) {
        return;
    }
    WriteCompactIndex(stream, static_cast<std::int32_t>(body.CompMips.size()));
    for (const TCompressedMip& mip : body.CompMips) {
        const std::size_t placeholder = stream.Position();
        mipOffsetPositions.push_back(placeholder);
        stream.WriteInt32(0);
        WriteCompactIndex(stream, static_cast<std::int32_t>(mip.Blocks.size()));
        stream.WriteBytes(mip.Blocks);
        // These blocks are always in the stream, but pixels left out of the first chain still come
        // before them in the finished body, so apart must be added here too.
        stream.PatchInt32(placeholder, static_cast<std::int32_t>(stream.Position() + apart));
        WriteMipSize(stream, mip.Width, mip.Height);
    }
}

std::size_t CompressedChainBytes(const std::vector<TCompressedMip>& chain) {
    std::size_t bytes = 1; // the level count
    for (const TCompressedMip& mip : chain) {
        // The 14 fixed bytes are the end offset, the two sides and the two bit counts. A 16x16
        // level has 128 block bytes and a two-byte compact size, so it adds 144, or 145 with the
        // count.
        bytes += mip.Blocks.size() +
                 static_cast<std::size_t>(
                     CompactIndexSize(static_cast<std::int32_t>(mip.Blocks.size()))) +
                 4 + 8 + 2;
    }
    return bytes;
}

} // namespace pellisca
