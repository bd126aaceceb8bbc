/*
 * Checks reading and writing of BMP files. For most decoder tests BmpBuilder makes a file in
 * memory from a few settings, and its Expected gives the bitmap that should come back. Damaged
 * files are made by cutting or patching valid bytes, and DecodeError turns the refusal into text
 * to compare. The encoder is checked by reading header fields at fixed offsets and then by
 * decoding its output, so those tests rely on the decoder being right.
 */
#include "platform/BmpCodec.h"

#include "fixtures/BmpBuilder.h"
#include "fixtures/TempDir.h"
#include "platform/CodecChecks.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <string>

namespace pellisca {
namespace {

using test::BmpBuilder;
using test::BmpCompression;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of the offset matters. The caller must make sure that four bytes follow.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

void SetLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast keeps the low eight bits of each shift: 0xFFFFFFFE is stored as FE FF FF FF.
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Catches PelliscaError only; an exception of another type escapes and fails the test.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        DecodeBmp(bytes);
    } catch (const PelliscaError& e) {
        return e.what();
    }
    return "";
}

struct Layout {
    int Bpp;
    BmpCompression Compression;
    bool TopDown;
    int HeaderSize;
    int Width, Height;
    // In the order red, green, blue, alpha. All zero means that the layout sets no masks of its
    // own.
    std::array<std::uint32_t, 4> Masks{};
};

// The index at the end keeps names apart when two layouts agree in all other parts, as gtest
// refuses duplicates. The first layout becomes "1bit_Rgb_BottomUp_H12_13x5_0".
std::string Name(const testing::TestParamInfo<Layout>& info) {
    const Layout& l = info.param;
    // Indexed by the enum's value, so the order must follow BmpCompression.
    static const char* compression[] = {"Rgb", "Rle8", "Rle4", "Bitfields", "AlphaBitfields"};
    return std::to_string(l.Bpp) + "bit_" + compression[static_cast<int>(l.Compression)] + "_" +
           (l.TopDown ? "TopDown" : "BottomUp") + "_H" + std::to_string(l.HeaderSize) + "_" +
           std::to_string(l.Width) + "x" + std::to_string(l.Height) +
           (l.Masks[0] != 0 ? "_CustomMasks" : "") + "_" + std::to_string(info.index);
}

std::vector<Layout> AllLayouts() {
    std::vector<Layout> out;
    for (bool top : {false, true}) {
        for (int header : {12, 40, 56, 124}) {
            if (top && header == 12) {
                continue; // the old header's height is unsigned
            }
            for (int bpp : {1, 4, 8, 24}) {
                // At width 13 each of these depths needs row padding: the rows use 2, 7, 13 and 39
                // bytes and are stored in 4, 8, 16 and 40.
                out.push_back({bpp, BmpCompression::Rgb, top, header, 13, 5});
            }
            // The 12 byte header has no compression field, so it gets only the plain depths above.
            if (header == 12) {
                continue;
            }
            out.push_back({16, BmpCompression::Rgb, top, header, 7, 3});
            out.push_back({16, BmpCompression::Bitfields, top, header, 7, 3});
            out.push_back({32, BmpCompression::Rgb, top, header, 6, 4});
            out.push_back({32, BmpCompression::Bitfields, top, header, 6, 4});
        }
        // Four bits per channel, with the masks inside the longer header. With a 40 byte header
        // they follow it instead.
        out.push_back({16, BmpCompression::Bitfields, top, 52, 5, 2, {0xF00, 0xF0, 0xF, 0}});
        out.push_back(
            {16, BmpCompression::AlphaBitfields, top, 40, 5, 2, {0x7C00, 0x3E0, 0x1F, 0x8000}});
        out.push_back({32, BmpCompression::AlphaBitfields, top, 40, 3, 3});
        // Red lies in the lowest byte here, the reverse of the usual order, so a decoder that
        // ignored the masks would swap red and blue.
        out.push_back({32, BmpCompression::Bitfields, top, 108, 3, 3, {0xFF, 0xFF00, 0xFF0000, 0}});
        // Ten bits per channel have to be scaled down to eight.
        out.push_back(
            {32, BmpCompression::Bitfields, top, 40, 3, 2, {0x3FF00000, 0xFFC00, 0x3FF, 0}});
        // The 33rd pixel needs a fifth byte, which makes the row 8 bytes long instead of 4.
        out.push_back({1, BmpCompression::Rgb, top, 40, 33, 2});
        out.push_back({4, BmpCompression::Rgb, top, 108, 1, 1});
    }
    // Run-length files are bottom-up only; a top-down one is refused, as a later test checks.
    for (int header : {40, 108}) {
        out.push_back({8, BmpCompression::Rle8, false, header, 9, 4});
        // A run counts at most 255 pixels, so a row of 300 cannot be a single run.
        out.push_back({8, BmpCompression::Rle8, false, header, 300, 2});
        out.push_back({4, BmpCompression::Rle4, false, header, 11, 4});
        out.push_back({4, BmpCompression::Rle4, false, header, 3, 1});
    }
    return out;
}

class BmpLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(BmpLayoutTest, DecodesToTheBuiltPixels) {
    const Layout& l = GetParam();
    // The shift gives 2 colours for 1 bit and 16 for both 4 and 8 bits.
    BmpBuilder b = l.Bpp <= 8
                       ? BmpBuilder::Indexed(l.Width, l.Height, l.Bpp, 1 << std::min(l.Bpp, 4))
                       : BmpBuilder::Rgb(l.Width, l.Height, l.Bpp);
    b.Compression = l.Compression;
    b.TopDown = l.TopDown;
    b.HeaderSize = l.HeaderSize;
    b.Masks = l.Masks;
    if (l.Compression == BmpCompression::Rle8 || l.Compression == BmpCompression::Rle4) {
        // Long runs as well as mixed pixels, so both run kinds are written.
        for (int x = 0; x < l.Width / 2; ++x) {
            // Fills the first half of the first row of Indices: four pixels at width 9, 150 at
            // width 300.
            b.Indices[static_cast<std::size_t>(x)] = 3;
        }
    }
    const Bitmap decoded = DecodeBmp(b.Build());
    const Bitmap expected = b.Expected();
    test::ExpectSameBitmap(decoded, expected);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpLayoutTest, testing::ValuesIn(AllLayouts()), Name);

TEST(BmpDecode, SixteenBitChannelsExpandToFullRange) {
    BmpBuilder b;
    b.Width = 3;
    b.BitsPerPixel = 16;
    b.Compression = BmpCompression::Bitfields; // 5-6-5
    // White, black and 0x8410, low byte first, then two bytes that pad the 6 byte row to 8.
    b.RawPixels = std::vector<std::uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84, 0, 0};
    // 0x8410: red 16 of 31, green 32 of 63, blue 16 of 31.
    const Bitmap bmp = DecodeBmp(b.Build()); // Colors are ignored when RawPixels is set
    // Channels are scaled and rounded, not shifted: 16 * 255 / 31 gives 132 and 32 * 255 / 63
    // gives 130, where a shift would give 128 for both. Without an alpha mask a pixel decodes to
    // three bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.Pixels().begin(), bmp.Pixels().begin() + 9),
              (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 132, 130, 132}));
}

TEST(BmpDecode, PlainThirtyTwoBitKeepsAlphaUnlessAllZero) {
    BmpBuilder b = BmpBuilder::Rgb(2, 1, 32);
    b.Colors[0][3] = 0;
    b.Colors[1][3] = 128;
    Bitmap bmp = DecodeBmp(b.Build());
    // One alpha byte that is not zero, here the second pixel's, makes them all count, so this
    // pixel stays fully transparent.
    EXPECT_EQ(bmp.Row(0)[3], 0);
    EXPECT_EQ(bmp.Row(0)[7], 128);
    b.Colors[1][3] = 0; // an unused fourth byte: opaque
    bmp = DecodeBmp(b.Build());
    EXPECT_EQ(bmp.Row(0)[3], 255);
    EXPECT_EQ(bmp.Row(0)[7], 255);
}

TEST(BmpDecode, ColourCountIsHonouredAndPaddedWithBlack) {
    BmpBuilder b = BmpBuilder::Indexed(4, 1, 8, 3);
    Bitmap bmp = DecodeBmp(b.Build());
    EXPECT_EQ(bmp.Colors()[2], b.Palette[2]);
    // The table has 256 entries whatever the file holds, so an index past the file's three colours
    // still finds one.
    EXPECT_EQ(bmp.Colors()[3], PaletteEntry{});
    EXPECT_EQ(bmp.Colors()[255], PaletteEntry{});

    b.ClrUsed = 0; // zero means the full 256 entries, which the file does not hold
    EXPECT_NE(DecodeError(b.Build()).find("palette"), std::string::npos);

    BmpBuilder full = BmpBuilder::Indexed(2, 2, 1, 2);
    full.ClrUsed = 1000; // more than the depth allows: two entries are read
    bmp = DecodeBmp(full.Build());
    EXPECT_EQ(bmp.Colors()[1], full.Palette[1]);
}

struct RleCase {
    const char* Name;
    BmpCompression Compression;
    int Width, Height;
    // A count and a value make a run. After a zero, 0 ends the row, 1 ends the bitmap, 2 moves
    // right and up by the next two bytes, and a number from 3 copies that many pixels, padded to
    // an even number of bytes.
    std::vector<std::uint8_t> Stream;
    std::vector<std::uint8_t> Pixels; // expected, top row first
};

TEST(BmpDecode, RleStreams) {
    // In the delta case two 7s start the bottom row, leaving x at 2. The move of 1 and 1 leads to
    // x = 3 in the middle row, where the 9 goes, and the 5s fill the top row. In the last case
    // five nibbles A to E take three bytes and one of padding.
    const RleCase cases[] = {
        {"delta skips pixels, which stay 0",
         BmpCompression::Rle8,
         4,
         3,
         {2, 7, 0, 2, 1, 1, 1, 9, 0, 0, 4, 5, 0, 1},
         {5, 5, 5, 5, 0, 0, 0, 9, 7, 7, 0, 0}},
        {"absolute run with padding byte",
         BmpCompression::Rle8,
         4,
         2,
         {0, 3, 1, 2, 3, 0, 0, 0, 0, 4, 9, 8, 7, 6, 0, 1},
         {9, 8, 7, 6, 1, 2, 3, 0}},
        {"end of bitmap early leaves the rest 0",
         BmpCompression::Rle8,
         2,
         2,
         {2, 4, 0, 1},
         {0, 0, 4, 4}},
        {"run longer than the row is cut at the edge",
         BmpCompression::Rle8,
         3,
         1,
         {200, 1, 0, 1},
         {1, 1, 1}},
        {"missing end marker after the last row", BmpCompression::Rle8, 2, 1, {2, 6, 0, 0}, {6, 6}},
        {"RLE4 runs alternate the two nibbles",
         BmpCompression::Rle4,
         5,
         1,
         {5, 0x12, 0, 1},
         {1, 2, 1, 2, 1}},
        {"RLE4 absolute run of odd length, padded to a word",
         BmpCompression::Rle4,
         6,
         2,
         {0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 0, 0, 3, 0x12, 0x30, 0, 1},
         {1, 2, 3, 0, 0, 0, 10, 11, 12, 13, 14, 0}},
    };
    for (const RleCase& c : cases) {
        BmpBuilder b = BmpBuilder::Indexed(c.Width, c.Height,
                                           c.Compression == BmpCompression::Rle8 ? 8 : 4, 16);
        b.Compression = c.Compression;
        // Replaces the pixel data the builder would have made, so the decoder gets exactly this
        // stream.
        b.RawPixels = c.Stream;
        const Bitmap bmp = DecodeBmp(b.Build());
        EXPECT_EQ(bmp.Pixels(), c.Pixels) << c.Name;
    }
}

TEST(BmpDecode, EveryTruncationIsRefused) {
    // Between them the files cover a 4 bit palette, plain 24 and 32 bit pixels, run-length data
    // and the 12 byte header.
    std::vector<BmpBuilder> files = {BmpBuilder::Indexed(5, 3, 4, 16), BmpBuilder::Rgb(3, 3, 24),
                                     BmpBuilder::Rgb(2, 2, 32), BmpBuilder::Indexed(9, 3, 8, 40)};
    files[3].Compression = BmpCompression::Rle8;
    files.push_back(BmpBuilder::Indexed(2, 2, 8, 4));
    files.back().HeaderSize = 12;
    for (const BmpBuilder& b : files) {
        const auto full = b.Build();
        const Bitmap whole = DecodeBmp(full);
        // Only the last row's padding, or the RLE end marker, may be missing.
        const bool rle = b.Compression == BmpCompression::Rle8;
        const std::size_t rowBits = static_cast<std::size_t>(b.Width) * b.BitsPerPixel;
        // The bytes that pad one row: 5 pixels of 4 bits use 3 bytes of 4, so 1 may be missing; 3
        // pixels of 24 bits use 9 of 12, so 3 may. At 32 bits there is no padding and each cut is
        // refused.
        const std::size_t slack = rle ? 2 : (rowBits + 31) / 32 * 4 - (rowBits + 7) / 8;
        for (std::size_t size = 0; size < full.size(); ++size) {
            const std::vector<std::uint8_t> cut(full.begin(),
                                                full.begin() + static_cast<std::ptrdiff_t>(size));
            // Such a cut loses no pixel, so the result must equal the whole file's bitmap.
            if (size >= full.size() - slack) {
                EXPECT_EQ(DecodeBmp(cut), whole) << "cut at " << size;
                continue;
            }
            const std::string error = DecodeError(cut);
            // Each refusal has to carry the decoder's own prefix, so a decode that wrongly
            // succeeds fails here as well.
            EXPECT_EQ(error.rfind("Invalid bitmap: ", 0), 0u)
                << b.BitsPerPixel << " bits cut at " << size << ": '" << error << "'";
        }
    }
}

TEST(BmpDecode, HostileHeadersAreRefused) {
    // 70 bytes long: 54 of headers and two rows of 8.
    const auto valid = BmpBuilder::Rgb(2, 2, 24).Build();
    struct Case {
        const char* Name;
        // Offset of the field to overwrite: 10 is the start of the pixels, 14 the header size, 18
        // the width, 22 the height and 30 the compression.
        std::size_t At;
        std::uint32_t Value;
        const char* Message;
    };
    // The most negative height is listed on its own because its sign cannot be turned round in 32
    // bits. The 14 bytes in the last message are one full row of 8 and a last row of 6 without its
    // padding.
    const Case cases[] = {
        {"huge width", 18, 100000, "size"},
        {"negative width", 18, 0xFFFFFFFE, "size"},
        {"zero height", 22, 0, "size"},
        {"most negative height", 22, 0x80000000, "size"},
        {"too many pixels", 18, 16384, "size"}, // with the height below
        {"header size", 14, 64, "header size"},
        {"JPEG inside", 30, 4, "not supported"},
        {"offset beyond the file", 10, 0x7FFFFFFF,
         "Invalid bitmap: truncated pixel data: 14 bytes at offset 2147483647 do not fit in the "
         "file (0 bytes left)"},
    };
    for (const Case& c : cases) {
        auto bytes = valid;
        SetLe32(bytes, c.At, c.Value);
        // The only case that changes two fields, as the pixel count depends on both sides.
        if (std::string(c.Name) == "too many pixels") {
            SetLe32(bytes, 22, 16384);
        }
        const std::string error = DecodeError(bytes);
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.Name << ": '" << error << "'";
    }

    // A tiny file claiming a large image is refused before the image is made.
    auto big = valid;
    // 8192 rows of 24576 bytes make the 201326592 in the message; the file has 70 - 54 = 16.
    SetLe32(big, 18, 8192);
    SetLe32(big, 22, 8192);
    EXPECT_EQ(DecodeError(big),
              "Invalid bitmap: truncated pixel data: 201326592 bytes at offset 54 "
              "do not fit in the file (16 bytes left)");
    BmpBuilder claim = BmpBuilder::Indexed(1, 1, 8, 2);
    claim.Compression = BmpCompression::Rle8;
    // Changed after the builder was made, so only the header claims this size; the stream stays
    // two bytes long. The size of run-length data does not follow from the sides, so the decoder
    // has to weigh the claim against the stream in another way.
    claim.Width = claim.Height = 8192;
    claim.RawPixels = std::vector<std::uint8_t>{0, 1};
    EXPECT_NE(DecodeError(claim.Build()).find("too short"), std::string::npos);
    claim.Width = claim.Height = 256; // a blank texture ending at once is fine
    EXPECT_EQ(DecodeBmp(claim.Build()).Pixels(), std::vector<std::uint8_t>(65536, 0));

    BmpBuilder rle = BmpBuilder::Indexed(2, 2, 8, 2);
    rle.Compression = BmpCompression::Rle8;
    rle.TopDown = true;
    EXPECT_NE(DecodeError(rle.Build()).find("top-down"), std::string::npos);

    BmpBuilder noMasks = BmpBuilder::Rgb(2, 2, 16);
    noMasks.Compression = BmpCompression::Bitfields;
    // An alpha mask alone does not make up for missing colour masks.
    noMasks.Masks = {0, 0, 0, 0x8000};
    EXPECT_NE(DecodeError(noMasks.Build()).find("masks"), std::string::npos);

    EXPECT_EQ(DecodeError({'P', 'K', 3, 4}), "Invalid bitmap: not a BMP file");
    // A single byte must be answered without reading a second one.
    EXPECT_FALSE(LooksLikeBmp(std::vector<std::uint8_t>{'B'}));
}

Bitmap Sample(int width, int height, int bpp) {
    Bitmap b(width, height, bpp);
    for (std::size_t i = 0; i < b.Pixels().size(); ++i) {
        // 8 bit samples stay below 16 so that they can also be written as Indexed4. Adding i / 3
        // makes the pattern less regular, so shifted pixels show up: byte 3 is 21 + 1 = 22, or 6
        // after the remainder by 16.
        b.Pixels()[i] = static_cast<std::uint8_t>((i * 7 + i / 3) % (bpp == 8 ? 16 : 256));
    }
    for (int i = 0; i < 256; ++i) {
        b.Colors()[static_cast<std::size_t>(i)] =
            PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>(i / 2), 0};
    }
    return b;
}

TEST(BmpEncode, RoundTripsAndWritesCorrectHeaders) {
    struct Case {
        BmpFormat Format;
        int Bpp; // of the source bitmap
        int FileBpp;
        std::uint32_t Colours;
    };
    const Case cases[] = {
        {BmpFormat::Indexed4, 8, 4, 16},
        {BmpFormat::Indexed8, 8, 8, 256},
        {BmpFormat::Rgb24, 24, 24, 0},
    };
    for (const Case& c : cases) {
        // These widths vary the padding: at 24 bits width 1 uses 3 bytes of 4, width 5 uses 15 of
        // 16 and width 8 exactly 24.
        for (int width : {1, 2, 3, 5, 8}) {
            const Bitmap source = Sample(width, 3, c.Bpp);
            const auto bytes = EncodeBmp(source, c.Format);
            const std::size_t stride = (static_cast<std::size_t>(width) * c.FileBpp + 31) / 32 * 4;
            EXPECT_EQ(Le32(bytes, 2), bytes.size());
            // The pixels start after 14 + 40 bytes of headers and four bytes per colour: 118 for
            // Indexed4, 1078 for Indexed8.
            EXPECT_EQ(Le32(bytes, 10), 54 + 4 * c.Colours);
            EXPECT_EQ(Le32(bytes, 14), 40u);
            // A positive height means that the bottom row is stored first; a top-down file would
            // hold -3.
            EXPECT_EQ(Le32(bytes, 22), 3u) << "bottom-up";
            EXPECT_EQ(bytes[28], c.FileBpp);
            EXPECT_EQ(Le32(bytes, 34), stride * 3);
            EXPECT_EQ(Le32(bytes, 46), c.Colours);
            EXPECT_EQ(bytes.size(), 54 + 4 * c.Colours + stride * 3);

            const Bitmap back = DecodeBmp(bytes);
            EXPECT_EQ(back.Pixels(), source.Pixels()) << c.FileBpp << " bits, width " << width;
            if (c.Bpp == 8) {
                for (std::uint32_t i = 0; i < 256; ++i) {
                    // An Indexed4 file stores 16 colours, so the source's other 240 are lost and
                    // come back as default entries.
                    EXPECT_EQ(back.Colors()[i],
                              i < c.Colours ? source.Colors()[i] : PaletteEntry{});
                }
            }
        }
    }
}

TEST(BmpEncode, ConvertsOrRefusesMismatchedDepths) {
    const Bitmap indexed = Sample(3, 2, 8);
    // Writing 24 bits from another depth must give the same pixels as converting with To24Bit
    // first.
    EXPECT_EQ(DecodeBmp(EncodeBmp(indexed, BmpFormat::Rgb24)), indexed.To24Bit());
    const Bitmap rgba = Sample(3, 2, 32);
    EXPECT_EQ(DecodeBmp(EncodeBmp(rgba, BmpFormat::Rgb24)), rgba.To24Bit());

    // The encoder does not pick a palette for true colour pixels; it refuses them.
    EXPECT_THROW(EncodeBmp(Sample(2, 2, 24), BmpFormat::Indexed8), PelliscaError);
    Bitmap wide = Sample(2, 2, 8);
    // Four bits hold 0 to 15, so one index of 16 is enough for a refusal.
    wide.Pixels()[3] = 16;
    EXPECT_THROW(EncodeBmp(wide, BmpFormat::Indexed4), PelliscaError);
    EXPECT_THROW(EncodeBmp(Bitmap(0, 0, 24), BmpFormat::Rgb24), PelliscaError);
}

TEST(BmpFile, SavesAndLoadsAndNamesTheFileOnError) {
    test::TempDir dir;
    const Bitmap source = Sample(4, 4, 8);
    SaveBmpFile(dir / "a.bmp", source, BmpFormat::Indexed8);
    EXPECT_EQ(LoadBmpFile(dir / "a.bmp").Pixels(), source.Pixels());

    // A failed save leaves the old file alone.
    EXPECT_THROW(SaveBmpFile(dir / "a.bmp", Sample(2, 2, 24), BmpFormat::Indexed8), PelliscaError);
    EXPECT_EQ(LoadBmpFile(dir / "a.bmp").Pixels(), source.Pixels());

    // The signature is right but the file ends after three bytes, so the decoder raises the error.
    // It sees only bytes, so LoadBmpFile has to add the file's name.
    const auto broken = dir.Write("broken.bmp", "BM\x10");
    try {
        LoadBmpFile(broken);
        FAIL() << "no error";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.bmp"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Invalid bitmap"), std::string::npos) << e.what();
    }
    EXPECT_THROW(LoadBmpFile(dir / "missing.bmp"), PelliscaError);
}

} // namespace
} // namespace pellisca
