/*
 * Checks that picture files are recognised, decoded and refused as they should be, whatever format
 * they come in. Builders produce the bytes of a file together with the bitmap it should decode to,
 * and tables of cases feed these to DetectImageFormat and DecodeImage. Helpers further alter
 * finished files, cutting them short or making their headers claim other sizes, to reach the error
 * paths. Refusals are judged by the PelliscaError text, which has to name both the file and the
 * cause. The last tests go through the disk and the file dialog filter.
 */
#include "platform/ImageLoader.h"

#include "fixtures/BmpBuilder.h"
#include "fixtures/ImageBuilder.h"
#include "fixtures/LibraryImageWriters.h"
#include "fixtures/TempDir.h"
#include "platform/CodecChecks.h"
#include "platform/Error.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// Turns a refusal into its text. A decode that succeeds gives "(no error)", which then fails the
// search for the expected message and shows up in the test output. Exceptions of other types pass
// through.
std::string ErrorOf(std::span<const std::uint8_t> bytes, const std::string& name) {
    try {
        DecodeImage(bytes, name);
    } catch (const PelliscaError& e) {
        return e.what();
    }
    return "(no error)";
}

// The CRC-32 that PNG uses for its chunks, worked out bit by bit, lowest bit first, starting from
// all ones and inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0 - (crc & 1) is all ones when the low bit is set and 0 when it is not, so the
            // polynomial is applied only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Overwrites four bytes that must already exist, highest byte first as PNG stores numbers: 100000
// is 0x000186A0 and becomes 00 01 86 A0.
void Put32Be(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

std::vector<std::uint8_t> PngOf(const Bitmap& bitmap, int colours = 256) {
    return PngFileBuilder::FromBitmap(bitmap, colours).Build();
}

// A PNG whose header claims another size, with a correct header checksum.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = PngOf(PatternRgb(4, 4, 24));
    Put32Be(png, 16, width);
    Put32Be(png, 20, height);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is
    // stored right after them at 12 + 17 = 29. It has to be renewed after the size is changed, or
    // the file would be refused for its checksum before its size is looked at.
    Put32Be(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

struct DetectCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    // Often has the extension of another format, so that a choice made by name gives the wrong
    // answer.
    std::string FileName;
    ImageFileFormat Format;
};

class ImageDetect : public testing::TestWithParam<DetectCase> {};

TEST_P(ImageDetect, GoesByContent) {
    EXPECT_EQ(DetectImageFormat(GetParam().Bytes, GetParam().FileName), GetParam().Format);
}

// Starts with no known signature, so only the file name can decide: face.TGA makes it a TGA, which
// also shows that letter case does not matter, and face.dat leaves it unknown.
const std::vector<std::uint8_t> noise{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

INSTANTIATE_TEST_SUITE_P(
    Files, ImageDetect,
    testing::Values(
        DetectCase{"Bmp", BmpBuilder::Rgb(2, 2, 24).Build(), "skin.pcx", ImageFileFormat::Bmp},
        DetectCase{"Pcx", PcxBuilder::Rgb(2, 2, 3).Build(), "skin.bmp", ImageFileFormat::Pcx},
        DetectCase{"Png", PngOf(PatternRgb(2, 2, 24)), "a.tga", ImageFileFormat::Png},
        DetectCase{"Jpeg", WriteJpeg(PatternRgb(2, 2, 24), JpegKind::Rgb), "a",
                   ImageFileFormat::Jpeg},
        DetectCase{"Gif", BuildGif(PatternIndexed(2, 2, 2), 2), "a.bmp", ImageFileFormat::Gif},
        DetectCase{"TgaByHeader", TgaBuilder::TrueColour(3, 2, 24).Build(), "a.dat",
                   ImageFileFormat::Tga},
        DetectCase{"TgaByExtension", noise, "face.TGA", ImageFileFormat::Tga},
        DetectCase{"Unknown", noise, "face.dat", ImageFileFormat::Unknown},
        DetectCase{"Empty", {}, "face.bmp", ImageFileFormat::Unknown}),
    [](const auto& param) { return std::string(param.param.Name); });

struct DecodeCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    Bitmap Expected;
};

class ImageDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(ImageDecode, KeepsPaletteOrDepthOfTheFile) {
    // The case's name serves as the file name. It has no extension, so the format must be found
    // from the bytes alone, for TGA too.
    const Bitmap decoded = DecodeImage(GetParam().Bytes, GetParam().Name);
    const Bitmap& expected = GetParam().Expected;
    ExpectSameBitmap(decoded, expected);
}

// The first `colours` palette entries of a pattern, the rest black.
Bitmap Padded(Bitmap b, int colours) {
    // Files with a short palette store only these entries, yet palettes are compared over all 256.
    // With 5 colours, entries 5 to 255 are cleared.
    for (std::size_t i = static_cast<std::size_t>(colours); i < 256; ++i) {
        b.Colors()[i] = {};
    }
    return b;
}

// Two-colour pattern with its palette replaced by black at index 0 and white at index 1.
Bitmap Mono(int width, int height) {
    Bitmap b = PatternIndexed(width, height, 2);
    b.Colors()[0] = {0, 0, 0, 0};
    b.Colors()[1] = {255, 255, 255, 0};
    return b;
}

// A grey PNG of 2, 8 or 16 bits, with or without alpha, and what it decodes to:
// below 8 bits a grey ramp palette, else 24 bits (32 with alpha).
struct GreyPng {
    // Build and Expected below let a case row use this pair in the same way as the file builders.
    PngFileBuilder File;
    Bitmap Decoded;
    std::vector<std::uint8_t> Build() const { return File.Build(); }
    const Bitmap& Expected() const { return Decoded; }
};

// Fills the file's samples and the expected bitmap in one pass from the same formulas. Depth is
// meant to be 2, 8 or 16: the ramp has four entries, which suits 2 bits only.
GreyPng Grey(int width, int height, int depth, bool alpha = false) {
    GreyPng g;
    g.File.Width = width;
    g.File.Height = height;
    g.File.ColourType = alpha ? 4 : 0;
    g.File.BitDepth = depth;
    g.Decoded = Bitmap(width, height, depth < 8 ? 8 : (alpha ? 32 : 24));
    for (int i = 0; depth < 8 && i < 4; ++i) {
        // Spreads the four 2-bit values evenly over a byte: 0, 85, 170, 255.
        const auto v = static_cast<std::uint8_t>(i * 85);
        g.Decoded.Colors()[static_cast<std::size_t>(i)] = {v, v, v, 0};
    }
    // Bytes per pixel of the expected bitmap: 1 with a palette, 3 for plain grey, 4 with alpha.
    const int step = g.Decoded.BitsPerPixel() / 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each formula is reduced to the range of its depth. In 16 bits the pixel at (1, 0) is
            // 9000 + 90 = 9090, or 0x2382, so its two bytes differ and a decoder that keeps the
            // wrong one is noticed.
            const int v = depth == 2 ? (x * 3 + y * 5) % 4
                                     : (depth == 8 ? (x * 40 + y * 17) % 256
                                                   : (x * 9000 + y * 7000 + 90) % 65536);
            const int a = (x * 60 + y * 20) % 256;
            // Samples are interleaved: with alpha, each grey value is followed by its alpha value.
            g.File.Samples.push_back(static_cast<std::uint16_t>(v));
            if (alpha) {
                g.File.Samples.push_back(static_cast<std::uint16_t>(a));
            }
            std::uint8_t* p = g.Decoded.Row(y) + x * step;
            // 16 bits are cut to the high byte, so 0x2382 is shown as 0x23. For 2 bits this is the
            // palette index itself and not the grey level.
            const auto shown = static_cast<std::uint8_t>(depth == 16 ? v >> 8 : v);
            // Writes one index byte, or the same grey into red, green and blue. The limit of 3
            // leaves the fourth byte for alpha.
            std::fill(p, p + std::min(step, 3), shown);
            if (step == 4) {
                p[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    return g;
}

// 16-bit RGB whose high bytes are the 24-bit pattern.
PngFileBuilder Rgb16() {
    PngFileBuilder b = PngFileBuilder::FromBitmap(PatternRgb(4, 3, 24));
    b.BitDepth = 16;
    for (std::uint16_t& v : b.Samples) {
        // 200 becomes 0xC85A, whose high byte is 200 again. The low byte is never 0 and must not
        // show in the decoded picture.
        v = static_cast<std::uint16_t>(v << 8 | 0x5A);
    }
    return b;
}

// RGB with a transparent colour: the pixel at (1, 0).
PngFileBuilder ColourKeyed() {
    PngFileBuilder b = PngFileBuilder::FromBitmap(PatternRgb(3, 2, 24));
    // Three samples make a pixel, so samples 3 to 5 are the second pixel of the top row.
    b.TransparentColour = {b.Samples[3], b.Samples[4], b.Samples[5]};
    return b;
}

Bitmap ColourKeyedExpected() {
    const Bitmap rgb = PatternRgb(3, 2, 24);
    Bitmap b(3, 2, 32);
    for (std::size_t i = 0; i < 6; ++i) {
        // Pixels are counted straight through both rows, which relies on rows without padding:
        // pixel 4 is read at byte 12 and written at byte 16.
        std::memcpy(b.Pixels().data() + i * 4, rgb.Pixels().data() + i * 3, 3);
        // Only the keyed pixel becomes clear, and it keeps its colour bytes. This holds as long as
        // no other pixel of the pattern has the same colour.
        b.Pixels()[i * 4 + 3] = i == 1 ? 0 : 255;
    }
    return b;
}

// A GIF screen with a smaller first image at (left, top): the rest takes the
// transparent index, or without one the picture is 32 bits, clear outside.
Bitmap Framed(const Bitmap& frame, int width, int height, int left, int top, int transparent) {
    // The depth follows from the transparent index: with one, the area around the frame can be
    // shown in 8 bits; with -1 no index is free for it, so alpha is needed. The frame must lie
    // wholly inside the screen, as nothing is clipped here.
    Bitmap b(width, height, transparent >= 0 ? 8 : 32);
    // Palettes are compared for 32-bit pictures too, so here an empty one is expected and not the
    // frame's.
    b.Colors() = transparent >= 0 ? frame.Colors() : Palette{};
    if (transparent >= 0) {
        std::fill(b.Pixels().begin(), b.Pixels().end(), static_cast<std::uint8_t>(transparent));
    }
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const std::uint8_t index = frame.Row(y)[x];
            if (transparent >= 0) {
                b.Row(top + y)[left + x] = index;
                continue;
            }
            const PaletteEntry& c = frame.Colors()[index];
            // For a frame at (2, 1), its first pixel lands in row 1 at byte 2 * 4 = 8.
            std::uint8_t* p = b.Row(top + y) + (left + x) * 4;
            p[0] = c.R;
            p[1] = c.G;
            p[2] = c.B;
            p[3] = 255;
        }
    }
    return b;
}

// A GIF (global table of 256 entries, no extension) whose screen and image
// descriptor claim another size.
std::vector<std::uint8_t> GifFrameDeclaring(std::vector<std::uint8_t> gif, int width, int height) {
    // The screen size follows the 6-byte signature: width at 6, height at 8, low byte first.
    gif = Patch16(Patch16(gif, 6, width), 8, height);
    // The image descriptor starts after the 13 bytes of signature and screen descriptor and the
    // colour table, at 13 + 768 = 781. Its width is 5 bytes in, after the separator, left and top.
    // A table of another size or an extension before the image would put these writes in the wrong
    // place.
    const std::size_t image = 13 + 256 * 3;
    return Patch16(Patch16(gif, image + 5, width), image + 7, height);
}

// A JPEG whose frame header claims another size.
std::vector<std::uint8_t> JpegDeclaring(std::vector<std::uint8_t> jpeg, int width, int height) {
    // Starts behind the two-byte start marker; the bound keeps the last write, at i + 8, inside
    // the file.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        // FF C0 opens a baseline frame header. After the marker come two bytes of length and one
        // of precision, then height and width, high byte first. Progressive files use another
        // marker, so they would come back unchanged.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return jpeg;
        }
    }
    return jpeg;
}

// Paletted files are expected to stay at 8 bits, with unused entries cleared by Padded. A
// transparent index changes nothing when the GIF image fills its screen; it matters only in the
// frame cases, where a 3x2 image sits at (2, 1) on a 6x4 screen.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageDecode,
    testing::Values(
        DecodeCase{"Bmp8", BmpBuilder::Indexed(5, 3, 8, 256).Build(),
                   BmpBuilder::Indexed(5, 3, 8, 256).Expected()},
        DecodeCase{"Pcx8", PcxBuilder::Indexed(5, 3, 8, 1).Build(),
                   PcxBuilder::Indexed(5, 3, 8, 1).Expected()},
        DecodeCase{"Pcx24", PcxBuilder::Rgb(5, 3, 3).Build(), PcxBuilder::Rgb(5, 3, 3).Expected()},
        DecodeCase{"Tga8", TgaBuilder::Mapped(5, 3, 256, 24).Build(),
                   TgaBuilder::Mapped(5, 3, 256, 24).Expected()},
        DecodeCase{"Tga32", TgaBuilder::TrueColour(5, 3, 32).Build(),
                   TgaBuilder::TrueColour(5, 3, 32).Expected()},
        DecodeCase{"Png24", PngOf(PatternRgb(7, 5, 24)), PatternRgb(7, 5, 24)},
        DecodeCase{"Png32", PngOf(PatternRgb(7, 5, 32)), PatternRgb(7, 5, 32)},
        DecodeCase{"PngPaletted256", PngOf(PatternIndexed(9, 4, 256)), PatternIndexed(9, 4, 256)},
        DecodeCase{"PngPaletted5", PngOf(PatternIndexed(9, 4, 5), 5),
                   Padded(PatternIndexed(9, 4, 5), 5)},
        DecodeCase{"PngPaletted3In2Bits", PngOf(PatternIndexed(9, 4, 3), 3),
                   Padded(PatternIndexed(9, 4, 3), 3)},
        DecodeCase{"PngMono", PngOf(Mono(11, 3), 2), Padded(Mono(11, 3), 2)},
        DecodeCase{"PngPaletteAlphaDropped",
                   With(PngFileBuilder::FromBitmap(PatternIndexed(6, 3, 16), 16),
                        [](PngFileBuilder& b) {
                            // Gives alpha to the first three palette entries. The expected bitmap
                            // is the plain pattern, so this alpha must neither reach the palette
                            // nor turn the picture into 32 bits.
                            b.PaletteAlpha = {0, 128, 255};
                        })
                       .Build(),
                   Padded(PatternIndexed(6, 3, 16), 16)},
        DecodeCase{"PngInterlaced",
                   With(PngFileBuilder::FromBitmap(PatternRgb(13, 11, 32)),
                        [](PngFileBuilder& b) { b.Interlaced = true; })
                       .Build(),
                   PatternRgb(13, 11, 32)},
        DecodeCase{"PngGrey8", Grey(5, 3, 8).Build(), Grey(5, 3, 8).Expected()},
        DecodeCase{"PngGrey16", Grey(5, 3, 16).Build(), Grey(5, 3, 16).Expected()},
        DecodeCase{"PngGrey2", Grey(5, 3, 2).Build(), Grey(5, 3, 2).Expected()},
        DecodeCase{"PngGreyAlpha", Grey(5, 3, 8, true).Build(), Grey(5, 3, 8, true).Expected()},
        DecodeCase{"PngRgb16", Rgb16().Build(), PatternRgb(4, 3, 24)},
        DecodeCase{"PngColourKey", ColourKeyed().Build(), ColourKeyedExpected()},
        DecodeCase{"Gif256", BuildGif(PatternIndexed(9, 4, 256), 256), PatternIndexed(9, 4, 256)},
        DecodeCase{"Gif16", BuildGif(PatternIndexed(7, 5, 16), 16),
                   Padded(PatternIndexed(7, 5, 16), 16)},
        DecodeCase{"GifTransparent", BuildGif(PatternIndexed(7, 5, 4), 4, 2),
                   Padded(PatternIndexed(7, 5, 4), 4)},
        DecodeCase{"GiflibInterlacedLocalTable",
                   GifFileBuilder{PatternIndexed(7, 19, 32), 32, -1, true, true}.Build(),
                   Padded(PatternIndexed(7, 19, 32), 32)},
        DecodeCase{"GiflibTransparent", GifFileBuilder{PatternIndexed(6, 4, 8), 8, 5}.Build(),
                   Padded(PatternIndexed(6, 4, 8), 8)},
        DecodeCase{"GiflibFrameWithTransparentIndex",
                   GifFileBuilder{PatternIndexed(3, 2, 8), 8, 7, false, false, 6, 4, 2, 1}.Build(),
                   Framed(Padded(PatternIndexed(3, 2, 8), 8), 6, 4, 2, 1, 7)},
        DecodeCase{"GiflibFrameWithoutTransparency",
                   GifFileBuilder{PatternIndexed(3, 2, 8), 8, -1, false, false, 6, 4, 2, 1}.Build(),
                   Framed(Padded(PatternIndexed(3, 2, 8), 8), 6, 4, 2, 1, -1)}),
    [](const auto& param) { return std::string(param.param.Name); });

struct JpegCase {
    const char* Name;
    JpegKind Kind;
    // Red, green and blue of the decoded flat colour. Grey expects the red value, 200, three
    // times, and not a weighted grey, which would be about 124.
    std::array<int, 3> Expected;
};

class JpegDecode : public testing::TestWithParam<JpegCase> {};

// A flat colour survives JPEG within a few levels; every kind gives 24 bits.
TEST_P(JpegDecode, GivesTwentyFourBitsOfTheColour) {
    Bitmap flat(16, 8, 24);
    for (std::size_t i = 0; i < flat.Pixels().size(); i += 3) {
        flat.Pixels()[i] = 200;
        flat.Pixels()[i + 1] = 100;
        flat.Pixels()[i + 2] = 50;
    }
    const Bitmap decoded = DecodeImage(WriteJpeg(flat, GetParam().Kind), "flat.jpg");
    ASSERT_EQ(decoded.BitsPerPixel(), 24);
    ASSERT_EQ(decoded.Width(), 16);
    ASSERT_EQ(decoded.Height(), 8);
    for (std::size_t i = 0; i < decoded.Pixels().size(); ++i) {
        // i % 3 picks the channel, which works because 24-bit pixels follow each other without
        // gaps.
        ASSERT_NEAR(decoded.Pixels()[i], GetParam().Expected[i % 3], 3) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegDecode,
                         testing::Values(JpegCase{"Rgb", JpegKind::Rgb, {200, 100, 50}},
                                         JpegCase{"Grey", JpegKind::Grey, {200, 200, 200}},
                                         JpegCase{
                                             "Progressive", JpegKind::Progressive, {200, 100, 50}},
                                         JpegCase{"Cmyk", JpegKind::Cmyk, {200, 100, 50}}),
                         [](const auto& param) { return std::string(param.param.Name); });

struct BadImage {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    // Part of the expected text, looked for anywhere in the message.
    const char* Message;
};

class ImageRefuses : public testing::TestWithParam<BadImage> {};

TEST_P(ImageRefuses, NamingTheFileAndTheCause) {
    // The .img extension belongs to no format tested here, so the name gives no hint and the bytes
    // decide which decoder complains.
    const std::string name = std::string("textures/") + GetParam().Name + ".img";
    const std::string message = ErrorOf(GetParam().Bytes, name);
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
}

// These three are built once and shared by many rows. The helpers that damage them take their
// bytes by value, so each row changes its own copy.
const auto bigPng = PngOf(PatternRgb(64, 64, 24));
const auto bigJpeg = WriteJpeg(PatternRgb(64, 64, 24), JpegKind::Rgb);
const auto bigGif = BuildGif(PatternIndexed(64, 64, 256), 256);

// Declared sizes meet two separate limits. 16000x16000, or 256 million pixels, is refused as out
// of range; 16384x4096, about 67 million, passes that limit but is refused because so few bytes
// cannot hold so many pixels. Short cuts end inside the headers: 9 bytes of a GIF stop within its
// 13-byte start, and 40 bytes of a PNG stop just after its header chunk, which ends at 33.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageRefuses,
    testing::Values(
        BadImage{"Unknown", noise, "Unknown picture file format: "},
        BadImage{"PcxCut", Cut(PcxBuilder::Rgb(9, 9, 3).Build(), 200), "Cannot read picture"},
        BadImage{"PcxTwoPlanes",
                 [] {
                     auto b = PcxBuilder::Rgb(9, 9, 3).Build();
                     // Byte 65 of a PCX header is the number of planes. The 8 bits per plane stay
                     // as built, which gives the combination named in the message.
                     b[65] = 2;
                     return b;
                 }(),
                 "Invalid PCX file: 8 bits in 2 planes is not supported"},
        BadImage{"TgaCut", Cut(TgaBuilder::TrueColour(9, 9, 24).Build(), 100), "truncated"},
        BadImage{"BmpCut", Cut(BmpBuilder::Rgb(9, 9, 24).Build(), 100), "Cannot read picture"},
        BadImage{"PngCut", Cut(bigPng, bigPng.size() / 2), "Invalid PNG file: file is truncated"},
        BadImage{"PngHeaderOnly", Cut(bigPng, 40), "Invalid PNG file: file is truncated"},
        BadImage{"PngHugeDeclaredSize", PngDeclaring(100000, 100000),
                 "Invalid PNG file: size 100000x100000 is out of range"},
        BadImage{"PngTooManyPixels", PngDeclaring(16000, 16000),
                 "Invalid PNG file: size 16000x16000 is out of range"},
        BadImage{"PngSizeBeyondItsData", PngDeclaring(16384, 4096),
                 "Invalid PNG file: size 16384x4096 cannot fit in"},
        BadImage{"PngZeroWidth", PngDeclaring(0, 4),
                 "Invalid PNG file: Invalid IHDR data (Image width is zero in IHDR)"},
        BadImage{"PngBadHeaderChecksum", PatchByte(bigPng, 29, bigPng[29] ^ 0xFF),
                 "Invalid PNG file: IHDR: CRC error"},
        BadImage{"JpegCut", Cut(bigJpeg, bigJpeg.size() / 2),
                 "Invalid JPEG file: file is truncated"},
        BadImage{"JpegHeaderOnly", Cut(bigJpeg, 30), "Invalid JPEG file: file is truncated"},
        BadImage{"JpegHugeDeclaredSize", JpegDeclaring(bigJpeg, 60000, 60000),
                 "Invalid JPEG file: size 60000x60000 is out of range"},
        BadImage{"JpegNoFrame", {0xFF, 0xD8, 0xFF, 0xD9}, "Invalid JPEG file: "},
        BadImage{"GifCut", Cut(bigGif, bigGif.size() / 2), "Invalid GIF file: file is truncated"},
        BadImage{"GifHeaderOnly", Cut(bigGif, 9), "Invalid GIF file: file is truncated"},
        BadImage{"GifHugeScreen", Patch16(Patch16(bigGif, 6, 0xFFFF), 8, 0xFFFF),
                 "Invalid GIF file: size 65535x65535 is out of range"},
        BadImage{"GifFrameBeyondItsData", GifFrameDeclaring(bigGif, 16384, 4096),
                 "Invalid GIF file: image size 16384x4096 cannot fit in"},
        BadImage{"GifNoImage",
                 {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},
                 "Invalid GIF file: the file holds no image"}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(ImageLoader, LoadsAFileFromDisk) {
    TempDir dir;
    const PcxBuilder pcx = PcxBuilder::Indexed(6, 4, 8, 1);
    const auto file = dir.Write("skins/face.pcx", pcx.Build());
    // Compares whole bitmaps, so the way through the disk must give the same picture as the
    // builder expects.
    EXPECT_EQ(LoadImageFile(file), pcx.Expected());
}

TEST(ImageLoader, MissingFileNamesTheFile) {
    TempDir dir;
    try {
        // The file is never written; the error must still carry its name.
        LoadImageFile(dir / "nothere.png");
        FAIL() << "loaded";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("nothere.png"), std::string::npos) << e.what();
    }
}

TEST(ImageLoader, FilterListsEveryFormat) {
    const std::string filter = ImageFileFilter();
    // Only the presence of each pattern is checked, so labels and order in the filter may change
    // freely.
    for (const char* pattern : {"*.bmp", "*.pcx", "*.tga", "*.png", "*.jpg", "*.jpeg", "*.gif"}) {
        EXPECT_NE(filter.find(pattern), std::string::npos) << pattern;
    }
}

} // namespace
} // namespace pellisca::test
