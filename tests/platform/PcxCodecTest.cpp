/*
 * Tests the PCX decoder and encoder against files put together in memory. A builder describes an
 * image and gives both the file bytes and the bitmap they should decode to, so the decoder is
 * checked without help from the encoder. Broken files are made by cutting or patching good ones,
 * and the error text is compared down to offsets and sizes. The encoder is then checked by
 * decoding its output and by looking at the bytes it writes.
 */
#include "platform/PcxCodec.h"

#include "fixtures/ImageBuilder.h"
#include "fixtures/ParamNames.h"
#include "platform/CodecChecks.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// Name becomes part of the test's name, so it must be unique and hold nothing but letters, digits
// and underscores.
struct PcxCase {
    const char* Name;
    PcxBuilder Builder;
};

// Makes an image whose bytes are all equal, padding included, so that a single run can cover
// several lines. One plane means 8-bit indexed; other counts give direct colour.
PcxBuilder Uniform(int width, int height, int planes) {
    PcxBuilder b = planes == 1 ? PcxBuilder::Indexed(width, height, 8, 1)
                               : PcxBuilder::Rgb(width, height, planes);
    for (auto& i : b.Indices) {
        i = 0xD0; // needs the run escape even alone
    }
    for (auto& c : b.Colors) {
        c = {0xD0, 0xD0, 0xD0, 0xD0};
    }
    b.PadValue = 0xD0; // so that runs go on over line ends
    return b;
}

class PcxDecode : public testing::TestWithParam<PcxCase> {};

TEST_P(PcxDecode, GivesThePixelsAndPaletteOfTheFile) {
    const PcxBuilder& b = GetParam().Builder;
    const Bitmap decoded = DecodePcx(b.Build());
    const Bitmap expected = b.Expected();
    // A fatal failure inside a helper ends just the helper; this wrapper makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(ExpectSameBitmap(decoded, expected));
    EXPECT_TRUE(LooksLikePcx(b.Build()));
}

// Most cases change one property of a plain image. The padding cases store more bytes per line
// than there are pixels, 12 for 5 and 8 for 5, and the surplus must be skipped. The long rows have
// 300 pixels, far more than the 63 that one run can hold.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PcxDecode,
    testing::Values(
        PcxCase{"Paletted8", PcxBuilder::Indexed(5, 3, 8, 1)},
        PcxCase{"Paletted8Raw",
                With(PcxBuilder::Indexed(5, 3, 8, 1), [](auto& b) { b.Rle = false; })},
        PcxCase{"Paletted8RunsAcrossLines",
                With(Uniform(3, 5, 1), [](auto& b) { b.RunsAcrossLines = true; })},
        PcxCase{"Paletted8WindowOffset", With(PcxBuilder::Indexed(6, 4, 8, 1),
                                              [](auto& b) {
                                                  // The header stores the corners of the window, and
                                                  // the width is Xmax - Xmin + 1. Taking Xmax alone
                                                  // for the size fails once the window starts away
                                                  // from zero.
                                                  b.Xmin = 10;
                                                  b.Ymin = 20;
                                              })},
        PcxCase{"Paletted8WidePadding",
                With(PcxBuilder::Indexed(5, 3, 8, 1), [](auto& b) { b.BytesPerLine = 12; })},
        PcxCase{"Paletted8LongRows", PcxBuilder::Indexed(300, 3, 8, 1)},
        PcxCase{"Paletted8Version3",
                With(PcxBuilder::Indexed(4, 2, 8, 1), [](auto& b) { b.Version = 3; })},
        PcxCase{"Rgb24", PcxBuilder::Rgb(7, 4, 3)},
        PcxCase{"Rgb24OddWidthPadding",
                With(PcxBuilder::Rgb(5, 3, 3), [](auto& b) { b.BytesPerLine = 8; })},
        PcxCase{"Rgb24RunsAcrossLines",
                With(Uniform(3, 6, 3), [](auto& b) { b.RunsAcrossLines = true; })},
        PcxCase{"Rgb24Raw", With(PcxBuilder::Rgb(4, 3, 3), [](auto& b) { b.Rle = false; })},
        PcxCase{"Rgba32", PcxBuilder::Rgb(6, 3, 4)},
        PcxCase{"Mono", With(PcxBuilder::Indexed(13, 3, 1, 1), [](auto& b) { b.Palette.clear(); })},
        PcxCase{"MonoWithHeaderColours", PcxBuilder::Indexed(9, 2, 1, 1)},
        PcxCase{"Ega16Planes", PcxBuilder::Indexed(11, 4, 1, 4)},
        PcxCase{"Ega8Colours3Planes", PcxBuilder::Indexed(10, 3, 1, 3)},
        PcxCase{"Packed4Bits", PcxBuilder::Indexed(7, 3, 4, 1)},
        PcxCase{"Packed2Bits", PcxBuilder::Indexed(9, 2, 2, 1)},
        PcxCase{"Version2HeaderPalette",
                With(PcxBuilder::Indexed(8, 2, 1, 4), [](auto& b) { b.Version = 2; })}),
    [](const auto& param) { return std::string(param.param.Name); });

// Message is a part of the expected error text; the fixed beginning is checked for every case by
// the test itself.
struct BadPcx {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Message;
};

// Pixel data shortened in the middle; the palette trailer stays in place.
std::vector<std::uint8_t> ShortPixelData() {
    // With 100 bytes gone, the pixel data ends at offset 428, where the palette trailer now
    // starts. The expected message names that offset with 0 bytes left: the decoder must stop
    // there and not read palette bytes as pixels.
    auto b = PcxBuilder::Indexed(40, 10, 8, 1).Build();
    b.erase(b.begin() + 140, b.begin() + 240);
    return b;
}

class PcxRefuses : public testing::TestWithParam<BadPcx> {};

TEST_P(PcxRefuses, WithAClearMessage) {
    try {
        DecodePcx(GetParam().Bytes);
        FAIL() << "decoded";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
        // With a start position of 0, rfind() can match at the very beginning or not at all, which
        // makes this a prefix test.
        EXPECT_EQ(std::string(e.what()).rfind("Invalid PCX file: ", 0), 0u) << e.what();
    }
}

// Shared by the cases below. The coded file has 856 bytes: 128 of header and 728 of runs. The raw
// one has 128 + 10 lines of 60 bytes, so cutting one byte leaves the 599 named in its message.
const auto rgb = PcxBuilder::Rgb(20, 10, 3).Build();
const auto plain = With(PcxBuilder::Rgb(20, 10, 3), [](auto& b) { b.Rle = false; }).Build();
const auto paletted = PcxBuilder::Indexed(20, 10, 8, 1).Build();

// Offsets 4, 8, 10 and 66 hold Xmin, Xmax, Ymax and the bytes per line. The size check works from
// the best possible packing: 4000 lines of 3 x 4000 bytes are 48000000 bytes, and at 63 bytes per
// two-byte run they need at least 1523810. The file has 728, so it is refused before any decoding.
INSTANTIATE_TEST_SUITE_P(
    Files, PcxRefuses,
    testing::Values(
        BadPcx{"ShortHeader", Cut(rgb, 60),
               "truncated header: 128 bytes at offset 0 do not fit in the file (60 bytes left)"},
        BadPcx{"NotPcx", Patch16(rgb, 0, 0x4D42), "not a PCX"},
        BadPcx{"CutPixelData", Cut(rgb, rgb.size() - 30),
               "truncated run: 1 byte at offset 826 do not fit in the file (0 bytes left)"},
        BadPcx{"CutPixelDataKeepingPalette", ShortPixelData(),
               "truncated run: 1 byte at offset 428 do not fit in the file (0 bytes left)"},
        BadPcx{"UncompressedCut", Cut(plain, plain.size() - 1),
               "truncated scanlines: 10 items of 60 bytes at offset 128 do not fit in the file "
               "(599 bytes left)"},
        BadPcx{"PaletteMissing", Cut(paletted, paletted.size() - 769), "palette is missing"},
        BadPcx{"EmptyWindow", Patch16(Patch16(rgb, 4, 30), 8, 10), "empty"},
        BadPcx{"HugeDeclaredSize", Patch16(Patch16(Patch16(rgb, 8, 60000), 10, 60000), 66, 60002),
               "out of range"},
        BadPcx{"TooManyPixels", Patch16(Patch16(Patch16(rgb, 8, 16000), 10, 16000), 66, 16000),
               "out of range"},
        BadPcx{"SizeTheDataCannotHold", Patch16(Patch16(Patch16(rgb, 8, 3999), 10, 3999), 66, 4000),
               "truncated compressed scanlines: 1523810 bytes at offset 128 do not fit in the file "
               "(728 bytes left)"},
        BadPcx{"BytesPerLineTooSmall", Patch16(rgb, 66, 10), "bytes per line"},
        BadPcx{"TwoPlanes",
               [] {
                   auto b = rgb;
                   // Byte 65 is the number of planes; two planes of 8 bits match no supported
                   // layout.
                   b[65] = 2;
                   return b;
               }(),
               "not supported"},
        BadPcx{"UnknownEncoding",
               [] {
                   auto b = rgb;
                   // Byte 2 is the encoding, where 1 means run-length coded and 0 raw.
                   b[2] = 7;
                   return b;
               }(),
               "encoding"}),
    [](const auto& param) { return std::string(param.param.Name); });

// The 20 bytes are one run, so the decoder has to carry what is left of it from line to line. Of
// each 4 bytes the pad byte is dropped, which leaves 15 pixels.
TEST(PcxCodec, OneRunCoversSeveralScanlines) {
    PcxBuilder b = Uniform(3, 5, 1); // 5 lines of 4 bytes (3 pixels and a pad byte)
    b.RunsAcrossLines = true;
    const auto file = b.Build();
    ASSERT_EQ(file[128], 0xC0 | 20); // the fixture really writes one run of 20
    const Bitmap decoded = DecodePcx(file);
    EXPECT_EQ(decoded.Pixels(), std::vector<std::uint8_t>(15, 0xD0));
}

TEST(PcxCodec, LooksLikePcxRejectsOtherData) {
    // 200 bytes are more than a header, so it is the content that gets refused here; the next
    // check is about length.
    EXPECT_FALSE(LooksLikePcx(std::vector<std::uint8_t>(200, 0)));
    EXPECT_FALSE(LooksLikePcx(Cut(rgb, 100)));
    auto badVersion = rgb;
    badVersion[1] = 9;
    EXPECT_FALSE(LooksLikePcx(badVersion));
}

class PcxRoundTrip : public testing::TestWithParam<Bitmap> {};

// The encoder writes no alpha, so a 32-bit image is expected back as its 24-bit version.
TEST_P(PcxRoundTrip, EncodedFileDecodesToTheSameImage) {
    const Bitmap& original = GetParam();
    const std::vector<std::uint8_t> file = EncodePcx(original);
    ASSERT_TRUE(LooksLikePcx(file));
    EXPECT_EQ(file[1], 5); // version 5
    EXPECT_EQ(file[2], 1); // run-length coded
    EXPECT_EQ(DecodePcx(file), original.BitsPerPixel() == 32 ? original.To24Bit() : original);
}

Bitmap UniformBitmap(int width, int height, int bpp, std::uint8_t value) {
    Bitmap b(width, height, bpp);
    std::fill(b.Pixels().begin(), b.Pixels().end(), value);
    if (bpp == 8) {
        // Gives the one palette entry in use a colour of its own, so that a lost or shifted
        // palette makes the comparison fail.
        b.Colors()[value] = {1, 2, 3, 0};
    }
    return b;
}

// The uniform images combine the two hard cases for the encoder. Their values have both top bits
// set and need the run escape, and their lines are longer than one run: 200 is 63 + 63 + 63 + 11.
// The small odd sizes bring in line padding.
INSTANTIATE_TEST_SUITE_P(Images, PcxRoundTrip,
                         testing::Values(PatternIndexed(13, 5, 256), PatternIndexed(1, 1, 2),
                                         PatternRgb(9, 4, 24), PatternRgb(300, 2, 24),
                                         UniformBitmap(200, 3, 8, 0xC5),
                                         UniformBitmap(130, 2, 24, 0xFF), PatternRgb(5, 3, 32)),
                         [](const auto& param) { return TestNameOf(param.param); });

// The header stores the last coordinate, so a width of 0 would need -1.
TEST(PcxCodec, EncoderRefusesAnEmptyImage) {
    EXPECT_THROW(EncodePcx(Bitmap()), PelliscaError);
}

TEST(PcxCodec, EncoderKeepsRunsInsideScanlines) {
    // Readers that decode line by line need every run to end with its line.
    const Bitmap b = UniformBitmap(4, 3, 8, 9); // 4 bytes per line, all 9
    const auto file = EncodePcx(b);
    // 0xC4 is the run mark 0xC0 plus a count of 4. Joined over the lines, the 12 equal bytes would
    // be one run, 0xCC 9. The closing 0x0C is the mark in front of the palette and shows that the
    // pixel data ends after six bytes.
    const std::vector<std::uint8_t> expected{0xC4, 9, 0xC4, 9, 0xC4, 9, 0x0C};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 128, file.begin() + 135), expected);
}

} // namespace
} // namespace pellisca::test
