// Block decoding checked against pixels worked out by hand from the colour
// rules: 5:6:5 expansion by shifts, thirds and halves rounded down.
#include "packagelib/BlockCompression.h"
#include "platform/Error.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace pellisca {
namespace {

using Pixel = std::array<int, 4>; // blue, green, red, alpha

// Works for 32-bit bitmaps, since it steps four bytes per pixel: x = 3 starts at byte 12 of its
// row. The channels are returned as int so that a failed comparison prints numbers, not
// characters.
Pixel At(const TUTBitmap& bitmap, int x, int y) {
    const std::uint8_t* p = bitmap.Row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// Low byte first, as the block formats store their words: 0xF800 becomes 00 F8.
void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A colour block: C0, C1, and one index byte per row.
std::vector<std::uint8_t> ColourBlock(std::uint16_t c0, std::uint16_t c1,
                                      std::array<std::uint8_t, 4> rows) {
    std::vector<std::uint8_t> block;
    PutWord(block, c0);
    PutWord(block, c1);
    // Each row byte holds four 2-bit indices with the leftmost pixel in the lowest bits.
    // 0b11100100 therefore reads 00, 01, 10, 11 from left to right.
    block.insert(block.end(), rows.begin(), rows.end());
    return block;
}

// Row 0 selects colours 0, 1, 2, 3 from left to right; other rows colour 0.
constexpr std::array<std::uint8_t, 4> kRamp{0b11100100, 0, 0, 0};

TEST(TextureBlocks, Dxt1FourColourModeMixesThirds) {
    // The arguments are width, bits per pixel and height. With C0 (red) above C1 (blue) the block
    // is in four-colour mode, so index 3 is a mix and not transparent.
    TUTBitmap bitmap(4, 32, 4);
    DecodeBlocks(kTextureFormatDxt1, ColourBlock(0xF800, 0x001F, kRamp), bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(bitmap, 1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(bitmap, 2, 0), (Pixel{85, 0, 170, 255})); // (2*c0 + c1) / 3
    EXPECT_EQ(At(bitmap, 3, 0), (Pixel{170, 0, 85, 255})); // (c0 + 2*c1) / 3
    EXPECT_EQ(At(bitmap, 3, 3), (Pixel{0, 0, 255, 255}));
}

TEST(TextureBlocks, Dxt1EqualEndPointsUseThreeColoursAndTransparentBlack) {
    TUTBitmap bitmap(4, 32, 4);
    // Four-colour mode needs C0 strictly above C1. Equal end points fall into the other mode,
    // where index 3 has alpha 0 as well as black.
    DecodeBlocks(kTextureFormatDxt1, ColourBlock(0x07E0, 0x07E0, kRamp), bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(bitmap, 2, 0), (Pixel{0, 255, 0, 255})); // (c0 + c1) / 2
    EXPECT_EQ(At(bitmap, 3, 0), (Pixel{0, 0, 0, 0}));
}

TEST(TextureBlocks, Dxt1ThreeColourModeHalvesWhenFirstIsSmaller) {
    TUTBitmap bitmap(4, 32, 4);
    DecodeBlocks(kTextureFormatDxt1, ColourBlock(0x001F, 0xF800, kRamp), bitmap);
    // Blue and red are each (255 + 0) / 2, rounded down to 127.
    EXPECT_EQ(At(bitmap, 2, 0), (Pixel{127, 0, 127, 255}));
    EXPECT_EQ(At(bitmap, 3, 0), (Pixel{0, 0, 0, 0}));
}

TEST(TextureBlocks, SmallMipReadsOneBlockAndWritesOnlyItsCorner) {
    // Sides are rounded up to whole blocks of 4 by 4: 2 by 2 still takes one 8-byte DXT1 block,
    // and 8 by 4 takes two DXT3 blocks of 16 bytes.
    EXPECT_EQ(BlockDataSize(kTextureFormatDxt1, 2, 2), 8u);
    EXPECT_EQ(BlockDataSize(kTextureFormatDxt5, 2, 1), 16u);
    EXPECT_EQ(BlockDataSize(kTextureFormatDxt3, 8, 4), 32u);
    TUTBitmap bitmap(2, 32, 2);
    // Row 1 picks colour 1 in column 1; columns 2 and 3 lie outside.
    DecodeBlocks(kTextureFormatDxt1, ColourBlock(0xF800, 0x001F, {0xFC, 0x04, 0xFF, 0xFF}), bitmap);
    EXPECT_EQ(bitmap.Pixels.size(), 16u);
    EXPECT_EQ(At(bitmap, 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(bitmap, 1, 1), (Pixel{255, 0, 0, 255}));
}

TEST(TextureBlocks, BlocksAreStoredRowByRow) {
    std::vector<std::uint8_t> data;
    for (const int colour : {0xF800, 0x07E0, 0x001F, 0xFFFF}) {
        // With all indices 0 each block is one solid colour, C0. The four blocks fill an 8 by 8
        // bitmap in the order top left, top right, bottom left, bottom right, so pixel (7, 3) is
        // the last one of the green block.
        const auto block = ColourBlock(static_cast<std::uint16_t>(colour), 0, {0, 0, 0, 0});
        data.insert(data.end(), block.begin(), block.end());
    }
    TUTBitmap bitmap(8, 32, 8);
    DecodeBlocks(kTextureFormatDxt1, data, bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(bitmap, 7, 3), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(bitmap, 0, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(bitmap, 7, 7), (Pixel{255, 255, 255, 255}));
}

TEST(TextureBlocks, Dxt3TakesFourBitAlphaPerPixelAndAlwaysFourColours) {
    std::vector<std::uint8_t> block;
    // The alpha half comes first, one word per row with the leftmost pixel in the lowest four
    // bits. A nibble is multiplied by 16, so 0xF gives 240 and not 255, and 0x8 gives 128.
    PutWord(block, 0xF210); // row 0: alpha 0, 16, 32, 240
    PutWord(block, 0xFFFF);
    PutWord(block, 0x0000);
    PutWord(block, 0x8888);
    // C0 below C1 would be three-colour mode in DXT1; not here.
    const auto colours = ColourBlock(0x001F, 0xF800, kRamp);
    block.insert(block.end(), colours.begin(), colours.end());
    TUTBitmap bitmap(4, 32, 4);
    DecodeBlocks(kTextureFormatDxt3, block, bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), (Pixel{255, 0, 0, 0}));
    EXPECT_EQ(At(bitmap, 1, 0), (Pixel{0, 0, 255, 16}));
    EXPECT_EQ(At(bitmap, 2, 0), (Pixel{170, 0, 85, 32}));
    EXPECT_EQ(At(bitmap, 3, 0), (Pixel{85, 0, 170, 240}));
    EXPECT_EQ(At(bitmap, 2, 1)[3], 240);
    EXPECT_EQ(At(bitmap, 2, 2)[3], 0);
    EXPECT_EQ(At(bitmap, 2, 3)[3], 128);
}

// Six bytes of sixteen 3-bit indices, pixel k in bits 3k to 3k+2.
std::vector<std::uint8_t> AlphaBlock(std::uint8_t a0, std::uint8_t a1,
                                     const std::array<int, 16>& indices) {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < 16; ++k) {
        // The cast comes before the shift because the last index moves up by 45 bits, too far for
        // an int. Indices must stay within 0 to 7, or they would spill into the next pixel's bits.
        bits |= static_cast<std::uint64_t>(indices[k]) << (3 * k);
    }
    std::vector<std::uint8_t> block{a0, a1};
    for (int i = 0; i < 6; ++i) {
        block.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return block;
}

struct AlphaCase {
    std::uint8_t A0, A1;
    // A0 above A1 gives six blended values, for example index 2 of 255 and 0: (6 * 255 + 3) / 7 =
    // 219. Otherwise there are four, and indices 6 and 7 mean 0 and 255; equal end points belong
    // here too.
    std::array<int, 8> Table; // the alpha of each index
};

TEST(TextureBlocks, Dxt5InterpolatesAlphaInBothModes) {
    const AlphaCase cases[] = {
        {255, 0, {255, 0, 219, 182, 146, 109, 73, 36}}, // seven steps: (6-i)*a0+(i+1)*a1+3 div 7
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},  // five steps, then 0 and 255
        {40, 40, {40, 40, 40, 40, 40, 40, 0, 255}},
    };
    // Counting up and then down puts each index at two places, so it is read from different bit
    // positions. Pixel 9, at column 1 of row 2, has index 6.
    const std::array<int, 16> indices{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
    for (const AlphaCase& c : cases) {
        std::vector<std::uint8_t> block = AlphaBlock(c.A0, c.A1, indices);
        const auto colours = ColourBlock(0xFFFF, 0xFFFF, {0, 0, 0, 0});
        block.insert(block.end(), colours.begin(), colours.end());
        TUTBitmap bitmap(4, 32, 4);
        DecodeBlocks(kTextureFormatDxt5, block, bitmap);
        for (int k = 0; k < 16; ++k) {
            const Pixel p = At(bitmap, k % 4, k / 4);
            EXPECT_EQ(p[3], c.Table[static_cast<std::size_t>(indices[static_cast<std::size_t>(k)])])
                << "a0 " << int{c.A0} << " a1 " << int{c.A1} << " pixel " << k;
            // White shows that the colour half is read from byte 8 on, behind the alpha half.
            EXPECT_EQ(p[0], 255);
        }
    }
}

TEST(TextureBlocks, ShortDataIsRefused) {
    // 8 by 4 pixels are two blocks, 16 bytes, so the 15 bytes given are one short.
    TUTBitmap bitmap(8, 32, 4);
    EXPECT_THROW(DecodeBlocks(kTextureFormatDxt1, std::vector<std::uint8_t>(15), bitmap),
                 PelliscaError);
}

} // namespace
} // namespace pellisca
