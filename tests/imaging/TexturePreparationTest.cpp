/*
 * Checks how a texture is made to fit a model section, and the resampling and mipmap counting this
 * rests on. Fitting combines two decisions: the pixel format, which depends on the Masked flag,
 * and the size, which is resampled, left alone or refused with a message. The prompt is a
 * recording one, so the tests can read what the user would have been told. The Lanczos and
 * point-sampling tests then look at the scalers alone, and a table fixes the number of mip levels.
 */
#include "imaging/TexturePreparation.h"

#include "fixtures/PixelHelpers.h"
#include "fixtures/RecordingPrompt.h"
#include "imaging/Lanczos.h"
#include "imaging/MipCount.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

// Sets the three fields these tests vary; the section's name is passed to the fitting call
// separately.
TModeloPart Section(std::uint32_t flags, int width, int height) {
    TModeloPart part;
    part.Flags = flags;
    part.Width = width;
    part.Height = height;
    return part;
}

// Two clearly different colours alternate through the pixel buffer, so a conversion that ignored
// the colour table, or a changed index, would show up in a comparison.
Bitmap Paletted(int width, int height) {
    Bitmap image(width, height, 8);
    image.Colors()[0] = {255, 0, 255, 0};
    image.Colors()[1] = {10, 20, 30, 0};
    for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
        image.Pixels()[i] = static_cast<std::uint8_t>(i % 2);
    }
    return image;
}

TEST(PrepareBitmapForSection, PixelFormats) {
    struct Case {
        std::uint32_t Flags;
        int InBits;
        int OutBits;
    };
    // An 8-bit image stays paletted when the section is Masked and becomes 24-bit otherwise;
    // 32-bit images lose their fourth channel in both cases. The last row adds a second flag, so
    // Masked has to be tested as a bit and not by comparing the whole value.
    const Case cases[] = {
        {0, 8, 24},
        {0, 24, 24},
        {0, 32, 24},
        {SectionFlag::Masked, 8, 8},
        {SectionFlag::Masked, 24, 24},
        {SectionFlag::Masked, 32, 24},
        {SectionFlag::Masked | SectionFlag::OneMipMap, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Flags << " " << c.InBits);
        Bitmap image = c.InBits == 8 ? Paletted(3, 2) : Bitmap(3, 2, c.InBits);
        const Bitmap before = image;
        PrepareBitmapForSection(image, Section(c.Flags, 0, 0));
        EXPECT_EQ(image.BitsPerPixel(), c.OutBits);
        if (c.OutBits == c.InBits) {
            EXPECT_EQ(image, before);
        } else {
            // The expected picture is converted from the copy taken before the call, so colours
            // are checked as well as the format.
            EXPECT_EQ(image, before.To24Bit());
        }
    }
}

TEST(FitTextureToSection, SizeRule) {
    struct Case {
        const char* Name;
        std::uint32_t Flags;
        int SectionWidth, SectionHeight;
        int ImageWidth, ImageHeight;
        int OutWidth, OutHeight;
        bool Message;
    };
    // A zero in either section dimension switches the size rule off, even when the other one
    // differs from the image. With CannotResample a wrong size leaves the image as it was and
    // reports the size the section wants, not the size of the image.
    const Case cases[] = {
        {"grows to the section", 0, 256, 256, 128, 128, 256, 256, false},
        {"shrinks to the section", 0, 64, 32, 128, 128, 64, 32, false},
        {"right size stays", 0, 128, 128, 128, 128, 128, 128, false},
        {"width 0 accepts any size", 0, 0, 256, 100, 30, 100, 30, false},
        {"height 0 accepts any size", 0, 256, 0, 100, 30, 100, 30, false},
        {"cannot resample", SectionFlag::CannotResample, 256, 256, 128, 128, 128, 128, true},
        {"cannot resample, right size", SectionFlag::CannotResample, 128, 128, 128, 128, 128, 128,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::RecordingPrompt prompt;
        Bitmap image = test::Pattern24(c.ImageWidth, c.ImageHeight);
        const Bitmap before = image;
        const TModeloPart section = Section(c.Flags, c.SectionWidth, c.SectionHeight);
        FitTextureToSection(image, "Body", section, prompt);
        EXPECT_EQ(image.Width(), c.OutWidth);
        EXPECT_EQ(image.Height(), c.OutHeight);
        EXPECT_EQ(image.BitsPerPixel(), 24);
        if (c.OutWidth == c.ImageWidth && c.OutHeight == c.ImageHeight) {
            EXPECT_EQ(image, before);
        }
        // Stops the test if the count is wrong, because the checks below read the first log entry.
        ASSERT_EQ(prompt.Log.size(), c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(prompt.Log[0].Kind, "error");
            EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
            EXPECT_EQ(prompt.Log[0].Text,
                      "A texture on section \"Body\" does not have the right size (256x256) and "
                      "its marked as No Resizable in the model.\r\nPlease remove the texture, "
                      "resize it and load again.");
        }
    }
}

TEST(FitTextureToSection, FormatAndMipmapsAfterTheRule) {
    test::RecordingPrompt prompt;
    Bitmap grown = Paletted(128, 128);
    FitTextureToSection(grown, "Body", Section(0, 256, 256), prompt);
    EXPECT_EQ(grown.BitsPerPixel(), 24);
    // Counting after the fit sees the new size: 256, 128 and so on down to 1 makes 9 levels.
    EXPECT_EQ(MipCount(grown, Section(0, 256, 256), false), 9);

    Bitmap kept = test::Pattern24(128, 128);
    FitTextureToSection(kept, "Body", Section(SectionFlag::CannotResample, 256, 256), prompt);
    // The refused image is still 128 pixels wide, so it has 8 levels: the count follows the image
    // and not the 256 asked for by the section.
    EXPECT_EQ(MipCount(kept, Section(SectionFlag::CannotResample, 256, 256), false), 8);

    // A Masked section keeps a paletted image at the right size.
    Bitmap masked = Paletted(16, 16);
    const Bitmap before = masked;
    FitTextureToSection(masked, "Head", Section(SectionFlag::Masked, 16, 16), prompt);
    EXPECT_EQ(masked, before);
}

TEST(FitTextureToSection, ImpossibleSizeLeavesTheImage) {
    test::RecordingPrompt prompt;
    Bitmap image = test::Pattern24(8, 8);
    const Bitmap before = image;
    // One more than the largest side a bitmap may have. The call must neither throw nor show a
    // message.
    FitTextureToSection(image, "Body", Section(0, Bitmap::MaxSide + 1, 4), prompt);
    EXPECT_EQ(image, before);
    EXPECT_TRUE(prompt.Log.empty());
}

TEST(Lanczos3, KeepsFlatColoursAndSize) {
    // Covers growing and shrinking, also mixed in one call, as from 17x9 to 300x20. A flat colour
    // survives exactly only if the filter weights add up to 1 after rounding, including at the
    // borders, where part of the filter lies outside the image.
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {64, 64}, {300, 20}}) {
        const Bitmap flat = Filled24(17, 9, {200, 10, 99});
        const Bitmap out = ResampleLanczos3(flat, w, h);
        EXPECT_EQ(out, Filled24(w, h, {200, 10, 99})) << w << "x" << h;
    }
}

TEST(Lanczos3, SameSizeIsIdentity) {
    const Bitmap image = test::Pattern24(20, 12);
    // With no change of scale each sample falls on a pixel centre, where the Lanczos filter is 1
    // for that pixel and 0 at every other whole distance.
    EXPECT_EQ(ResampleLanczos3(image, 20, 12), image);
}

TEST(Lanczos3, ReadsPalettedSourcesThroughTheirColours) {
    const Bitmap paletted = Paletted(8, 8);
    EXPECT_EQ(ResampleLanczos3(paletted, 16, 4), ResampleLanczos3(paletted.To24Bit(), 16, 4));
}

TEST(Lanczos3, DoublingKeepsAHardEdgeSharp) {
    // Left half black, right half white: far from the edge the colours stay.
    std::vector<Rgb> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            pixels.push_back(x < 8 ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
        }
    }
    const Bitmap out = ResampleLanczos3(test::Image24(16, 4, pixels), 32, 8);
    // Column 2 has its centre at source position 0.75, more than 7 pixels from the first white
    // one. The filter reaches 3 pixels, so the ringing that it causes beside an edge cannot get
    // here; column 29 mirrors this.
    EXPECT_EQ(PixelAt(out, 2, 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(out, 29, 3), (Rgb{255, 255, 255}));
    EXPECT_GT(PixelAt(out, 16, 3).R, 127); // just right of the edge
    EXPECT_LT(PixelAt(out, 15, 3).R, 128); // just left of it
}

TEST(Lanczos3, FailsWithoutPixelsAndStretchFallsBack) {
    // No source pixels and a zero target width both throw, whereas point sampling turns an empty
    // source into a black image of the requested size.
    EXPECT_THROW(ResampleLanczos3(Bitmap(), 4, 4), PelliscaError);
    EXPECT_THROW(ResampleLanczos3(Filled24(2, 2, {}), 0, 4), PelliscaError);
    EXPECT_EQ(StretchPointSampled(Bitmap(), 3, 2), Filled24(3, 2, {0, 0, 0}));
}

TEST(StretchPointSampled, RepeatsPixels) {
    const Bitmap image = test::Image24(2, 1, {{1, 2, 3}, {4, 5, 6}});
    const Bitmap out = StretchPointSampled(image, 4, 2);
    const Rgb a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(out, test::Image24(4, 2, {a, a, b, b, a, a, b, b}));
    // Shrinking back restores the original exactly, because each 2x2 block holds a single colour
    // and it does not matter which of its pixels is picked.
    EXPECT_EQ(StretchPointSampled(out, 2, 1), image);
}

TEST(MipCount, Table) {
    struct Case {
        int Width, Height;
        std::uint32_t Flags;
        bool JustOne;
        int Count;
    };
    // The smaller side decides: it is halved, rounding down, until it reaches 1. For 200 that is
    // 200, 100, 50, 25, 12, 6, 3, 1, so 8 levels, and 16384x16 has 5. JustOne and the OneMipMap
    // flag each force 1, and an empty image also counts as 1.
    const Case cases[] = {
        {256, 256, 0, false, 9}, {256, 128, 0, false, 8},
        {200, 200, 0, false, 8}, {1, 1, 0, false, 1},
        {1, 512, 0, false, 1},   {2, 2, 0, false, 2},
        {256, 256, 0, true, 1},  {256, 256, SectionFlag::OneMipMap, false, 1},
        {0, 0, 0, false, 1},     {16384, 16, 0, false, 5},
    };
    for (const Case& c : cases) {
        Bitmap image;
        // The 0x0 row uses a default bitmap instead of constructing one with zero sides.
        if (c.Width > 0) {
            image = Bitmap(c.Width, c.Height, 8);
        }
        EXPECT_EQ(MipCount(image, Section(c.Flags, 0, 0), c.JustOne), c.Count)
            << c.Width << "x" << c.Height;
    }
}

} // namespace
} // namespace pellisca
