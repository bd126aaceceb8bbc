/*
 * Tests DecodeTga, EncodeTga and LooksLikeTga on files made in memory. In the decode suite a
 * TgaBuilder supplies both the file bytes and the Bitmap they should give, so a variant is
 * described once and compared whole. The refusal suite cuts or patches three good files and looks
 * for a piece of the error text. Single tests cover packets and map entries that reach past their
 * limits, and a round trip checks the encoder through the decoder.
 */
#include "platform/TgaCodec.h"

#include "fixtures/ImageBuilder.h"
#include "fixtures/ParamNames.h"
#include "platform/CodecChecks.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

struct TgaCase {
    const char* Name;
    TgaBuilder Builder;
};

// Sets the run-length bit of the image type: 1, 2 and 3 become 9, 10 and 11. The builder is taken
// by value, so the caller's own is unchanged.
TgaBuilder Rle(TgaBuilder b) {
    b.ImageType |= 8;
    return b;
}

// One colour everywhere: a single run packet covers several rows.
TgaBuilder UniformRle(int width, int height) {
    TgaBuilder b = Rle(TgaBuilder::TrueColour(width, height, 24));
    for (auto& c : b.Colors) {
        c = {10, 20, 30, 255};
    }
    return b;
}

class TgaDecode : public testing::TestWithParam<TgaCase> {};

TEST_P(TgaDecode, GivesThePixelsAndPaletteOfTheFile) {
    const TgaBuilder& b = GetParam().Builder;
    const std::vector<std::uint8_t> file = b.Build();
    const Bitmap decoded = DecodeTga(file);
    const Bitmap expected = b.Expected();
    ASSERT_NO_FATAL_FAILURE(ExpectSameBitmap(decoded, expected));
    EXPECT_TRUE(LooksLikeTga(file));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TgaDecode,
    testing::Values(
        TgaCase{"Mapped256", TgaBuilder::Mapped(5, 3, 256, 24)},
        TgaCase{"MappedMap15", TgaBuilder::Mapped(4, 3, 16, 15)},
        TgaCase{"MappedMap16", TgaBuilder::Mapped(4, 3, 16, 16)},
        TgaCase{"MappedMap32", TgaBuilder::Mapped(4, 3, 16, 32)},
        TgaCase{"MappedFirstEntryOffset", With(TgaBuilder::Mapped(6, 2, 20, 24),
                                               [](auto& b) {
                                                   // The 20 map entries now stand for indexes 10 to 29.
                                                   // Pixel indexes move up by the same 10, so each
                                                   // pixel still picks the same colour.
                                                   b.MapFirst = 10;
                                                   for (auto& i : b.Indices) {
                                                       i = static_cast<std::uint8_t>(i + 10);
                                                   }
                                               })},
        TgaCase{"MappedRle", Rle(TgaBuilder::Mapped(9, 4, 4, 24))},
        TgaCase{"Rgb24BottomUp", TgaBuilder::TrueColour(5, 4, 24)},
        TgaCase{"Rgb24TopDown",
                With(TgaBuilder::TrueColour(5, 4, 24), [](auto& b) { b.TopDown = true; })},
        TgaCase{"Rgb24RightToLeft",
                With(TgaBuilder::TrueColour(5, 4, 24), [](auto& b) { b.RightToLeft = true; })},
        TgaCase{"Rgb24TopRightOrigin", With(TgaBuilder::TrueColour(5, 4, 24),
                                            [](auto& b) {
                                                b.TopDown = true;
                                                b.RightToLeft = true;
                                            })},
        TgaCase{"Rgba32", TgaBuilder::TrueColour(4, 3, 32)},
        TgaCase{"Rgb32WithoutAlphaBits",
                With(TgaBuilder::TrueColour(4, 3, 32), [](auto& b) { b.AlphaBits = 0; })},
        TgaCase{"Rgb16", TgaBuilder::TrueColour(6, 2, 16)},
        TgaCase{"Rgb15", TgaBuilder::TrueColour(6, 2, 15)},
        TgaCase{"Rgb24Rle", Rle(TgaBuilder::TrueColour(7, 3, 24))},
        TgaCase{"Rgba32RleSmallPackets",
                With(Rle(TgaBuilder::TrueColour(7, 3, 32)), [](auto& b) { b.MaxPacket = 3; })},
        TgaCase{"Rgb16Rle", Rle(TgaBuilder::TrueColour(5, 5, 16))},
        TgaCase{"RunAcrossRows", UniformRle(3, 5)},
        TgaCase{"RunAcrossRowsTopDown", With(UniformRle(4, 4), [](auto& b) { b.TopDown = true; })},
        TgaCase{"Grey", TgaBuilder::Grey(5, 3)}, TgaCase{"GreyRle", Rle(TgaBuilder::Grey(6, 4))},
        TgaCase{"ImageIdAndFooter", With(TgaBuilder::TrueColour(3, 3, 24),
                                         [](auto& b) {
                                             // The ID text follows the 18-byte header, so its 12
                                             // bytes push the pixels to offset 30; the footer adds
                                             // bytes after the pixels that are no image data.
                                             b.Id = "made by hand";
                                             b.Footer = true;
                                         })},
        TgaCase{"TrueColourWithUnusedMap", With(TgaBuilder::TrueColour(3, 2, 24),
                                                [](auto& b) {
                                                    // The map lies before the pixels and has to be
                                                    // skipped, or its bytes would be read as colours.
                                                    b.Map = {{1, 2, 3, 4}, {5, 6, 7, 8}};
                                                })}),
    [](const auto& param) { return std::string(param.param.Name); });

struct BadTga {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Message;
};

// The cases below damage copies of these files. This one has 18 bytes of header and 20 * 10 * 3 of
// pixels, 618 in all.
const auto rgb = TgaBuilder::TrueColour(20, 10, 24).Build();
// The 200 pixels come out as packets of 128 and 72, each with one header byte: 18 + 1 + 384 + 1 +
// 216 = 620 bytes.
const auto rle = Rle(TgaBuilder::TrueColour(20, 10, 24)).Build();
// Its map takes 256 * 3 = 768 bytes after the header, so cuts at 18 + 300 and 18 + 700 both end
// inside it.
const auto mapped = TgaBuilder::Mapped(8, 8, 256, 24).Build();

class TgaRefuses : public testing::TestWithParam<BadTga> {};

TEST_P(TgaRefuses, WithAClearMessage) {
    try {
        DecodeTga(GetParam().Bytes);
        // FAIL records the failure and returns, so the handler below does not take it for a
        // decoder error.
        FAIL() << "decoded";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("Invalid TGA file: ", 0), 0u) << e.what();
    }
}

// In CutRlePackets the second packet's pixels start at 18 + 1 + 384 + 1 = 404, and 615 - 404
// leaves 211 of their 216 bytes. In SizeTheDataCannotHold, 8000 * 8000 pixels need at least
// 64000000 / 128 = 500000 packets of 4 bytes, a header byte and one pixel. The patched offsets are
// header fields: 1 map type, 2 image type, 7 map entry size, 12 width, 14 height, 16 pixel depth.
INSTANTIATE_TEST_SUITE_P(
    Files, TgaRefuses,
    testing::Values(
        BadTga{"ShortHeader", Cut(rgb, 10),
               "truncated header: 18 bytes at offset 0 do not fit in the file (10 bytes left)"},
        BadTga{"CutPixels", Cut(rgb, rgb.size() - 1),
               "truncated pixels: 200 items of 3 bytes at offset 18 do not fit in the file (599 "
               "bytes left)"},
        BadTga{"CutRlePackets", Cut(rle, rle.size() - 5),
               "truncated run packet pixels: 72 items of 3 bytes at offset 404 do not fit in the "
               "file (211 bytes left)"},
        BadTga{"CutColourMap", Cut(mapped, 18 + 300),
               "truncated colour map: 256 items of 3 bytes at offset 18 do not fit in the file "
               "(300 bytes left)"},
        BadTga{"ZeroWidth", Patch16(rgb, 12, 0), "image size is 0x10"},
        BadTga{"ZeroSize", Patch16(Patch16(rgb, 12, 0), 14, 0), "image size is 0x0"},
        BadTga{"HugeDeclaredSize", Patch16(Patch16(rgb, 12, 60000), 14, 60000),
               "size 60000x60000 is out of range"},
        BadTga{"TooManyPixels", Patch16(Patch16(rgb, 12, 16000), 14, 16000),
               "size 16000x16000 is out of range"},
        BadTga{"SizeTheDataCannotHold", Patch16(Patch16(rle, 12, 8000), 14, 8000),
               "truncated run packets: 500000 items of 4 bytes at offset 18 do not fit in the file "
               "(602 bytes left)"},
        BadTga{"NoImage", PatchByte(rgb, 2, 0), "no image"},
        BadTga{"UnknownType", PatchByte(rgb, 2, 32), "not supported"},
        BadTga{"OddDepth", PatchByte(rgb, 16, 12), "not supported"},
        BadTga{"MappedWithoutMap", PatchByte(PatchByte(rgb, 2, 1), 16, 8), "colour map"},
        BadTga{"BadMapEntrySize", PatchByte(mapped, 7, 8), "colour map entries"},
        BadTga{"BadMapType", PatchByte(mapped, 1, 2), "colour map type"}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(TgaCodec, RunPacketPastTheImageEndIsCut) {
    // 2x2 true colour, one run packet of 128 pixels: only 4 are written.
    std::vector<std::uint8_t> file(18, 0);
    file[2] = 10;
    file[12] = 2;
    file[14] = 2;
    file[16] = 24;
    // 0xFF is the run bit plus 127, meaning 128 pixels. The file holds blue, green, red while
    // decoded pixels start with red, so 3, 2, 1 comes back as 1, 2, 3.
    file.insert(file.end(), {0xFF, 3, 2, 1});
    const Bitmap b = DecodeTga(file);
    ASSERT_EQ(b.Pixels().size(), 12u);
    for (std::size_t i = 0; i < 12; i += 3) {
        EXPECT_EQ(b.Pixels()[i], 1);
        EXPECT_EQ(b.Pixels()[i + 2], 3);
    }
}

TEST(TgaCodec, RawPacketPastTheImageEndIsCut) {
    // 2x1 grey, a raw packet announcing 128 pixels with only the two needed.
    std::vector<std::uint8_t> file(18, 0);
    file[2] = 11;
    file[12] = 2;
    file[14] = 1;
    file[16] = 8;
    // 0x7F has no run bit, so the pixels are raw. The 126 missing ones must not count as
    // truncation, and each grey byte fills three channels.
    file.insert(file.end(), {0x7F, 40, 80});
    const Bitmap b = DecodeTga(file);
    EXPECT_EQ(b.Pixels(), (std::vector<std::uint8_t>{40, 40, 40, 80, 80, 80}));
}

TEST(TgaCodec, MapEntriesPastIndex255AreDropped) {
    TgaBuilder b = TgaBuilder::Mapped(2, 2, 16, 24);
    // The 16 entries cover indexes 250 to 265. Entry 5 lands on 255 and the later ones have no
    // place; index 0 keeps its default unless 256 wraps round to it.
    b.MapFirst = 250;
    for (auto& i : b.Indices) {
        i = 250;
    }
    const Bitmap decoded = DecodeTga(b.Build());
    EXPECT_EQ(decoded.Colors()[255], (PaletteEntry{b.Map[5][0], b.Map[5][1], b.Map[5][2], 0}));
    EXPECT_EQ(decoded.Colors()[0], PaletteEntry{});
}

TEST(TgaCodec, LooksLikeTgaRejectsOtherData) {
    EXPECT_FALSE(LooksLikeTga(std::vector<std::uint8_t>(100, 0xAB)));
    EXPECT_FALSE(LooksLikeTga(Cut(mapped, 18 + 700)));    // inside the colour map
    EXPECT_FALSE(LooksLikeTga(PatchByte(rgb, 17, 0x40))); // interleaving bits
    EXPECT_FALSE(LooksLikeTga(Patch16(rgb, 12, 0)));
    // Exactly 18 bytes, the length of a header, so the text cannot be refused for being too short.
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r',
                                         'l', 'd', ' ', 't', 'e', 'x', 't', '!', '\n'};
    EXPECT_FALSE(LooksLikeTga(text));
}

class TgaRoundTrip : public testing::TestWithParam<Bitmap> {};

TEST_P(TgaRoundTrip, EncodedFileDecodesToTheSameImage) {
    const std::vector<std::uint8_t> file = EncodeTga(GetParam());
    ASSERT_TRUE(LooksLikeTga(file));
    EXPECT_EQ(DecodeTga(file), GetParam());
    // The last 18 bytes hold the signature and a closing zero; the range leaves the zero out,
    // which gives 17 characters.
    const std::string footer(file.end() - 18, file.end() - 1);
    EXPECT_EQ(footer, "TRUEVISION-XFILE.");
}

INSTANTIATE_TEST_SUITE_P(Images, TgaRoundTrip,
                         testing::Values(PatternIndexed(7, 5, 256), PatternIndexed(1, 1, 3),
                                         PatternRgb(9, 4, 24), PatternRgb(6, 7, 32)),
                         [](const auto& param) { return TestNameOf(param.param); });

TEST(TgaCodec, EncoderRefusesAnEmptyImage) {
    EXPECT_THROW(EncodeTga(Bitmap()), PelliscaError);
}

} // namespace
} // namespace pellisca::test
