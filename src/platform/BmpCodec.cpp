/*
 * Converts between BMP file bytes and Bitmap. Decoding reads the header into a Header, rejects
 * unsupported combinations, checks that the file has enough pixel data for the declared size, and
 * only then allocates and fills the bitmap. The row loops use raw pointers and rely on those
 * earlier checks, so their order matters. Encoding writes one plain form, a 40-byte header with
 * uncompressed bottom-up rows. In both directions colours change between the file's blue-first
 * order and the bitmap's red-first order.
 */
#include "platform/BmpCodec.h"

#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/Error.h"
#include "platform/LittleEndian.h"

#include <bit>
#include <string>
#include <string_view>

namespace pellisca {

namespace {

// The info header starts here, so the field positions in ReadHeader are counted from this offset.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiAlphaBitfields = 6;

[[noreturn]] void Invalid(const std::string& what) {
    throw PelliscaError("Invalid bitmap: " + what);
}

constexpr std::string_view HeaderField = "Invalid bitmap: truncated header";

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return ByteReader(b).U16At(at, HeaderField);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return ByteReader(b).U32At(at, HeaderField);
}

// The pixel rows from offset: every row but the last padded to 4 bytes.
void CheckRows(std::span<const std::uint8_t> b, std::size_t offset, int width, int height,
               int bpp) {
    // Worked in 64 bits. Three pixels of 24 bits are 72 bits: the stride is 12 bytes and the
    // unpadded last row takes 9, so two rows need 21. The height must be at least 1, which
    // CheckSize has established by then, or height - 1 would wrap.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<unsigned>(bpp);
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    const std::uint64_t needed =
        stride * static_cast<std::uint64_t>(height - 1) + (rowBits + 7) / 8;
    ByteReader r(b);
    r.Seek(offset);
    r.CheckCount(1, static_cast<std::size_t>(needed), "Invalid bitmap: truncated pixel data");
}

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct Channel {
    // A mask of 0xF800 gives Shift 11 and Max 31.
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0; // largest value after shifting

    explicit Channel(std::uint32_t mask = 0) : Mask(mask) {
        // For a zero mask countr_zero returns 32, and shifting a 32-bit value by that much is
        // undefined, so the defaults stay and Max 0 marks the channel as absent.
        if (mask != 0) {
            Shift = std::countr_zero(mask);
            Max = mask >> Shift;
        }
    }
    std::uint8_t Get(std::uint32_t pixel, std::uint8_t absent) const {
        // Also keeps the division below from dividing by zero.
        if (Max == 0) {
            return absent;
        }
        const std::uint64_t v = (pixel & Mask) >> Shift;
        // Scales to 0..255, rounded to nearest: with Max 31 a value of 16 gives (4080 + 15) / 31 =
        // 132. The product needs 64 bits because a mask can be up to 32 bits wide.
        return static_cast<std::uint8_t>((v * 255 + Max / 2) / Max);
    }
};

// The header fields brought to one form for all header sizes. A field that a short header lacks
// keeps its default, which stands for an uncompressed image with a full palette.
struct Header {
    // 64 bits wide, so that negating the lowest 32-bit height does not overflow.
    std::int64_t Width = 0, Height = 0; // Height as stored: negative for top-down
    int Bpp = 0;
    std::uint32_t Compression = BiRgb;
    std::uint32_t ClrUsed = 0;
    std::uint32_t Masks[4] = {0, 0, 0, 0}; // R, G, B, A
    bool HasAlphaMask = false;
    std::size_t PaletteAt = 0;
    std::size_t PaletteEntrySize = 4;
};

Header ReadHeader(std::span<const std::uint8_t> b) {
    Header h;
    const std::uint32_t size = U32(b, FileHeaderSize);
    const std::size_t at = FileHeaderSize + 4;
    // The 12-byte header has unsigned 16-bit sides, so it cannot describe a top-down image. Its
    // palette entries are three bytes instead of four, and the palette starts at 26.
    if (size == 12) {
        h.Width = U16(b, at);
        h.Height = U16(b, at + 2);
        h.Bpp = U16(b, at + 6);
        h.PaletteEntrySize = 3;
        h.PaletteAt = FileHeaderSize + 12;
        return h;
    }
    if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124) {
        Invalid("header size " + std::to_string(size) + " is not supported");
    }
    // Called for its bounds check alone: a header cut short is refused here, before its fields are
    // read.
    ByteReader(b).BytesAt(FileHeaderSize, size, HeaderField);
    // The cast restores the sign: a stored height of 0xFFFFFFFE becomes -2, meaning two rows
    // stored from the top down.
    h.Width = static_cast<std::int32_t>(U32(b, at));
    h.Height = static_cast<std::int32_t>(U32(b, at + 4));
    h.Bpp = U16(b, at + 10);
    h.Compression = U32(b, at + 12);
    h.ClrUsed = U32(b, at + 28);
    h.PaletteAt = FileHeaderSize + size;
    const bool bitfields = h.Compression == BiBitfields || h.Compression == BiAlphaBitfields;
    if (size == 40) {
        if (bitfields) {
            // The masks follow the short header.
            const int count = h.Compression == BiAlphaBitfields ? 4 : 3;
            for (int i = 0; i < count; ++i) {
                h.Masks[i] = U32(b, h.PaletteAt + 4 * static_cast<std::size_t>(i));
            }
            h.HasAlphaMask = count == 4;
            // Moves the palette position past the masks: with three of them it goes from 54 to 66.
            h.PaletteAt += 4 * static_cast<std::size_t>(count);
        }
    } else {
        // Longer headers hold the masks inside themselves, so PaletteAt stays put. They are read
        // whatever the compression is, and DecodeUncompressed uses them only for bit-field images.
        for (int i = 0; i < 3; ++i) {
            h.Masks[i] = U32(b, FileHeaderSize + 40 + 4 * static_cast<std::size_t>(i));
        }
        // The 52-byte header ends after the blue mask, so its alpha mask stays 0.
        if (size >= 56) {
            h.Masks[3] = U32(b, FileHeaderSize + 52);
            h.HasAlphaMask = true;
        }
    }
    return h;
}

void CheckSize(const Header& h) {
    // The sign of the height gives only the row order and is dropped for the limits. A negative
    // width stays negative and is refused.
    Bitmap::CheckSize(h.Width, h.Height < 0 ? -h.Height : h.Height, "Invalid bitmap");
}

void ReadPalette(std::span<const std::uint8_t> b, const Header& h, Bitmap& out) {
    // Called only for depths up to 8, so the count is at most 256 and fits the bitmap's palette. A
    // ClrUsed of 0 or above the full size means the full size; entries after a shorter palette
    // stay black.
    std::size_t count = std::size_t{1} << h.Bpp;
    if (h.ClrUsed != 0 && h.ClrUsed < count) {
        count = h.ClrUsed;
    }
    ByteReader r(b);
    r.Seek(h.PaletteAt);
    // Comes before the loop because the entries are then read through a raw pointer.
    r.CheckCount(static_cast<std::int64_t>(count), h.PaletteEntrySize,
                 "Invalid bitmap: truncated palette");
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = b.data() + h.PaletteAt + i * h.PaletteEntrySize;
        out.Colors()[i] = PaletteEntry{e[2], e[1], e[0], 0};
    }
}

// Row y of the file (0 = first stored row) as a row of the top-down bitmap.
int TargetRow(const Header& h, int height, int y) {
    // With four rows stored from the bottom up, stored row 0 becomes row 3.
    return h.Height < 0 ? y : height - 1 - y;
}

void DecodeUncompressed(std::span<const std::uint8_t> b, std::size_t offset, const Header& h,
                        Bitmap& out) {
    const int width = out.Width();
    const int height = out.Height();
    CheckRows(b, offset, width, height, h.Bpp);
    // Has to equal the stride in CheckRows, since the loop below does no bounds checks of its own.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * h.Bpp + 31) / 32 * 4;

    const bool bitfields = h.Compression == BiBitfields || h.Compression == BiAlphaBitfields;
    std::uint32_t masks[4] = {h.Masks[0], h.Masks[1], h.Masks[2], h.Masks[3]};
    // A plain 16-bit file has no masks and uses five bits per channel, red highest. 0x7FFF is
    // white and the top bit is ignored.
    if (!bitfields && h.Bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
        masks[3] = 0;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    // An all-zero fourth byte in a plain 32-bit file means "unused", not transparent.
    bool anyAlpha = false;

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = b.data() + offset + stride * static_cast<std::uint64_t>(y);
        std::uint8_t* dst = out.Row(TargetRow(h, height, y));
        switch (h.Bpp) {
        case 1:
        case 4:
        case 8: {
            // The leftmost pixel is in the highest bits. At 4 bits per pixel x = 0 shifts by 4 and
            // x = 1 by 0; at 1 bit x = 2 shifts by 5.
            const int perByte = 8 / h.Bpp;
            const unsigned mask = (1u << h.Bpp) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - h.Bpp * (x % perByte + 1);
                dst[x] = static_cast<std::uint8_t>((src[x / perByte] >> shift) & mask);
            }
            break;
        }
        case 16:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p =
                    static_cast<std::uint32_t>(src[2 * x] | (src[2 * x + 1] << 8));
                // The result has 24 bits per pixel here, so an alpha mask has no effect on 16-bit
                // files.
                dst[3 * x] = red.Get(p, 0);
                dst[3 * x + 1] = green.Get(p, 0);
                dst[3 * x + 2] = blue.Get(p, 0);
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
            break;
        case 32:
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* s = src + 4 * x;
                if (bitfields) {
                    // Each byte is widened to unsigned first, so that the top one is not shifted
                    // into the sign bit of an int.
                    const std::uint32_t p = static_cast<std::uint32_t>(s[0]) |
                                            (static_cast<std::uint32_t>(s[1]) << 8) |
                                            (static_cast<std::uint32_t>(s[2]) << 16) |
                                            (static_cast<std::uint32_t>(s[3]) << 24);
                    dst[4 * x] = red.Get(p, 0);
                    dst[4 * x + 1] = green.Get(p, 0);
                    dst[4 * x + 2] = blue.Get(p, 0);
                    // Without an alpha mask the pixel is opaque, whereas a missing colour channel
                    // gives 0.
                    dst[4 * x + 3] = alpha.Get(p, 255);
                } else {
                    dst[4 * x] = s[2];
                    dst[4 * x + 1] = s[1];
                    dst[4 * x + 2] = s[0];
                    dst[4 * x + 3] = s[3];
                    anyAlpha = anyAlpha || s[3] != 0;
                }
            }
            break;
        default:
            break;
        }
    }
    // Can be decided only after the last row: a single non-zero fourth byte anywhere keeps all
    // alpha values as stored.
    if (h.Bpp == 32 && !bitfields && !anyAlpha) {
        auto& px = out.Pixels();
        for (std::size_t i = 3; i < px.size(); i += 4) {
            px[i] = 255;
        }
    }
}

// Before allocating: the declared size must be backed by the bytes present.
// Uncompressed rows must all be there. Compressed data cannot be checked
// exactly (an early end of bitmap leaves the rest blank), so a small file may
// not claim a huge image: at most 1024 pixels per byte beyond the first 64K.
void CheckPixelDataSize(std::span<const std::uint8_t> b, std::size_t offset, const Header& h,
                        int width, int height, bool rle) {
    if (!rle) {
        CheckRows(b, offset, width, height, h.Bpp);
        return;
    }
    // Must come before the subtraction, which is unsigned and would wrap to a huge count of
    // available bytes.
    if (offset > b.size()) {
        Invalid("compressed pixel data at offset " + std::to_string(offset) +
                " lies past the end of the file");
    }
    const std::uint64_t available = b.size() - offset;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // A 4096 x 4096 image has 16777216 pixels and so needs at least 16384 bytes of compressed
    // data.
    if (pixels > 65536 && pixels / 1024 > available) {
        Invalid("compressed pixel data is too short for " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels");
    }
}

// RLE8 and RLE4: pairs of (count, value); count 0 escapes to end of line (0),
// end of bitmap (1), delta (2, then dx, dy) or an absolute run of value pixels
// padded to a 16-bit boundary. Pixels never written keep index 0.
void DecodeRle(std::span<const std::uint8_t> b, std::size_t offset, const Header& h, Bitmap& out) {
    const bool four = h.Compression == BiRle4;
    const int width = out.Width();
    const int height = out.Height();
    // pos never exceeds end, which keeps end - pos from wrapping. CheckPixelDataSize guarantees it
    // at the start, and each step below tests what is left before advancing.
    std::size_t pos = offset;
    const std::size_t end = b.size();
    long long x = 0, y = 0; // y counts stored rows, from the bottom
    auto put = [&](std::uint8_t index) {
        // Runs and deltas may leave the image. Such pixels are dropped but x still advances, so a
        // run that is too long does not spill into the next row.
        if (x < width && y < height) {
            out.Row(height - 1 - static_cast<int>(y))[x] = index;
        }
        ++x;
    };
    while (true) {
        if (end - pos < 2) {
            // Tolerated only when an end of line or a delta has moved past the last row. Data that
            // stops earlier is an error.
            if (y >= height) {
                return; // every row written; the end marker is missing
            }
            Invalid("compressed pixel data is truncated");
        }
        const unsigned count = b[pos];
        const unsigned value = b[pos + 1];
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                if (four) {
                    // A 4-bit run alternates the two halves of the value, high half first: count 5
                    // with value 0x12 gives 1 2 1 2 1.
                    put(static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F));
                } else {
                    put(static_cast<std::uint8_t>(value));
                }
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (end - pos < 2) {
                Invalid("compressed pixel data is truncated");
            }
            // A delta is relative to the current position and can only move right and up. The
            // skipped pixels keep index 0.
            x += b[pos];
            y += b[pos + 1];
            pos += 2;
        } else {
            // Here value is a pixel count. Five 4-bit pixels take 3 bytes, padded to 4; three
            // 8-bit pixels also take 3, padded to 4.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            const std::size_t padded = (bytes + 1) & ~std::size_t{1};
            // Only the pixel bytes must be present. The padding byte may be missing at the end of
            // the file, which is why the advance below is limited to what is left.
            if (end - pos < bytes) {
                Invalid("compressed pixel data is truncated");
            }
            for (unsigned i = 0; i < value; ++i) {
                if (four) {
                    const std::uint8_t byte = b[pos + i / 2];
                    put(static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F));
                } else {
                    put(b[pos + i]);
                }
            }
            pos += end - pos < padded ? end - pos : padded;
        }
        // At y == height reading goes on, since the end marker normally follows the last end of
        // line. One row further there is nothing to wait for.
        if (y > height) {
            return; // moved beyond the last row: nothing more can be written
        }
    }
}

} // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> bytes) {
    // Looks only at the two signature bytes, so a match says nothing about the rest of the data.
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

Bitmap DecodeBmp(std::span<const std::uint8_t> bytes) {
    if (!LooksLikeBmp(bytes)) {
        Invalid("not a BMP file");
    }
    // Covers the file header and the size field after it, which ReadHeader uses to choose the
    // layout.
    ByteReader(bytes).BytesAt(0, FileHeaderSize + 4, HeaderField);
    const Header h = ReadHeader(bytes);
    // The narrowing to int, the row arithmetic and the allocation below all depend on the sides
    // being between 1 and MaxSide.
    CheckSize(h);

    const bool bitfields = h.Compression == BiBitfields || h.Compression == BiAlphaBitfields;
    bool supported = false;
    // Run-length data is tied to one depth each, and bit fields need a pixel of 16 or 32 bits. The
    // 12-byte header has no compression field and arrives here as BiRgb.
    switch (h.Compression) {
    case BiRgb:
        supported =
            h.Bpp == 1 || h.Bpp == 4 || h.Bpp == 8 || h.Bpp == 16 || h.Bpp == 24 || h.Bpp == 32;
        break;
    case BiRle8:
        supported = h.Bpp == 8;
        break;
    case BiRle4:
        supported = h.Bpp == 4;
        break;
    case BiBitfields:
    case BiAlphaBitfields:
        supported = h.Bpp == 16 || h.Bpp == 32;
        break;
    default:
        break;
    }
    if (!supported) {
        Invalid("compression " + std::to_string(h.Compression) + " with " + std::to_string(h.Bpp) +
                " bits per pixel is not supported");
    }
    const bool rle = h.Compression == BiRle8 || h.Compression == BiRle4;
    // DecodeRle does not consult TargetRow and always fills from the bottom row up.
    if (rle && h.Height < 0) {
        Invalid("compressed bitmaps cannot be top-down");
    }
    // An alpha mask alone is not enough: with no colour mask every pixel would come out black.
    if (bitfields && (h.Masks[0] | h.Masks[1] | h.Masks[2]) == 0) {
        Invalid("colour masks are missing");
    }

    const int width = static_cast<int>(h.Width);
    const int height = static_cast<int>(h.Height < 0 ? -h.Height : h.Height);
    // Depths 1 and 4 are widened to one index per byte, and 16 becomes 24.
    const int outBpp = h.Bpp <= 8 ? 8 : (h.Bpp == 32 ? 32 : 24);
    // Counted from the start of the file. When it is 0, an 8-bit image with a 40-byte header and a
    // full palette gets 54 + 4 * 256 = 1078.
    std::size_t offset = U32(bytes, 10);
    if (offset == 0) {
        // Some writers leave the offset empty: the pixels follow the palette.
        offset = h.PaletteAt +
                 (h.Bpp <= 8 ? h.PaletteEntrySize * (h.ClrUsed != 0 && h.ClrUsed < (1u << h.Bpp)
                                                         ? h.ClrUsed
                                                         : (1u << h.Bpp))
                             : 0);
    }
    CheckPixelDataSize(bytes, offset, h, width, height, rle);

    Bitmap out(width, height, outBpp);
    if (h.Bpp <= 8) {
        ReadPalette(bytes, h, out);
    }
    if (rle) {
        DecodeRle(bytes, offset, h, out);
    } else {
        DecodeUncompressed(bytes, offset, h, out);
    }
    return out;
}

Bitmap LoadBmpFile(const std::filesystem::path& file) {
    // Read outside the try block because ReadFileBytes already names the file in its errors; the
    // handler adds the name to decoding errors only.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    try {
        return DecodeBmp(bytes);
    } catch (const PelliscaError& e) {
        throw PelliscaError(file.string() + ": " + e.what());
    }
}

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap, BmpFormat format) {
    if (bitmap.Empty()) {
        throw PelliscaError("Cannot write an empty bitmap as BMP");
    }
    // Rgb24 accepts a bitmap of any depth through To24Bit. The indexed forms need 8-bit input
    // because they write its indices and palette as they are.
    const bool indexed = format != BmpFormat::Rgb24;
    if (indexed && bitmap.BitsPerPixel() != 8) {
        throw PelliscaError("Cannot write a " + std::to_string(bitmap.BitsPerPixel()) +
                            "-bit bitmap as an indexed BMP");
    }
    const int bpp = format == BmpFormat::Indexed4 ? 4 : (format == BmpFormat::Indexed8 ? 8 : 24);
    const std::uint32_t colours = format == BmpFormat::Indexed4   ? 16
                                  : format == BmpFormat::Indexed8 ? 256
                                                                  : 0;
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (format == BmpFormat::Indexed4) {
        // Checked for the whole image first, since an index above 15 would spill into the other
        // pixel of its byte.
        for (std::uint8_t p : bitmap.Pixels()) {
            if (p >= 16) {
                throw PelliscaError("Cannot write a 16-colour BMP: pixel index " +
                                    std::to_string(p) + " is above 15");
            }
        }
    }
    // Converted only for Rgb24. The reference then lets the row loop treat both cases alike
    // without copying an indexed bitmap.
    const Bitmap rgb = format == BmpFormat::Rgb24 ? bitmap.To24Bit() : Bitmap();
    const Bitmap& src = format == BmpFormat::Rgb24 ? rgb : bitmap;

    const std::size_t stride = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
    // The pixels start at 1078 with 256 colours, at 118 with 16 and at 54 with none.
    const std::size_t offBits = FileHeaderSize + 40 + 4 * std::size_t{colours};
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    // The zero fill is relied on: it supplies the row padding and the fourth palette bytes, and
    // the 4-bit case ORs into it.
    std::vector<std::uint8_t> out(offBits + imageSize, 0);

    out[0] = 'B';
    out[1] = 'M';
    PutU32Le(out, 2, static_cast<std::uint32_t>(out.size()));
    PutU32Le(out, 10, static_cast<std::uint32_t>(offBits));
    PutU32Le(out, 14, 40);
    PutU32Le(out, 18, static_cast<std::uint32_t>(width));
    // A positive height declares bottom-up rows, which the loop at the end has to match.
    PutU32Le(out, 22, static_cast<std::uint32_t>(height));
    PutU16Le(out, 26, 1);
    PutU16Le(out, 28, static_cast<std::uint32_t>(bpp));
    PutU32Le(out, 30, BiRgb);
    PutU32Le(out, 34, static_cast<std::uint32_t>(imageSize));
    PutU32Le(out, 38, 2835);
    PutU32Le(out, 42, 2835);
    PutU32Le(out, 46, colours);
    PutU32Le(out, 50, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const PaletteEntry& c = bitmap.Colors()[i];
        const std::size_t at = FileHeaderSize + 40 + 4 * std::size_t{i};
        out[at] = c.B;
        out[at + 1] = c.G;
        out[at + 2] = c.R;
    }

    for (int y = 0; y < height; ++y) {
        // The bottom row of the bitmap is written first.
        const std::uint8_t* row = src.Row(height - 1 - y);
        std::uint8_t* dst = out.data() + offBits + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            switch (format) {
            case BmpFormat::Indexed4:
                // Two pixels share a byte, the left one in the high half: indices 3 and 10 give
                // 0x3A.
                dst[x / 2] =
                    static_cast<std::uint8_t>(dst[x / 2] | (x % 2 == 0 ? row[x] << 4 : row[x]));
                break;
            case BmpFormat::Indexed8:
                dst[x] = row[x];
                break;
            case BmpFormat::Rgb24:
                dst[3 * x] = row[3 * x + 2];
                dst[3 * x + 1] = row[3 * x + 1];
                dst[3 * x + 2] = row[3 * x];
                break;
            }
        }
    }
    return out;
}

void SaveBmpFile(const std::filesystem::path& file, const Bitmap& bitmap, BmpFormat format) {
    // Encoded completely before the file is touched, so a bitmap that cannot be written leaves an
    // existing file as it was.
    const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap, format);
    WriteFileAtomic(file, std::span<const std::uint8_t>(bytes));
}

} // namespace pellisca
