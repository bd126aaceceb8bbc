/*
 * Exercises a model's part list in memory, then the wire bitmaps its parts pick up. The first
 * tests build models by hand and check defaults, copying, lookup by section and the text made from
 * a part's flags. The AddPartWire tests first put a model file and its wires in the fixture's
 * folder, then set Location, and only then call AddPart, because the wire is looked up during that
 * call.
 */
#include "models/TModelo.h"

#include "CatalogFixture.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using namespace SectionFlag;

TEST(TModelo, FreshModelHasTheDefaults) {
    TModelo model;
    EXPECT_EQ(model.ScaleX, 1.0f);
    EXPECT_EQ(model.ScaleY, 1.0f);
    EXPECT_EQ(model.ScaleZ, 1.0f);
    EXPECT_EQ(model.OffsetX + model.OffsetY + model.OffsetZ, 0.0f);
    EXPECT_EQ(model.Pitch + model.Roll + model.Turn, 0.0f);
    EXPECT_TRUE(model.Presets.empty());
    EXPECT_EQ(model.TalkTextureIndex, 5);
    EXPECT_TRUE(model.Parts.empty());
    EXPECT_EQ(model.Source, nullptr);
}

TEST(TModelo, AssignReplacesPartsSharesWiresAndCopiesPresets) {
    TModelo source;
    source.Prefix = "Foo";
    source.Presets.push_back({"Front", 0, 0, 2000, 0, 0, 0});
    // No Location is set, so AddPart finds no wire here; each part is given its own bitmap by hand
    // so that sharing can be checked later.
    for (int n = 1; n <= 3; ++n) {
        source.AddPart("P" + std::to_string(n), static_cast<std::uint32_t>(n), 256, 256, "a", "b",
                       "c", "d");
        source.Parts.back().Part.Wire = std::make_shared<const Bitmap>(8, 8, 24);
    }
    TModelo working;
    // Five old parts against three new ones: a copy that only overwrote or appended would leave a
    // size of 5 or 8 instead of 3.
    for (int n = 1; n <= 5; ++n) {
        working.AddPart("Old", static_cast<std::uint32_t>(n), 1, 1, "", "", "", "");
    }

    working.Assign(source);

    // Source holds the address of the model copied from, so it is only usable while that model
    // lives.
    EXPECT_EQ(working.Source, &source);
    EXPECT_EQ(working.Prefix, "Foo");
    ASSERT_EQ(working.Parts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(working.Parts[i].Name, source.Parts[i].Name);
        // Comparing the raw pointers proves that both parts hold the same bitmap, not an equal
        // copy.
        EXPECT_EQ(working.Parts[i].Part.Wire.get(), source.Parts[i].Part.Wire.get());
    }
    // Presets are edited per model: setting the working copy to -5 must leave the source at the
    // 2000 given above.
    working.Presets[0].CameraZ = -5;
    EXPECT_EQ(source.Presets[0].CameraZ, 2000.0f);
}

TEST(TModelo, LookupsReportTheFirstMatchOrMinusOne) {
    TModelo model;
    model.AddPart("Body", 2, 0, 0, "", "", "", "");
    model.AddPart("Head", 2, 0, 0, "", "", "", "");
    model.AddPart("Legs", 3, 0, 0, "", "", "", "");
    // Body and Head both use section 2; the lower index, 0, wins.
    EXPECT_EQ(model.IndexOfSection(2), 0);
    EXPECT_EQ(model.IndexOfSection(3), 2);
    EXPECT_EQ(model.IndexOfSection(1), -1);
}

TEST(TModelo, GameNames) {
    EXPECT_TRUE(GameFromString(""));
    // GameToString writes the name in mixed case, yet the upper-case form is accepted, so reading
    // ignores case.
    EXPECT_TRUE(GameFromString("UNREALTOURNAMENT"));
    EXPECT_FALSE(GameFromString("DeusEx"));
    EXPECT_EQ(GameToString(true), "UnrealTournament");
    EXPECT_EQ(GameToString(false), "");
}

// One row of part settings and the exact sentence they must give. Flags carries the section number
// in its low bits, with the SectionFlag bits or-ed on top.
struct DescribeCase {
    std::uint32_t Flags;
    int Width, Height;
    const char* Expected;
};

TEST(TModelo, DescribePart) {
    // A need replaces the matching permission: Team alone gives "Allows Teams", Team with TeamNeed
    // gives "Needs Teams". The second row has width 0, so its texture size is left out although
    // the height is 128. The first row lacks LODSetWorld and therefore ends with "Sets LODSet to
    // Skin"; the others set it and say nothing of the LODSet.
    const DescribeCase cases[] = {
        {1 | Team | Face | DefaultNeed, 256, 256,
         "Section 1, Textures are 256x256, Needs Default, Allows Teams, Allows Faces, Sets LODSet "
         "to Skin"},
        {2 | Team | Face | TeamNeed | FaceNeed | TeamFaceNeed | LODSetWorld, 0, 128,
         "Section 2, Needs Teams, Needs Faces, Needs Team Faces"},
        // TeamFace need without Face says nothing of team faces.
        {3 | Team | TeamFaceNeed | LODSetWorld, 64, 64,
         "Section 3, Textures are 64x64, Allows Teams"},
        {4 | OneMipMap | Masked | Translucent | CannotResample | TalkTexture | LODSetWorld, 64, 64,
         "Section 4, Textures are 64x64, Creates One MipMap, Textures are masked, Textures are "
         "translucent, Textures cannot be resampled, Talk Texture"},
    };
    for (const auto& c : cases) {
        TModeloPart part;
        part.Flags = c.Flags;
        part.Width = c.Width;
        part.Height = c.Height;
        EXPECT_EQ(DescribePart(part), c.Expected);
    }
}

// Wire bitmaps loaded by AddPart, beside a plain file or from a packed one.
class AddPartWire : public CatalogFixture {};

TEST_F(AddPartWire, PlainFileLoadsTheWireBesideItAs24Bits) {
    auto file = ModelFileBuilder::SecondLayout("Foo", "Foo").WritePlain(Custom("Foo.plke"));
    // The wire is for section 2, 32x16 at 8 bits per pixel, so the 24 bits expected below can only
    // come from a conversion on loading.
    WriteWireBeside(file, 2, 32, 16, 8);
    TModelo model;
    model.Location = "CustomModels/Foo.plke|Model";
    model.AddPart("Body", 2, 256, 256, "", "", "", "");
    model.AddPart("Head", 3, 256, 256, "", "", "", "");
    // Section 2 again, whose wire file does exist, so the missing wire is due to the TalkTexture
    // flag and not to a missing file.
    model.AddPart("Talk", 2 | TalkTexture, 64, 64, "", "", "", "");
    ASSERT_TRUE(model.Parts[0].Part.Wire);
    EXPECT_EQ(model.Parts[0].Part.Wire->BitsPerPixel(), 24);
    EXPECT_EQ(model.Parts[0].Part.Wire->Width(), 32);
    EXPECT_FALSE(model.Parts[1].Part.Wire) << "no file, no wire";
    EXPECT_FALSE(model.Parts[2].Part.Wire) << "a talk texture never has a wire";
}

TEST_F(AddPartWire, PlainWireThatIsNotABitmapGivesNoWire) {
    auto file = ModelFileBuilder::SecondLayout("Foo", "Foo").WritePlain(Custom("Foo.plke"));
    // Beside a plain file, a wire that cannot be decoded counts as no wire and the part is still
    // added. A packed entry is treated more strictly, see PackedEntryThatIsNotABitmapThrows.
    home.Write("CustomModels/FooWire1.bmp", std::string("BM not really a bitmap"));
    TModelo model;
    model.Location = "CustomModels\\Foo.plke|Model";
    model.AddPart("Body", 1, 256, 256, "", "", "", "");
    EXPECT_FALSE(model.Parts[0].Part.Wire);
}

TEST_F(AddPartWire, PackedFileReadsTheEntryMissingEntryGivesNoWire) {
    ModelFileBuilder::SecondLayout("Foo", "Foo")
        .WritePacked(Custom("Foo.plkez"), {{WireEntryName("Foo", 1), WireBmpBytes(16, 8)}});
    TModelo model;
    model.Location = "CustomModels/Foo.plkez|Model";
    model.AddPart("Body", 1, 256, 256, "", "", "", "");
    model.AddPart("Head", 2, 256, 256, "", "", "", "");
    ASSERT_TRUE(model.Parts[0].Part.Wire);
    EXPECT_EQ(model.Parts[0].Part.Wire->Height(), 8);
    EXPECT_FALSE(model.Parts[1].Part.Wire);
}

TEST_F(AddPartWire, PackedEntryThatIsNotABitmapThrows) {
    std::string junk = "definitely not a bitmap";
    ModelFileBuilder::SecondLayout("Foo", "Foo")
        .WritePacked(Custom("Foo.plkez"), {{WireEntryName("Foo", 1),
                                            std::vector<std::uint8_t>(junk.begin(), junk.end())}});
    TModelo model;
    model.Location = "CustomModels/Foo.plkez|Model";
    try {
        model.AddPart("Body", 1, 256, 256, "", "", "", "");
        FAIL() << "expected an error";
    } catch (const PelliscaError& e) {
        // The message has to name the bad entry, so that a user can tell which wire of the package
        // failed.
        EXPECT_NE(std::string(e.what()).find("FooWire1.bmp"), std::string::npos) << e.what();
    }
    // A failed AddPart leaves the list as it was, with no half-built part at its end.
    EXPECT_TRUE(model.Parts.empty());
}

TEST_F(AddPartWire, ModelWithoutFileHasNoWire) {
    TModelo model;
    // With no Location there is nowhere to look for a wire, and the part is added without one.
    model.AddPart("Body", 1, 256, 256, "", "", "", "");
    EXPECT_FALSE(model.Parts[0].Part.Wire);
}

} // namespace
} // namespace pellisca::test
