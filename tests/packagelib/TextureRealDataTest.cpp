/*
 * Opens real texture packages from a shared data folder, reads every texture and palette export in
 * them and checks mip sizes, compressed mips against palette mips, fire sparks and the decoded
 * first mip. Each package is one test parameter whose row also holds the expected totals, so an
 * export that is silently passed over shows up as a wrong count at the end. Exports are handled
 * one at a time: read, checked, decoded and released before the next one. Without the shared data
 * the test skips instead of failing.
 */
#include "fixtures/ParamNames.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTObjectClassPalette.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace pellisca {
namespace {

// WithCompMips and FireTextures count subsets of Textures, not additions to it: a fire texture
// raises both totals.
struct RealTextureFile {
    const char* Path;
    int Version;
    int Textures; // texture exports of any kind
    int Palettes;
    int WithCompMips; // textures with a compressed chain
    int FireTextures;
};

class TextureRealData : public testing::TestWithParam<RealTextureFile> {};

// Each mip halves the one before (never below 1) and the first is not empty.
void ExpectPlausibleChain(const std::vector<TUTBitmap>& mips, const std::string& name) {
    // A fatal assertion leaves this helper at once, so mips[0] below is not touched for an empty
    // chain.
    ASSERT_FALSE(mips.empty()) << name;
    EXPECT_GT(mips[0].Width, 0) << name;
    EXPECT_GT(mips[0].Height, 0) << name;
    EXPECT_LE(mips[0].Width, 4096) << name;
    for (std::size_t i = 1; i < mips.size(); ++i) {
        // A width of 4 must be followed by 2, 1, 1: halving 1 as an integer gives 0, which max
        // lifts back to 1 while the other side may still be shrinking.
        EXPECT_EQ(mips[i].Width, std::max(1, mips[i - 1].Width / 2)) << name << " mip " << i;
        EXPECT_EQ(mips[i].Height, std::max(1, mips[i - 1].Height / 2)) << name << " mip " << i;
    }
}

// Mean difference per colour byte of a P8 mip (through its palette) and the
// compressed mip of the same picture: small when the block decoder is right.
double MeanDifference(const TUTBitmap& p8, const TUTBitmap& compressed) {
    // Pictures that cannot be compared give a huge value rather than 0, so the caller's upper
    // limit fails instead of passing.
    if (!p8.Palette || p8.Width != compressed.Width || p8.Height != compressed.Height) {
        return 1e9;
    }
    double sum = 0.0;
    for (int y = 0; y < p8.Height; ++y) {
        for (int x = 0; x < p8.Width; ++x) {
            const PaletteEntry& e = (*p8.Palette)[p8.Row(y)[x]];
            // The P8 row holds one palette index per pixel, the compressed row four bytes in the
            // order B, G, R and one that is not compared.
            const std::uint8_t* bgra = compressed.Row(y) + 4 * x;
            sum += std::abs(e.B - bgra[0]) + std::abs(e.G - bgra[1]) + std::abs(e.R - bgra[2]);
        }
    }
    // Three colour bytes per pixel: a 2x2 picture whose differences add up to 24 has a mean of 24
    // / 12 = 2.
    return sum / (3.0 * p8.Width * p8.Height);
}

TEST_P(TextureRealData, EveryTextureAndPaletteReads) {
    const auto data = test::SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    const RealTextureFile& file = GetParam();
    TUTPackage package(data / file.Path);
    EXPECT_EQ(package.GetVersion(), file.Version);
    int textures = 0, palettes = 0, withComp = 0, fires = 0;
    long long unread = 0;
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        auto* texture = dynamic_cast<TUTObjectClassTexture*>(&object);
        auto* palette = dynamic_cast<TUTObjectClassPalette*>(&object);
        if (texture == nullptr && palette == nullptr) {
            continue;
        }
        const std::string name = object.GetFullName();
        ASSERT_NO_THROW(object.ReadObject(true)) << name;
        EXPECT_TRUE(object.IsParsed()) << name;
        unread += object.GetUnreadBytes();
        // Bytes left over mean the reader stopped short of the end of the export, even though
        // nothing was thrown.
        EXPECT_EQ(object.GetUnreadBytes(), 0) << name;
        if (texture != nullptr) {
            ++textures;
            ExpectPlausibleChain(texture->GetMips(), name);
            if (!texture->GetCompMips().empty()) {
                ++withComp;
                ExpectPlausibleChain(texture->GetCompMips(), name);
                EXPECT_EQ(texture->GetCompMips()[0].BitsPerPixel, 32) << name;
                EXPECT_LT(MeanDifference(texture->GetMips()[0], texture->GetCompMips()[0]), 8.0)
                    << name;
            }
            if (texture->GetFormat() == 0) {
                EXPECT_TRUE(texture->GetMips()[0].Palette.has_value()) << name;
            }
            if (auto* fire = dynamic_cast<TUTObjectClassFireTexture*>(texture)) {
                ++fires;
                EXPECT_FALSE(fire->GetSparks().empty()) << name;
            }
            const Bitmap image = DecodeFirstMip(object);
            EXPECT_EQ(image.Width(), texture->GetMips()[0].Width) << name;
        } else {
            ++palettes;
            EXPECT_GT(palette->GetColorCount(), 0) << name;
        }
        // Has to come after the last use of the mips and the decoded image. Releasing inside the
        // loop keeps the contents of a whole package from piling up in memory.
        object.ReleaseObject();
        EXPECT_FALSE(object.IsLoaded()) << name;
    }
    std::cout << file.Path << ": " << textures << " textures, " << palettes << " palettes, "
              << withComp << " with compressed mips, " << unread << " bytes unread\n";
    EXPECT_EQ(textures, file.Textures);
    EXPECT_EQ(palettes, file.Palettes);
    EXPECT_EQ(withComp, file.WithCompMips);
    EXPECT_EQ(fires, file.FireTextures);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureRealData,
    testing::Values(RealTextureFile{"utx/Male1Skins.utx", 61, 7, 7, 0, 0},
                    RealTextureFile{"utx/BossSkins.utx", 68, 22, 22, 0, 0},
                    RealTextureFile{"utx/FractalFX_dxt1.utx", 68, 13, 13, 12, 0},
                    RealTextureFile{"utx/AlfaFX.utx", 61, 3, 3, 0, 3},
                    RealTextureFile{"utx/Palettes.utx", 61, 80, 80, 0, 0},
                    RealTextureFile{"playermesh/tcowmeshskins.utx", 69, 10, 9, 0, 0}),
    [](const auto& param) { return test::TestNameOf(param.param.Path); });

} // namespace
} // namespace pellisca
