/*
 * Decodes textures stored as 4x4 blocks into 32-bit pixels. DecodeBlocks checks the data size,
 * then walks the blocks left to right and top to bottom. For each block it builds a four-colour
 * table, plus sixteen alpha values for DXT3 and DXT5, and looks up the pixels by index. The
 * helpers read through a bare pointer without a length, so they depend on that check having run
 * first.
 */
#include "packagelib/BlockCompression.h"

#include "platform/Error.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>

namespace pellisca {

namespace {

using Colour = std::array<std::uint8_t, 4>; // blue, green, red, alpha

// Each field widened to 8 bits by repeating its top bits, as the graphics
// hardware does: 31 becomes 255, not 248.
Colour Expand565(std::uint16_t c) {
    const int b = c & 0x1F;
    const int g = (c >> 5) & 0x3F;
    const int r = c >> 11;
    return {static_cast<std::uint8_t>((b << 3) | (b >> 2)),
            static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((r << 3) | (r >> 2)), 255};
}

// The weights add up to the divisor in each call here, so the result stays within 0 to 255.
// Division truncates: Mix(255, 1, 0, 1, 2) gives 127.
std::uint8_t Mix(int a, int wa, int b, int wb, int divisor) {
    return static_cast<std::uint8_t>((wa * a + wb * b) / divisor);
}

// The four colours of a colour block. Only DXT1 has the three-colour mode.
std::array<Colour, 4> BlockColours(int format, const std::uint8_t* block) {
    const std::uint16_t c0 = ReadU16Le(block);
    const std::uint16_t c1 = ReadU16Le(block + 2);
    std::array<Colour, 4> colours{Expand565(c0), Expand565(c1), Colour{}, Colour{}};
    const Colour& a = colours[0];
    const Colour& b = colours[1];
    // In DXT1 the order of the end points selects the mode: c0 above c1 means four opaque colours,
    // anything else three colours and a transparent one. The other formats carry alpha separately
    // and take this branch regardless.
    if (c0 > c1 || format != kTextureFormatDxt1) {
        for (int i = 0; i < 3; ++i) {
            colours[2][i] = Mix(a[i], 2, b[i], 1, 3);
            colours[3][i] = Mix(a[i], 1, b[i], 2, 3);
        }
        colours[2][3] = 255;
        colours[3][3] = 255;
    } else {
        for (int i = 0; i < 3; ++i) {
            colours[2][i] = Mix(a[i], 1, b[i], 1, 2);
        }
        colours[2][3] = 255; // colour 3 stays transparent black
    }
    return colours;
}

// Explicit 4-bit alpha: one word per pixel row.
void ExplicitAlpha(const std::uint8_t* block, std::array<std::uint8_t, 16>& alpha) {
    for (int row = 0; row < 4; ++row) {
        // The lowest four bits belong to the leftmost pixel; column 2 comes from bits 8 to 11.
        const std::uint16_t word = ReadU16Le(block + 2 * row);
        for (int column = 0; column < 4; ++column) {
            alpha[static_cast<std::size_t>(row * 4 + column)] =
                static_cast<std::uint8_t>(((word >> (4 * column)) & 15) * 16);
        }
    }
}

// Two end points and sixteen 3-bit indices into an eight-entry table.
void InterpolatedAlpha(const std::uint8_t* block, std::array<std::uint8_t, 16>& alpha) {
    const int a0 = block[0];
    const int a1 = block[1];
    std::array<std::uint8_t, 8> table{static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    // The order of the end points selects the table: six steps between them, or four steps plus
    // fixed 0 and 255. Adding 3 or 2 before dividing rounds to nearest: 200 and 100 give (1200 +
    // 100 + 3) / 7 = 186 as the first step.
    if (a0 > a1) {
        for (int i = 0; i < 6; ++i) {
            table[static_cast<std::size_t>(i + 2)] =
                static_cast<std::uint8_t>(((6 - i) * a0 + (i + 1) * a1 + 3) / 7);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            table[static_cast<std::size_t>(i + 2)] =
                static_cast<std::uint8_t>(((4 - i) * a0 + (i + 1) * a1 + 2) / 5);
        }
        table[6] = 0;
        table[7] = 255;
    }
    // The six index bytes are joined into one 48-bit number, first byte lowest, because indices
    // cross byte boundaries: pixel 5 uses bits 15 to 17.
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) {
        bits = (bits << 8) | block[2 + i];
    }
    for (std::size_t k = 0; k < 16; ++k) {
        alpha[k] = table[(bits >> (3 * k)) & 7];
    }
}

} // namespace

bool IsBlockFormat(int format) {
    return format == kTextureFormatDxt1 || format == kTextureFormatDxt3 ||
           format == kTextureFormatDxt5;
}

// The format is not checked here: anything but DXT1 counts as 16 bytes.
std::size_t BlockBytes(int format) {
    return format == kTextureFormatDxt1 ? 8 : 16;
}

std::size_t BlockDataSize(int format, int width, int height) {
    const std::size_t across = static_cast<std::size_t>(std::max(1, width / 4));
    const std::size_t down = static_cast<std::size_t>(std::max(1, height / 4));
    return across * down * BlockBytes(format);
}

void DecodeBlocks(int format, std::span<const std::uint8_t> data, TUTBitmap& bitmap) {
    const int across = std::max(1, bitmap.Width / 4);
    const int down = std::max(1, bitmap.Height / 4);
    if (data.size() < BlockDataSize(format, bitmap.Width, bitmap.Height) ||
        bitmap.BitsPerPixel != 32) {
        throw PelliscaError("Compressed texture data is shorter than its size");
    }
    const std::size_t blockBytes = BlockBytes(format);
    const std::uint8_t* block = data.data();
    std::array<std::uint8_t, 16> alpha{};
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += blockBytes) {
            const std::uint8_t* colourBlock = block;
            if (format == kTextureFormatDxt3) {
                ExplicitAlpha(block, alpha);
                colourBlock += 8;
            } else if (format == kTextureFormatDxt5) {
                InterpolatedAlpha(block, alpha);
                colourBlock += 8;
            }
            const std::array<Colour, 4> colours = BlockColours(format, colourBlock);
            for (int row = 0; row < 4; ++row) {
                const int y = by * 4 + row;
                // A mip smaller than 4 pixels still stores a whole block, so rows and columns
                // outside the bitmap are dropped.
                if (y >= bitmap.Height) {
                    break;
                }
                // One byte per row follows the two 16-bit end points, with the leftmost pixel in
                // the lowest two bits: 0xE4 picks colours 0, 1, 2, 3 from left to right.
                const std::uint8_t indices = colourBlock[4 + row];
                std::uint8_t* out = bitmap.Row(y);
                for (int column = 0; column < 4; ++column) {
                    const int x = bx * 4 + column;
                    if (x >= bitmap.Width) {
                        break;
                    }
                    const Colour& c = colours[(indices >> (2 * column)) & 3];
                    std::uint8_t* pixel = out + 4 * x;
                    pixel[0] = c[0];
                    pixel[1] = c[1];
                    pixel[2] = c[2];
                    pixel[3] = format == kTextureFormatDxt1
                                   ? c[3]
                                   : alpha[static_cast<std::size_t>(row * 4 + column)];
                }
            }
        }
    }
}

} // namespace pellisca
