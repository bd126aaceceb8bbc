/*
 * Loads the model kept under samples/models through the catalog fixture and pins the values read
 * from it. Both tests write the file's bytes into the fixture's home and then call LoadOne. The
 * first also puts a wire bitmap beside the copy, which is what lets it expect a wire on the first
 * part.
 */
#include "CatalogFixture.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using namespace SectionFlag;

// __FILE__ fixes the path at build time, so the source tree must stay where it was compiled.
std::filesystem::path SampleModelFile() {
    return std::filesystem::path(__FILE__).parent_path() /
           "../../samples/models/PelliscaSample.plke";
}

class SampleModel : public CatalogFixture {};

TEST_F(SampleModel, ReadsAsTheBundledModel) {
    auto bytes = ReadFileBytes(SampleModelFile());
    home.Write("CustomModels/Sample/PelliscaSample.plke", bytes);
    WriteWireBeside(Custom("Sample/PelliscaSample.plke"), 1, 256, 256);
    auto model = LoadOne();
    EXPECT_EQ(model.Prefix, "Sample");
    EXPECT_EQ(model.Name, "Pellisca Sample");
    EXPECT_TRUE(model.GameIsUT);
    EXPECT_FALSE(model.Author.empty());
    // With a start position of 0, rfind can match at index 0 alone, so this is a prefix test.
    EXPECT_EQ(model.URL.rfind("https://", 0), 0u);
    EXPECT_EQ(model.TalkTextureIndex, 3);
    EXPECT_TRUE(model.HasMasked);
    ASSERT_EQ(model.Presets.size(), 3u);
    EXPECT_EQ(model.Presets[1].CameraZ, -2000.0f);
    EXPECT_EQ(model.Presets[2].Name, "Face");
    ASSERT_EQ(model.Parts.size(), 3u);
    EXPECT_EQ(DescribePart(model.Parts[0].Part),
              "Section 1, Textures are 256x256, Needs Default, Allows Teams, Allows Faces, Sets "
              "LODSet to Skin");
    EXPECT_TRUE(model.Parts[0].Part.Wire);
    // Section number and flag are compared as one value, so either being wrong fails; bits outside
    // the mask are ignored.
    EXPECT_EQ(model.Parts[1].Part.Flags & (NumberMask | Masked), 2u | Masked);
    EXPECT_EQ(model.Parts[1].Part.Width, 128);
    EXPECT_EQ(model.Parts[2].Part.Flags & (NumberMask | TalkTexture), 3u | TalkTexture);
    EXPECT_EQ(model.Parts[2].Part.Width, 64);
}

// The mesh the build writes as PelliscaSample.u, stood upright (mesh z up
// to the view's y) and turned to face the camera (mesh x to the view's z).
TEST_F(SampleModel, NamesItsMeshAndPlacesItUpright) {
    auto bytes = ReadFileBytes(SampleModelFile());
    home.Write("CustomModels/Sample/PelliscaSample.plke", bytes);
    auto model = LoadOne();
    EXPECT_EQ(model.Mesh, "PelliscaSample.Sample");
    EXPECT_TRUE(model.File3D.empty());
    EXPECT_EQ(model.ScaleX, 7.0f);
    EXPECT_EQ(model.ScaleY, 7.0f);
    EXPECT_EQ(model.ScaleZ, 7.0f);
    EXPECT_EQ(model.Pitch, -90.0f);
    EXPECT_EQ(model.Roll, 0.0f);
    EXPECT_EQ(model.Turn, -90.0f);
    EXPECT_EQ(model.OffsetX, 0.0f);
    EXPECT_EQ(model.OffsetY, 0.0f);
    EXPECT_EQ(model.OffsetZ, 0.0f);
    EXPECT_FALSE(model.MirrorX);
}

} // namespace
} // namespace pellisca::test
