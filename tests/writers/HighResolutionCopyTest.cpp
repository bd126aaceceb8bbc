// The DXT1 second chain: the copy's size rule, the encoder (threads, partial
// blocks, error against the source) and the texture body that carries it,
// read back by the package reader and laid out as the game's own packages.

#include "imaging/HighResolutionCopy.h"

#include "UtxTestPackage.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "imaging/Dxt1Encoder.h"
#include "packagelib/BlockCompression.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "writers/UtxWriter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <squish.h>

namespace pellisca {
namespace {

// Smooth colours, as a painted skin has them: DXT1 keeps them closely.
Bitmap Smooth(int width, int height) {
    // The waves stay within 28 to 228, 38 to 218 and 68 to 188, so the casts to a byte cannot
    // overflow.
    Bitmap image(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.05));
            p[1] = static_cast<std::uint8_t>(128 + 90 * std::cos(y * 0.04));
            p[2] = static_cast<std::uint8_t>(128 + 60 * std::sin((x + y) * 0.03));
        }
    }
    return image;
}

// Root mean square error per channel of decoded DXT1 blocks against image.
double Dxt1Rmse(const Bitmap& image, const std::vector<std::uint8_t>& blocks) {
    // The constructor takes the bit count between width and height.
    TUTBitmap decoded(image.Width(), 32, image.Height());
    DecodeBlocks(kTextureFormatDxt1, blocks, decoded);
    double sum = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* in = image.Row(y) + x * 3;
            const std::uint8_t* out = decoded.Row(y) + x * 4; // blue, green, red, alpha
            for (int c = 0; c < 3; ++c) {
                // The source holds red, green, blue and the decoded row blue, green, red, so
                // channel c is compared with 2 - c.
                const double d = static_cast<double>(in[c]) - out[2 - c];
                sum += d * d;
            }
        }
    }
    return std::sqrt(sum / (3.0 * image.Width() * image.Height()));
}

TEST(HighResolutionSize, RoundsDownToAPowerOfTwoWithinTheTextureAnd2048) {
    struct Case {
        int SourceW, SourceH, TextureW, TextureH, W, H;
    };
    // 3000 rounds down to 2048 and 4096 is cut to that limit. 100 would round down to 64 but is
    // raised to the texture's 256.
    for (const Case& c : {Case{1024, 1024, 256, 256, 1024, 1024},
                          Case{1000, 600, 256, 256, 512, 512}, // each side on its own
                          Case{4096, 3000, 256, 256, 2048, 2048},
                          Case{100, 100, 256, 256, 256, 256}, // never below the texture
                          Case{2048, 64, 256, 64, 2048, 64}, Case{256, 256, 256, 256, 256, 256}}) {
        const TCopySize size = HighResolutionSize(c.SourceW, c.SourceH, c.TextureW, c.TextureH);
        EXPECT_EQ(size.Width, c.W) << c.SourceW << "x" << c.SourceH;
        EXPECT_EQ(size.Height, c.H) << c.SourceW << "x" << c.SourceH;
    }
}

TEST(Dxt1Encoder, ThreadsGiveTheBytesOfOneThread) {
    const Bitmap image = test::Pattern24(128, 96, 7);
    const std::vector<std::uint8_t> one = EncodeDxt1(image, 1);
    // 128 x 96 pixels are 32 x 24 blocks of 4 x 4, at 8 bytes a block.
    ASSERT_EQ(one.size(), 32u * 24u * 8u);
    // 64 threads are more than the 24 rows of blocks. The bytes must not depend on how the work is
    // divided.
    for (int threads : {2, 3, 8, 64}) {
        EXPECT_EQ(EncodeDxt1(image, threads), one) << threads << " threads";
    }
}

TEST(Dxt1Encoder, KeepsSmoothColoursAndFillsSmallLevelsInOneBlock) {
    const Bitmap image = Smooth(64, 64);
    EXPECT_LT(Dxt1Rmse(image, EncodeDxt1(image)), 3.0);
    // Levels below 4 pixels are one block, the pixels inside it kept.
    for (int side : {1, 2}) {
        const Bitmap small = test::Filled24(side, side, {200, 40, 90});
        const std::vector<std::uint8_t> blocks = EncodeDxt1(small);
        ASSERT_EQ(blocks.size(), BlockDataSize(kTextureFormatDxt1, side, side));
        // DXT1 end points have 5, 6 and 5 bits for red, green and blue, so even a flat colour need
        // not come back exactly.
        EXPECT_LT(Dxt1Rmse(small, blocks), 4.0) << side;
    }
    // An image without pixels is refused with an exception instead of giving an empty result.
    EXPECT_THROW(EncodeDxt1(Bitmap{}), PelliscaError);
}

// The end point search after the cluster fit never makes a block worse than
// libsquish leaves it, and improves some.
TEST(Dxt1Encoder, NoBlockWorseThanTheClusterFitAlone) {
    // 64 x 64 pixels give 16 x 16 blocks. Each is cut out, compressed again by libsquish alone and
    // measured against the same source pixels.
    const Bitmap image = test::Pattern24(64, 64, 11);
    const std::vector<std::uint8_t> ours = EncodeDxt1(image, 1);
    int better = 0;
    for (int by = 0; by < 16; ++by) {
        for (int bx = 0; bx < 16; ++bx) {
            std::array<std::uint8_t, 64> rgba{};
            Bitmap block(4, 4, 24);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const std::uint8_t* p = image.Row(by * 4 + y) + (bx * 4 + x) * 3;
                    std::copy(p, p + 3, block.Row(y) + x * 3);
                    std::copy(p, p + 3, &rgba[static_cast<std::size_t>((y * 4 + x) * 4)]);
                    // libsquish treats DXT1 pixels with alpha below 128 as see-through, so full
                    // alpha keeps all sixteen pixels in the fit.
                    rgba[static_cast<std::size_t>((y * 4 + x) * 4 + 3)] = 255;
                }
            }
            std::vector<std::uint8_t> squished(8);
            squish::Compress(rgba.data(), squished.data(),
                             squish::kDxt1 | squish::kColourClusterFit);
            // Blocks are stored row by row, 8 bytes each: block 3 of row 2 starts at (2 * 16 + 3)
            // * 8 = 280.
            const std::size_t at = static_cast<std::size_t>(by * 16 + bx) * 8;
            const std::vector<std::uint8_t> mine(ours.begin() + static_cast<std::ptrdiff_t>(at),
                                                 ours.begin() +
                                                     static_cast<std::ptrdiff_t>(at + 8));
            const double a = Dxt1Rmse(block, mine);
            const double b = Dxt1Rmse(block, squished);
            // The small margin absorbs rounding in the two square roots. It is far below any real
            // difference between blocks.
            EXPECT_LE(a, b + 1e-9) << bx << "," << by;
            better += a < b - 1e-9 ? 1 : 0;
        }
    }
    // Without this check an encoder that returned the plain cluster fit would pass.
    EXPECT_GT(better, 0);
}

TEST(Dxt1Chain, HalvesTheResampledSourceDownToTheCount) {
    // The source is neither of the wanted size nor of its proportions, so it has to be resampled
    // to 128 x 64 first. Seven levels then end at 2 x 1.
    const std::vector<TCompressedMip> chain = BuildDxt1Chain(Smooth(300, 200), 128, 64, 7, 4);
    ASSERT_EQ(chain.size(), 7u);
    int w = 128, h = 64;
    for (const TCompressedMip& mip : chain) {
        EXPECT_EQ(mip.Width, w);
        EXPECT_EQ(mip.Height, h);
        // The last levels, 4 x 2 and 2 x 1, are smaller than a block but still take a whole one of
        // 8 bytes.
        EXPECT_EQ(mip.Blocks.size(), BlockDataSize(kTextureFormatDxt1, w, h));
        w /= 2;
        h /= 2;
    }
    // 8 x 8 halves through 4 and 2 to 1, which is four levels, so a fifth is refused.
    EXPECT_THROW(BuildDxt1Chain(Smooth(8, 8), 8, 8, 5, 1), PelliscaError);
}

// A 64 x 64 P8 texture with a 256 x 256 DXT1 copy, written and read back.
class TextureWithCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // The source has the size of the copy's first level, so the decoded level can be compared
        // with it pixel by pixel.
        source = Smooth(256, 256);
        // Seven levels take 64 down to 1, and nine take the copy from 256 down to 1.
        p8 = BuildMipMaps(test::Pattern24(64, 64), 7, test::TestPalette());
        copy = BuildDxt1Chain(source, 256, 256, 9, 2);
    }

    // Builds the package in memory. The random numbers are fixed, so two calls differ only by the
    // copy. Group, palette and texture are added in this order, and the tests find the texture as
    // export 2.
    std::vector<std::uint8_t> Write(bool withCopy) {
        TUtxWriter writer("Skins", test::FixedRandom(1, 1, 2));
        const auto group = writer.AddGroup("abcd");
        const auto palette = writer.AddPalette(group, "Palette1", p8.Entries);
        TUtxTextureInput input{palette, p8.Mips, MipZeroColor(p8.Mips[0], p8.Entries), false};
        if (withCopy) {
            input.CompMips = copy;
        }
        writer.AddTexture(group, "abcd1", input);
        return writer.BuildFile({});
    }

    Bitmap source;
    TMipMaps p8;
    std::vector<TCompressedMip> copy;
};

TEST_F(TextureWithCopy, ReadsBackWithItsChainAndTheP8PartUnchanged) {
    const std::vector<std::uint8_t> plain = Write(false);
    const std::vector<std::uint8_t> bytes = Write(true);
    TUTPackage package;
    package.LoadFromMemory("Skins.utx", bytes);
    // A cast to a reference throws std::bad_cast when the export is not a texture, so a wrong
    // export order fails here.
    auto& object = dynamic_cast<TUTObjectClassTexture&>(package.GetExport(2)->GetObject());
    object.ReadObject(true);
    ASSERT_TRUE(object.IsParsed());
    // Nothing may be left over: the reader has to consume the whole body, with the compressed
    // levels at its end.
    EXPECT_EQ(object.GetUnreadBytes(), 0);
    EXPECT_EQ(object.GetCompFormat(), kTextureFormatDxt1);
    ASSERT_EQ(object.GetCompMips().size(), copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(object.GetCompMips()[i].Width, copy[i].Width);
        EXPECT_EQ(object.GetCompMips()[i].Height, copy[i].Height);
    }
    // The first level decodes to the source within the encoder's error.
    const TUTBitmap& first = object.GetCompMips().front();
    double sum = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d =
                    static_cast<double>(source.Row(y)[x * 3 + c]) - first.Row(y)[x * 4 + 2 - c];
                sum += d * d;
            }
        }
    }
    EXPECT_LT(std::sqrt(sum / (3.0 * 256 * 256)), 3.0);

    // Block counts as stored, and the P8 chain byte for byte the one written
    // without the copy.
    TUTPackage plainPackage;
    plainPackage.LoadFromMemory("plain.utx", plain);
    // WalkTexture gives the levels as stored, with block bytes and end offsets, which the decoded
    // bitmaps compared above do not show.
    const auto withCopy = test::WalkTexture(package, bytes, package.Exports()[2]);
    const auto without = test::WalkTexture(plainPackage, plain, plainPackage.Exports()[2]);
    ASSERT_EQ(withCopy.Mips.size(), without.Mips.size());
    for (std::size_t i = 0; i < without.Mips.size(); ++i) {
        EXPECT_EQ(withCopy.Mips[i].Pixels, without.Mips[i].Pixels);
        EXPECT_EQ(withCopy.Mips[i].USize, without.Mips[i].USize);
    }
    ASSERT_EQ(withCopy.CompMips.size(), copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(withCopy.CompMips[i].Pixels, copy[i].Blocks);
        // The end offset stored with a level must be the position in the file where its data
        // really ends.
        EXPECT_EQ(static_cast<std::size_t>(withCopy.CompMips[i].EndOffset),
                  withCopy.CompMips[i].PixelsEnd);
    }
    // A texture without a copy must not carry the property at all, rather than carry it as false.
    EXPECT_EQ(without.Find("bHasComp"), nullptr);
}

TEST_F(TextureWithCopy, IsLaidOutAsTheGamesOwnPackage) {
    const auto data = test::SharedTestData();
    const char* file = "utx/FractalFX_dxt1.utx";
    if (data.empty() || !std::filesystem::exists(data / file)) {
        GTEST_SKIP() << test::MissingSharedData({file});
    }
    const std::vector<std::uint8_t> bytes = Write(true);
    TUTPackage ours;
    ours.LoadFromMemory("Skins.utx", bytes);
    const auto written = test::WalkTexture(ours, bytes, ours.Exports()[2]);
    std::vector<std::pair<std::string, int>> ourTags;
    for (const auto& p : written.Properties) {
        // The name and info byte of each property are kept in file order, so the comparison below
        // also checks the order.
        ourTags.emplace_back(p.Name, p.Info);
    }

    const TUTPackage game(data / file);
    const std::vector<std::uint8_t> gameBytes = ReadFileBytes(data / file);
    int compared = 0;
    for (const auto& row : game.Exports()) {
        if (row.GetClassName() != "Texture") {
            continue;
        }
        const auto walked = test::WalkTexture(game, gameBytes, row);
        // Textures with no compressed chain have nothing to compare and do not count towards the
        // total below.
        if (walked.CompMips.empty()) {
            continue;
        }
        ++compared;
        // Their tags, less those a skin does not have, in our order with our
        // info bytes; ours add only LODSet.
        std::vector<std::pair<std::string, int>> theirs;
        for (const auto& p : walked.Properties) {
            if (p.Name != "DetailTexture" && p.Name != "AnimNext" && p.Name != "MinFrameRate" &&
                p.Name != "MaxFrameRate") {
                theirs.emplace_back(p.Name, p.Info);
            }
        }
        std::vector<std::pair<std::string, int>> mine = ourTags;
        std::erase_if(mine, [](const auto& tag) { return tag.first == "LODSet"; });
        // Comparing the lists as a whole catches a missing tag, an extra one, a changed info byte
        // and a wrong order.
        EXPECT_EQ(mine, theirs) << row.GetObjectName();
        // Both chains: each level half the one before, blocks counted alike.
        for (const auto* chains : {&walked, &written}) {
            for (const auto& mip : chains->CompMips) {
                EXPECT_EQ(mip.Pixels.size(),
                          BlockDataSize(kTextureFormatDxt1, mip.USize, mip.VSize));
                // UBits is the base 2 logarithm of the width: 256 is stored with 8.
                EXPECT_EQ(1 << mip.UBits, mip.USize);
                // Both sides are distances from the end of the first P8 level, so a constant shift
                // between stored offsets and positions in the file cancels out.
                EXPECT_EQ(static_cast<std::size_t>(mip.EndOffset) - chains->Mips.front().EndOffset,
                          mip.PixelsEnd - chains->Mips.front().PixelsEnd);
            }
            // In the game's textures the copy starts at the size of the P8 image. Ours starts four
            // times as wide, 256 against 64.
            EXPECT_EQ(chains->CompMips.front().USize,
                      chains->Mips.front().USize * (chains == &written ? 4 : 1));
        }
        // The walk must stop exactly where the export table says the object ends.
        EXPECT_EQ(walked.End, static_cast<std::size_t>(row.SerialOffset + row.SerialSize));
    }
    // A fixed count keeps the test from passing when the loop found few textures or none to
    // compare.
    EXPECT_EQ(compared, 12);
    EXPECT_EQ(written.End, static_cast<std::size_t>(ours.Exports()[2].SerialOffset +
                                                    ours.Exports()[2].SerialSize));
}

TEST(TextureBodyWriter, RefusesCompressedLevelsThatDoNotMatchTheirSize) {
    TUtxWriter writer("Skins", test::FixedRandom(1, 1, 2));
    const TMipMaps p8 = BuildMipMaps(test::Pattern24(16, 16), 1, test::TestPalette());
    const auto group = writer.AddGroup("abcd");
    const auto palette = writer.AddPalette(group, "Palette1", p8.Entries);
    // A 16 x 16 level needs 4 x 4 blocks of 8 bytes, 128 in all, and this one has a single block.
    const std::vector<TCompressedMip> wrong{{16, 16, std::vector<std::uint8_t>(8)}};
    TUtxTextureInput input{palette, p8.Mips, {}, false};
    input.CompMips = wrong;
    // The mismatch is reported when the texture is added, before any file is built.
    EXPECT_THROW(writer.AddTexture(group, "abcd1", input), PelliscaError);
}

} // namespace
} // namespace pellisca
