/*
 * Checks that saving a picture over a texture file keeps the format the file already has, and that
 * a path with no file yet takes its format from the extension. Each test works in its own TempDir:
 * it plants encoded bytes or picks a new name, calls TextureFileFormat or WriteTextureFile, and
 * reads the result back. One parameterized test runs over FormatCases; the others cover new files,
 * JPEG, and saves that must fail and leave the old content in place.
 */
#include "writers/TextureFileWriter.h"

#include "fixtures/PixelHelpers.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"
#include "platform/PcxCodec.h"
#include "platform/PngEncoder.h"
#include "platform/TgaCodec.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Pattern24;

// Builds an 8-bit picture whose 256 palette entries all differ, since the first component is the
// index itself. A wrong index or a shuffled palette after a save therefore shows up as a different
// picture.
Bitmap Paletted(int width, int height) {
    Bitmap image(width, height, 8);
    for (int i = 0; i < 256; ++i) {
        image.Colors()[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                       static_cast<std::uint8_t>(255 - i),
                                                       static_cast<std::uint8_t>(i * 7), 0};
    }
    // The cast keeps the low eight bits, so pixel 7 gets 7 * 37 = 259, stored as 3. As 37 is odd,
    // no index repeats within the first 256 pixels.
    for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
        image.Pixels()[i] = static_cast<std::uint8_t>(i * 37);
    }
    return image;
}

// A file in each format as another program left it, under a name that
// need not say what it holds.
struct FormatCase {
    const char* Name;
    ImageFileFormat Format;
    const char* FileName;
    std::function<std::vector<std::uint8_t>(const Bitmap&)> Encode;
};

// The last two rows carry an extension that contradicts their bytes, so they pass only if the
// content of an existing file outweighs its name.
const FormatCase FormatCases[] = {
    {"bmp", ImageFileFormat::Bmp, "skin.bmp",
     [](const Bitmap& b) { return EncodeBmp(b, BmpFormat::Rgb24); }},
    {"pcx", ImageFileFormat::Pcx, "skin.pcx", [](const Bitmap& b) { return EncodePcx(b); }},
    {"tga", ImageFileFormat::Tga, "skin.tga", [](const Bitmap& b) { return EncodeTga(b); }},
    {"png", ImageFileFormat::Png, "skin.png", [](const Bitmap& b) { return EncodePng(b); }},
    {"png named bmp", ImageFileFormat::Png, "skin.bmp",
     [](const Bitmap& b) { return EncodePng(b); }},
    {"pcx named png", ImageFileFormat::Pcx, "skin.png",
     [](const Bitmap& b) { return EncodePcx(b); }},
};

class TextureFileFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextureFileFormatTest, SaveKeepsTheFilesFormatAndItsPixels) {
    const FormatCase& c = GetParam();
    test::TempDir dir;
    const auto file = dir.Write(c.FileName, c.Encode(Pattern24(5, 3, 9)));
    ASSERT_EQ(TextureFileFormat(file), c.Format);

    // The second save goes over the result of the first, so the format has to survive two saves in
    // a row. Both pictures differ in size from the planted 5 x 3 one, and the 8-bit one must come
    // back with its palette and depth, not widened to 24 bits.
    for (const Bitmap& edited : {Pattern24(7, 4, 2), Paletted(6, 5)}) {
        WriteTextureFile(file, edited);
        const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
        EXPECT_EQ(DetectImageFormat(bytes, file.filename().string()), c.Format) << c.Name;
        EXPECT_EQ(LoadImageFile(file), edited)
            << c.Name << ", " << edited.BitsPerPixel() << " bits";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureFileFormatTest, ::testing::ValuesIn(FormatCases),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "png named bmp" becomes "png_named_bmp". The names must
                             // also stay unique within the suite.
                             std::string name = param.param.Name;
                             for (char& ch : name) {
                                 ch = ch == ' ' ? '_' : ch;
                             }
                             return name;
                         });

TEST(TextureFileWriterTest, NewFilesGoByTheirExtension) {
    test::TempDir dir;
    // None of these files exist in the fresh folder, so only the extension can decide. Upper case
    // counts too, and an extension with no writer of its own here, such as .dds, falls back to
    // BMP.
    const std::pair<const char*, ImageFileFormat> cases[] = {
        {"a.PCX", ImageFileFormat::Pcx}, {"a.tga", ImageFileFormat::Tga},
        {"a.png", ImageFileFormat::Png}, {"a.bmp", ImageFileFormat::Bmp},
        {"a.dds", ImageFileFormat::Bmp}, {"a.jpeg", ImageFileFormat::Jpeg},
    };
    for (const auto& [name, format] : cases) {
        EXPECT_EQ(TextureFileFormat(dir / name), format) << name;
    }
    const auto file = dir / "new.tga";
    WriteTextureFile(file, Pattern24(3, 3));
    EXPECT_EQ(LoadImageFile(file), Pattern24(3, 3));
}

// JPEG is lossy, so the pixels are not compared. The width going from 8 to 16 shows that the new
// picture was stored.
TEST(TextureFileWriterTest, JpegStaysJpeg) {
    test::TempDir dir;
    const auto file = dir.Write("photo.jpg", EncodeJpeg(Pattern24(8, 8)));
    WriteTextureFile(file, Pattern24(16, 8, 4));
    const Bitmap loaded = LoadImageFile(file);
    EXPECT_EQ(DetectImageFormat(ReadFileBytes(file), "photo.jpg"), ImageFileFormat::Jpeg);
    EXPECT_EQ(loaded.Width(), 16);
    EXPECT_EQ(loaded.Height(), 8);
}

TEST(TextureFileWriterTest, FailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    const auto gifFile = dir.Write("skin.gif", gif);
    try {
        // The refusal has to name the file, and the bytes compared afterwards prove that it came
        // before anything was overwritten.
        WriteTextureFile(gifFile, Pattern24(4, 4));
        FAIL() << "GIF cannot be written";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("skin.gif"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFileBytes(gifFile), gif);

    const auto bmp = dir.Write("skin.bmp", EncodeBmp(Pattern24(4, 4), BmpFormat::Rgb24));
    // A picture without pixels is refused even though BMP itself can be written, and the earlier
    // picture must still load.
    EXPECT_THROW(WriteTextureFile(bmp, Bitmap(0, 0, 24)), PelliscaError);
    EXPECT_EQ(LoadImageFile(bmp), Pattern24(4, 4));
}

TEST(TextureFileWriterTest, FolderThatCannotBeWrittenIsAnError) {
    test::TempDir dir;
    // A plain file stands where the folder should be, so nothing can be created beneath it.
    const auto notAFolder = dir.Write("plain", std::string_view("x"));
    EXPECT_THROW(WriteTextureFile(notAFolder / "skin.bmp", Pattern24(2, 2)), PelliscaError);
    EXPECT_EQ(test::ReadText(notAFolder), "x");
}

} // namespace
} // namespace pellisca
