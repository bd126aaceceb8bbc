#include "platform/ImageLoader.h"

#include "fixtures/BmpBuilder.h"
#include "fixtures/ImageBuilder.h"
#include "fixtures/TempDir.h"
#include "platform/CodecChecks.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

// These tests run without any Qt application object: the loader must not need one.

namespace pellisca::test {
namespace {

std::string ErrorOf(std::span<const std::uint8_t> bytes, const std::string& name) {
    try {
        DecodeImage(bytes, name);
    } catch (const PelliscaError& e) {
        return e.what();
    }
    return "(no error)";
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void Put32Be(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

// A PNG whose header claims another size, with a correct header checksum.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = EncodeWithQt(PatternRgb(4, 4, 24), "png");
    Put32Be(png, 16, width);
    Put32Be(png, 20, height);
    Put32Be(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

struct DetectCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    std::string FileName;
    ImageFileFormat Format;
};

class ImageDetect : public testing::TestWithParam<DetectCase> {};

TEST_P(ImageDetect, GoesByContent) {
    EXPECT_EQ(DetectImageFormat(GetParam().Bytes, GetParam().FileName), GetParam().Format);
}

const std::vector<std::uint8_t> noise{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

INSTANTIATE_TEST_SUITE_P(
    Files, ImageDetect,
    testing::Values(
        DetectCase{"Bmp", BmpBuilder::Rgb(2, 2, 24).Build(), "skin.pcx", ImageFileFormat::Bmp},
        DetectCase{"Pcx", PcxBuilder::Rgb(2, 2, 3).Build(), "skin.bmp", ImageFileFormat::Pcx},
        DetectCase{"Png", EncodeWithQt(PatternRgb(2, 2, 24), "png"), "a.tga", ImageFileFormat::Png},
        DetectCase{"Jpeg", EncodeWithQt(PatternRgb(2, 2, 24), "jpeg"), "a", ImageFileFormat::Jpeg},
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
    const Bitmap decoded = DecodeImage(GetParam().Bytes, GetParam().Name);
    const Bitmap& expected = GetParam().Expected;
    ExpectSameBitmap(decoded, expected);
}

// The first `colours` palette entries of a pattern, the rest black.
Bitmap Padded(Bitmap b, int colours) {
    for (std::size_t i = static_cast<std::size_t>(colours); i < 256; ++i) {
        b.Colors()[i] = {};
    }
    return b;
}

Bitmap Mono(int width, int height) {
    Bitmap b = PatternIndexed(width, height, 2);
    b.Colors()[0] = {0, 0, 0, 0};
    b.Colors()[1] = {255, 255, 255, 0};
    return b;
}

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
        DecodeCase{"Png24", EncodeWithQt(PatternRgb(7, 5, 24), "png"), PatternRgb(7, 5, 24)},
        DecodeCase{"Png32", EncodeWithQt(PatternRgb(7, 5, 32), "png"), PatternRgb(7, 5, 32)},
        DecodeCase{"PngPaletted256", EncodeWithQt(PatternIndexed(9, 4, 256), "png"),
                   PatternIndexed(9, 4, 256)},
        DecodeCase{"PngPaletted5", EncodeWithQt(PatternIndexed(9, 4, 5), "png", 5),
                   Padded(PatternIndexed(9, 4, 5), 5)},
        DecodeCase{"PngMono", EncodeWithQt(Mono(11, 3), "png", 2), Padded(Mono(11, 3), 2)},
        DecodeCase{"Gif256", BuildGif(PatternIndexed(9, 4, 256), 256), PatternIndexed(9, 4, 256)},
        DecodeCase{"Gif16", BuildGif(PatternIndexed(7, 5, 16), 16),
                   Padded(PatternIndexed(7, 5, 16), 16)},
        DecodeCase{"GifTransparent", BuildGif(PatternIndexed(7, 5, 4), 4, 2),
                   Padded(PatternIndexed(7, 5, 4), 4)}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(ImageLoader, JpegGivesTwentyFourBits) {
    Bitmap grey(16, 8, 24);
    std::fill(grey.Pixels().begin(), grey.Pixels().end(), std::uint8_t{128});
    const Bitmap decoded = DecodeImage(EncodeWithQt(grey, "jpeg"), "grey.jpg");
    ASSERT_EQ(decoded.BitsPerPixel(), 24);
    ASSERT_EQ(decoded.Width(), 16);
    ASSERT_EQ(decoded.Height(), 8);
    for (const std::uint8_t v : decoded.Pixels()) {
        EXPECT_NEAR(v, 128, 3);
    }
}

struct BadImage {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Message;
};

class ImageRefuses : public testing::TestWithParam<BadImage> {};

TEST_P(ImageRefuses, NamingTheFileAndTheCause) {
    const std::string name = std::string("textures/") + GetParam().Name + ".img";
    const std::string message = ErrorOf(GetParam().Bytes, name);
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
}

const auto bigPng = EncodeWithQt(PatternRgb(64, 64, 24), "png");
const auto bigJpeg = EncodeWithQt(PatternRgb(64, 64, 24), "jpeg");
const auto bigGif = BuildGif(PatternIndexed(64, 64, 256), 256);

INSTANTIATE_TEST_SUITE_P(
    Files, ImageRefuses,
    testing::Values(
        BadImage{"Unknown", noise, "Unknown picture file format: "},
        BadImage{"PcxCut", Cut(PcxBuilder::Rgb(9, 9, 3).Build(), 200), "Cannot read picture"},
        BadImage{"PcxTwoPlanes",
                 [] {
                     auto b = PcxBuilder::Rgb(9, 9, 3).Build();
                     b[65] = 2;
                     return b;
                 }(),
                 "Invalid PCX file: 8 bits in 2 planes is not supported"},
        BadImage{"TgaCut", Cut(TgaBuilder::TrueColour(9, 9, 24).Build(), 100), "truncated"},
        BadImage{"BmpCut", Cut(BmpBuilder::Rgb(9, 9, 24).Build(), 100), "Cannot read picture"},
        BadImage{"PngCut", Cut(bigPng, bigPng.size() / 2), "Cannot read picture"},
        BadImage{"PngHeaderOnly", Cut(bigPng, 40), "Cannot read picture"},
        BadImage{"PngHugeDeclaredSize", PngDeclaring(100000, 100000), "too large"},
        BadImage{"PngTooManyPixels", PngDeclaring(16000, 16000), "too large"},
        BadImage{"JpegCut", Cut(bigJpeg, bigJpeg.size() / 2), "truncated"},
        BadImage{"GifCut", Cut(bigGif, bigGif.size() / 2), "truncated"}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(ImageLoader, LoadsAFileFromDisk) {
    TempDir dir;
    const PcxBuilder pcx = PcxBuilder::Indexed(6, 4, 8, 1);
    const auto file = dir.Write("skins/face.pcx", pcx.Build());
    EXPECT_EQ(LoadImageFile(file), pcx.Expected());
}

TEST(ImageLoader, MissingFileNamesTheFile) {
    TempDir dir;
    try {
        LoadImageFile(dir / "nothere.png");
        FAIL() << "loaded";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("nothere.png"), std::string::npos) << e.what();
    }
}

TEST(ImageLoader, FilterListsEveryFormat) {
    const std::string filter = ImageFileFilter();
    for (const char* pattern : {"*.bmp", "*.pcx", "*.tga", "*.png", "*.jpg", "*.jpeg", "*.gif"}) {
        EXPECT_NE(filter.find(pattern), std::string::npos) << pattern;
    }
}

} // namespace
} // namespace pellisca::test
