/*
 * Checks the text lines that describe a model to the game viewer: a [Model] block, the placement,
 * and one [Section] block per material that qualifies. The tests build a small model with
 * ModelWithMaterials, describe its origin in a ModelExtensionInput and compare what
 * ModelExtensionLines returns. Section numbers are one above texture slots, so slot 0 is
 * [Section1]. PlanSections is also called directly, for the notes on materials and triangles that
 * get no section.
 */
#include "ModelExtensionTestModels.h"
#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "modelcompiler/ModelPlacement.h"
#include "modelcompiler/ModelSections.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using Lines = std::vector<std::string>;

// The lines of the section "[Section<n>]" up to the next blank line.
Lines SectionLines(const Lines& lines, int n) {
    // The header itself is left out. The last section needs no closing blank line, because the
    // search then stops at the end of the list.
    auto start = std::find(lines.begin(), lines.end(), "[Section" + std::to_string(n) + "]");
    if (start == lines.end()) {
        // An absent section gives an empty result, which lets a test assert that a material got
        // none.
        return {};
    }
    auto end = std::find(start, lines.end(), "");
    return Lines(start + 1, end);
}

// A mesh from a package with face slot 3 and team slots 1 and 2, which are sections 4, 2 and 3.
// Tests change single fields of their own copy.
ModelExtensionInput PackageInput() {
    ModelExtensionInput input;
    input.DisplayName = "Male Commando";
    input.Source = ModelSourceKind::PackageMesh;
    input.BaseName = "Commando";
    input.PackageName = "SoldierSkins";
    input.MeshName = "Commando";
    input.FaceSlot = 3;
    input.TeamSlot1 = 1;
    input.TeamSlot2 = 2;
    return input;
}

TEST(ModelExtensionLines, ExternalModelOfThePartsTableInFull) {
    auto objeto =
        ModelWithMaterials({{"SKIN1", 0}, {"SKIN1.TWOS", 0}, {"SKIN2.WEAP", 0}}, {0, 1, 2});
    // Adjusting leaves slot 0 unused, SKIN1 with its two-sided flag in slot 1 and the weapon in
    // slot 2. That is why Section2 is the only material section expected below.
    AdjustMaterials(objeto, BuildMaterialsList(objeto));
    ModelExtensionInput input;
    input.DisplayName = "Box";
    input.Source = ModelSourceKind::ThreeDS;
    input.BaseName = "box";
    Lines expected = {"[Model]", "FormatVersion=2", "Name=Box",   "URL=",
                      "SDK=",    "Author=",         "Prefix=box", "3DFile=box.plkm"};
    // The placement's own lines (its values: ModelPlacementTest).
    const Lines placement = PlacementLines(PlacementForModel(objeto, input));
    // Three scales, three offsets, three angles, GameHanded and three presets make 13 lines, which
    // puts GameHanded at index 9.
    ASSERT_EQ(placement.size(), 13u);
    EXPECT_EQ(placement[0].substr(0, 7), "ScaleX=");
    EXPECT_EQ(placement[9], "GameHanded=Yes");
    EXPECT_EQ(placement[12].substr(0, 13), "Preset3=Face;");
    expected.insert(expected.end(), placement.begin(), placement.end());
    expected.insert(expected.end(),
                    {"", "[Section2]", "Name=SKIN1", "Face=Yes", "Team=Yes", "TwoSided=Yes", "",
                     "[Section5]", "Name=Talk Texture", "Face=Yes", "OneMipMap=Yes",
                     "LODSetWorld=Yes", "TextureSize=64x64", "TalkTexture=Yes"});
    EXPECT_EQ(ModelExtensionLines(objeto, input), expected);
}

TEST(ModelExtensionLines, PackageMeshHeadAndPitchBySource) {
    auto objeto = ModelWithMaterials({{"SKIN0", 0}}, {0});
    auto input = PackageInput();
    input.MirrorX = true;
    input.Ams.On = true;
    auto lines = ModelExtensionLines(objeto, input);
    // Seven lines come before these, from [Model] to Prefix. The scale follows from the model's y
    // range, -40 to 20: a 4:3 view 1600 high is 2133.3 wide, 80 % of that is 1706.7, and divided
    // by 60 this gives 28.444. The height of 8 alone would allow 160.
    EXPECT_EQ(Lines(lines.begin() + 7, lines.begin() + 11),
              (Lines{"Game=UnrealTournament", "Mesh=SoldierSkins.Commando", "MirrorX=Yes",
                     "ScaleX=28.44445"}))
        << "60 units wide: the width of a 4:3 view limits the scale";
    EXPECT_EQ(lines[16], "Pitch=-90");
    EXPECT_EQ(lines[18], "Turn=-90");
    EXPECT_EQ(lines[23], "AMS=Yes");

    // MirrorX and Ams.On stay set in the input while the source changes, so the loop also shows
    // that model files ignore both.
    const std::pair<ModelSourceKind, const char*> rolls[] = {
        {ModelSourceKind::Unreal3D, "Roll=-90"},
        {ModelSourceKind::ThreeDS, "Roll=0"},
        {ModelSourceKind::MilkShape, "Roll=180"},
        {ModelSourceKind::Painter3D, "Roll=180"}};
    for (const auto& [source, roll] : rolls) {
        input.Source = source;
        lines = ModelExtensionLines(objeto, input);
        EXPECT_NE(std::find(lines.begin(), lines.end(), roll), lines.end()) << roll;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "AMS=Yes"), lines.end())
            << "advanced model support is a package's";
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "MirrorX=Yes"), lines.end());
    }
}

TEST(ModelExtensionLines, FaceAndTeamBySlotsWithoutAdvancedSupport) {
    // The second value of a material is its kind, which gives the last line of its section: 2
    // Masked, 3 Translucent, 4 Modulated. The lower-case skin1 comes out in capitals.
    auto objeto = ModelWithMaterials(
        {{"SKIN0", 0}, {"skin1", 0}, {"SKIN2", 2}, {"SKIN3", 3}, {"SKIN4", 4}}, {0});
    auto input = PackageInput();
    input.TeamFormat = "CommandoSkins.cmdo";
    auto lines = ModelExtensionLines(objeto, input);
    EXPECT_EQ(SectionLines(lines, 1), (Lines{"Name=SKIN0"}));
    EXPECT_EQ(SectionLines(lines, 2),
              (Lines{"Name=SKIN1", "Team=Yes", "FormatTeamNoFace=CommandoSkins.cmdo%TEAM%"}));
    EXPECT_EQ(SectionLines(lines, 3),
              (Lines{"Name=SKIN2", "Team=Yes", "FormatTeamNoFace=CommandoSkins.cmdo%TEAM%",
                     "Masked=Yes"}));
    EXPECT_EQ(SectionLines(lines, 4), (Lines{"Name=SKIN3", "Face=Yes", "Translucent=Yes"}));
    EXPECT_EQ(SectionLines(lines, 5), (Lines{"Name=SKIN4", "Modulated=Yes"}))
        << "five materials: no talk texture section";

    // Without a face slot the team slots 1 and 2 no longer count either, and the sections all get
    // both lines.
    input.FaceSlot = -1;
    input.TeamFormat.clear();
    lines = ModelExtensionLines(objeto, input);
    for (int n = 1; n <= 5; ++n) {
        auto section = SectionLines(lines, n);
        EXPECT_EQ(Lines(section.begin() + 1, section.begin() + 3), (Lines{"Face=Yes", "Team=Yes"}))
            << "no slots from the class: every section " << n;
    }
}

TEST(ModelExtensionLines, AdvancedSupportBySlotWithItsFormatsAndTalkTexture) {
    auto objeto =
        ModelWithMaterials({{"", 0}, {"SKIN1", 0}, {"SKIN2", 1}, {"SKIN3", 0}}, {1, 2, 3});
    auto input = PackageInput();
    // With advanced support on, the two arrays decide by slot and the class's face and team slots
    // are not consulted: slot 2 has both flags, slot 3 only the face. Slot 0 is flagged for the
    // team but has no name, so it gets no section.
    input.Ams.On = true;
    input.Ams.ChangesWithFace = {false, false, true, true};
    input.Ams.ChangesWithTeam = {true, false, true, false};
    input.Ams.TalkTextureID = "Z";
    // The percent words are written out literally as placeholders. In the talk texture's formats
    // the ID Z stands in place of %SECTION0%.
    const Lines formats = {"FormatNoTeamNoFace=%SKIN%%SECTION0%",
                           "FormatNoTeamFace=%SKIN%%SECTION0%%FACE%",
                           "FormatTeamNoFace=%SKIN%%SECTION0%T_%TEAM%",
                           "FormatTeamFace=%SKIN%%SECTION0%T_%TEAM%%FACE%"};
    auto lines = ModelExtensionLines(objeto, input);
    EXPECT_TRUE(SectionLines(lines, 1).empty()) << "an unnamed material gets no section";
    Lines two = {"Name=SKIN1"};
    two.insert(two.end(), formats.begin(), formats.end());
    EXPECT_EQ(SectionLines(lines, 2), two);
    Lines three = {"Name=SKIN2", "Face=Yes", "Team=Yes"};
    three.insert(three.end(), formats.begin(), formats.end());
    three.push_back("TwoSided=Yes");
    EXPECT_EQ(SectionLines(lines, 3), three);
    EXPECT_EQ(SectionLines(lines, 4)[1], "Face=Yes");
    EXPECT_EQ(SectionLines(lines, 5),
              (Lines{"Name=Talk Texture", "Face=Yes", "Team=Yes", "OneMipMap=Yes",
                     "LODSetWorld=Yes", "TextureSize=64x64", "TalkTexture=Yes",
                     "FormatNoTeamNoFace=%SKIN%Z", "FormatNoTeamFace=%SKIN%Z%FACE%",
                     "FormatTeamNoFace=%SKIN%ZT_%TEAM%", "FormatTeamFace=%SKIN%ZT_%TEAM%%FACE%"}));

    // Old texture names drop the four format lines but keep the face, team and two-sided lines.
    input.Ams.OldTextureNames = 1;
    lines = ModelExtensionLines(objeto, input);
    EXPECT_EQ(SectionLines(lines, 3),
              (Lines{"Name=SKIN2", "Face=Yes", "Team=Yes", "TwoSided=Yes"}));
}

TEST(ModelExtensionLines, SlotsAboveTheSupportsFourGetNeitherFaceNorTeam) {
    std::vector<TObjeto3DMaterialName> materials;
    // Seven names fill slots 0 to 6, while the flag arrays hold four. Slot 3 is the last one with
    // flags, so SKIN4 in section 5 must get its name alone.
    for (int i = 0; i < 7; ++i) {
        materials.push_back({"SKIN" + std::to_string(i), 0});
    }
    auto objeto = ModelWithMaterials(materials, {});
    auto input = PackageInput();
    input.Ams.On = true;
    input.Ams.OldTextureNames = 1;
    input.Ams.ChangesWithFace = {true, true, true, true};
    auto lines = ModelExtensionLines(objeto, input);
    EXPECT_EQ(SectionLines(lines, 4), (Lines{"Name=SKIN3", "Face=Yes", "Team=Yes"}));
    EXPECT_EQ(SectionLines(lines, 5), (Lines{"Name=SKIN4"}));
    EXPECT_EQ(SectionLines(lines, 7), (Lines{"Name=SKIN6"}));
}

TEST(ModelExtensionLines, ValuesStayOnOneLineAndNoNegativeZero) {
    // A line break kept in this name would add a Team=Yes line of its own to the section, so
    // breaks must not survive in any value.
    auto objeto = ModelWithMaterials({{"SKIN1\r\nTeam=Yes", 0}}, {0});
    // The second frame is one far point at 1000. The zero offset expected below therefore also
    // shows that the first frame alone is measured.
    objeto.Frames = {{{1.5f, -3, 100}, {2.5f, 3, 200}}, {{1000, 1000, 1000}}};
    auto input = PackageInput();
    input.DisplayName = "Two\nLines";
    input.TeamFormat = "a\rb";
    auto lines = ModelExtensionLines(objeto, input);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(lines[2], "Name=Two Lines");
    // Centred on y (-3 to 3): the offset that would be -0 is 0.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OffsetX=0.000"), lines.end());

    // Without a frame there is nothing to measure, and the placement falls back to scale 1 and
    // offset 0.
    objeto.Frames.clear();
    lines = ModelExtensionLines(objeto, input);
    for (const char* line : {"ScaleX=1.00000", "OffsetX=0.000", "OffsetY=0.000", "OffsetZ=0.000"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST(ModelExtensionLines, NotesNameWhatGetsNoSection) {
    std::vector<TObjeto3DMaterialName> materials = {
        {"SKIN0", 0}, {"GUN", MaterialKind::Weapon}, {"", 0}};
    // This makes 17 materials, slots 0 to 16. Section 15 is the last, so slot 14 is the highest
    // that can be kept, and SKIN3 to SKIN14 with SKIN0 give 13.
    for (int i = 3; i < 17; ++i) {
        materials.push_back({"SKIN" + std::to_string(i), 0});
    }
    // Slots 17 and 40 lie above the highest material and -1 means no material. Triangles are
    // counted per slot, so the two of slot 17 share one note.
    auto objeto = ModelWithMaterials(materials, {0, 2, 2, 17, 17, 40, -1});
    auto plan = PlanSections(objeto);
    EXPECT_EQ(plan.Materials.size(), 13u) << "SKIN0 and SKIN3 to SKIN14";
    EXPECT_EQ(plan.Materials.back(), 14);
    EXPECT_EQ(plan.Notes,
              (Lines{"Material 1 (GUN) is a weapon: no section.",
                     "2 triangles of texture slot 2, whose material has no name: no section.",
                     "Material 15 (SKIN15) would be section 16, beyond the last section a model "
                     "holds (15): no section.",
                     "Material 16 (SKIN16) would be section 17, beyond the last section a model "
                     "holds (15): no section.",
                     "1 triangle without a material: no section.",
                     "2 triangles of texture slot 17, above the highest slot of the materials "
                     "(16): no section.",
                     "1 triangle of texture slot 40, above the highest slot of the materials "
                     "(16): no section."}));
}

} // namespace
} // namespace pellisca::test
