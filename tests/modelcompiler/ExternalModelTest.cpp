/*
 * Checks the two reading steps for external models, from choosing a format by file extension to a
 * compiled model. ReadExternalModelInformation yields an ExternalModelInfo, which ReadExternalMesh
 * then needs, with a frame or object index, to fill a TObjeto3D. The source files are built in
 * temporary folders by the reader test helpers, and one test carries its mesh on through the
 * materials list and CompileExternalModel to the wire bitmaps. The recording prompt gathers the
 * wait texts of both steps, so checks on their positions need one prompt used for just one model.
 */
#include "modelcompiler/ExternalModel.h"

#include "ReaderTestFiles.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/MaterialsList.h"
#include "modelcompiler/ModelWireBitmaps.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(ExternalModelTest, ChoosesTheReaderByExtensionInAnyCase) {
    struct Case {
        const char* File;
        // Empty when no reader takes the extension. Only the last extension counts, so "a.3ds.bak"
        // has none even though ".3ds" is part of its name.
        std::optional<ModelSourceKind> Kind;
    };
    const Case cases[] = {
        {"a.3ds", ModelSourceKind::ThreeDS},
        {"A.3DS", ModelSourceKind::ThreeDS},
        {"a.Ms3d", ModelSourceKind::MilkShape},
        {"a.P3D", ModelSourceKind::Painter3D},
        {"m_d.3d", ModelSourceKind::Unreal3D},
        {"M_D.3D", ModelSourceKind::Unreal3D},
        {"a.obj", std::nullopt},
        {"a", std::nullopt},
        {"a.3ds.bak", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExternalModelKindOf(c.File), c.Kind) << c.File;
    }
    test::RecordingPrompt prompt;
    try {
        // No such file is created here, yet the expected error is about the format: the extension
        // has to be judged before the file is opened.
        ReadExternalModelInformation("/x/model.obj", prompt);
        ADD_FAILURE() << "no error";
    } catch (const PelliscaError& e) {
        EXPECT_STREQ(e.what(), "Unknown file format.");
    }
}

TEST(ExternalModelTest, Unreal3DFindsItsPartnerInAnyCase) {
    test::TempDir dir;
    std::vector<test::Unreal3DPolygon> polygons(1);
    polygons[0] = {{0, 1, 2}, 0, 2, {}};
    std::vector<std::vector<std::uint32_t>> frames(3, std::vector<std::uint32_t>(3, 0));
    // The one vertex that is not zero. Finding x = 4 at frame 2, vertex 1 below shows that frames
    // and vertices keep their order.
    frames[2][1] = test::PackUnreal3DVertex(4, 0, 0);
    dir.Write("Trooper_D.3D", test::Unreal3DData(polygons, 3));
    // The two names differ in the case of their first letter as well as in their endings, so on a
    // case-sensitive file system the partner cannot be found by putting the name together from the
    // data file's.
    dir.Write("trooper_a.3d", test::Unreal3DAnim(frames, 24));

    test::RecordingPrompt prompt;
    const ExternalModelInfo info = ReadExternalModelInformation(dir / "Trooper_D.3D", prompt);
    EXPECT_EQ(info.Kind, ModelSourceKind::Unreal3D);
    // The path is kept without "_D.3D", which leaves the stem that both files of the pair share.
    EXPECT_EQ(info.SourcePath, dir / "Trooper");
    EXPECT_EQ(info.Information,
              (std::vector<std::string>{"Unreal3D model", "Triangles = 1", "Frames    = 3"}));
    // The highest frame index, not the count: three frames give 2.
    EXPECT_EQ(info.MaxFrame, 2);
    EXPECT_EQ(info.Objects.size(), 3u);
    EXPECT_EQ(ExternalModelBaseName(info), "Trooper");

    TObjeto3D objeto;
    ReadExternalMesh(info, 2, objeto, prompt);
    // Every frame, the chosen one as the default, one sequence over them all.
    ASSERT_EQ(objeto.Frames.size(), 3u);
    EXPECT_FLOAT_EQ(objeto.Frames[2][1].x, 4.0f);
    EXPECT_EQ(objeto.DefaultFrame, 2);
    ASSERT_EQ(objeto.Sequences.size(), 1u);
    EXPECT_EQ(objeto.Sequences[0].Name, "All");
    EXPECT_EQ(objeto.Sequences[0].FrameCount, 3);
    EXPECT_EQ(
        prompt.WaitTexts,
        (std::vector<std::string>{"Loading model information", "Reading Unreal3D model information",
                                  "Reading mesh", "Reading Unreal3D mesh"}));

    // Without its animation file the step fails naming the file it looked for.
    std::filesystem::remove(dir / "trooper_a.3d");
    try {
        ReadExternalModelInformation(dir / "Trooper_D.3D", prompt);
        ADD_FAILURE() << "no error";
    } catch (const PelliscaError& e) {
        // The message carries the name formed from the stem "Trooper", not the spelling
        // "trooper_a.3d" that the removed file had.
        EXPECT_NE(std::string(e.what()).find("Trooper_a.3d"), std::string::npos) << e.what();
    }
}

TEST(ExternalModelTest, InformationAndMeshStepsForEachFormat) {
    test::TempDir dir;
    test::ThreeDSObjectSpec object;
    object.Name = "Hull";
    object.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    object.Faces = {{0, 1, 2}};
    // The same object twice: the names must both be listed, duplicates included, while the mesh
    // step below has to return one triangle, that of the object picked by index 0 and not the two
    // merged.
    const auto threeDS = dir.Write("Ship.3DS", test::ThreeDSFileBytes(3, {object, object}));
    const auto milkShape = dir.Write(
        "jeep.ms3d", test::MilkShapeFileBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                              {{{0, 1, 2}, {0, 1, 0}, {0, 0, 1}}}, {}, {}, 5));
    test::Painter3DMeshSpec mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.TexCoords = {{0.75f, 0.75f}};
    // Pairs of vertex and texture coordinate, counted from 1. All three corners share the single
    // coordinate, so the triangle lies wholly in one quadrant and its material is unambiguous.
    mesh.Triangles = {{{{1, 1}, {2, 1}, {3, 1}}}};
    const auto painter = dir.Write("bot.p3d", test::Painter3DText({mesh}));

    struct Case {
        std::filesystem::path File;
        ModelSourceKind Kind;
        int MaxFrame;
        std::vector<std::string> Objects;
        std::string Base;
        std::string StatusWord;
    };
    const Case cases[] = {
        {threeDS, ModelSourceKind::ThreeDS, 1, {"Hull", "Hull"}, "Ship", "3DStudio"},
        {milkShape, ModelSourceKind::MilkShape, 0, {"Model"}, "jeep", "MilkShape3D"},
        {painter, ModelSourceKind::Painter3D, 0, {"Mesh 0"}, "bot", "Painter3D"},
    };
    for (const Case& c : cases) {
        // A new prompt for each case keeps the positions fixed: texts 0 and 1 come from the
        // information step, 2 and 3 from the mesh step. The at() calls throw if a step reported
        // less than that.
        test::RecordingPrompt prompt;
        const ExternalModelInfo info = ReadExternalModelInformation(c.File, prompt);
        EXPECT_EQ(info.Kind, c.Kind);
        EXPECT_EQ(info.MaxFrame, c.MaxFrame) << c.File;
        EXPECT_EQ(info.Objects, c.Objects) << c.File;
        EXPECT_EQ(ExternalModelBaseName(info), c.Base);
        TObjeto3D objeto;
        ReadExternalMesh(info, 0, objeto, prompt);
        EXPECT_EQ(objeto.Frames.size(), 1u);
        EXPECT_EQ(objeto.Triangles.size(), 1u);
        EXPECT_EQ(prompt.WaitTexts.at(1), "Reading " + c.StatusWord + " model information");
        EXPECT_EQ(prompt.WaitTexts.at(3), "Reading " + c.StatusWord + " mesh");
    }

    // Painter3D gets its quadrant materials in the mesh step.
    test::RecordingPrompt prompt;
    TObjeto3D objeto;
    ReadExternalMesh(ReadExternalModelInformation(painter, prompt), 0, objeto, prompt);
    // This text follows the four common ones, which is why the loop above uses fixed positions and
    // this check takes the last.
    EXPECT_EQ(prompt.WaitTexts.back(), "Recreating materials for Painter3D model");
    ASSERT_EQ(objeto.MaterialNames.size(), 4u);
    EXPECT_EQ(objeto.Triangles[0].Material, 3); // stored as (0.75, 0.25)
}

// Triangle 0 in a group with a material, 1 in a group without, 2 in none.
TEST(ExternalModelTest, MilkShapeTrianglesWithoutMaterialGetASectionAndAWire) {
    test::TempDir dir;
    test::TempDir home;
    const auto file =
        dir.Write("Loose.ms3d",
                  test::MilkShapeFileBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                           {{{0, 1, 2}, {0.1f, 0.9f, 0.1f}, {0.1f, 0.1f, 0.9f}},
                                            {{1, 3, 2}, {0.6f, 0.9f, 0.6f}, {0.6f, 0.6f, 0.9f}},
                                            {{0, 3, 2}, {0.2f, 0.4f, 0.2f}, {0.2f, 0.2f, 0.4f}}},
                                           {{"body", {0}, 0}, {"loose", {1}, -1}}, {"Body"}));
    test::RecordingPrompt prompt;
    const ExternalModelInfo info = ReadExternalModelInformation(file, prompt);
    TObjeto3D objeto;
    ReadExternalMesh(info, 0, objeto, prompt);
    const TMaterialsList list = BuildMaterialsList(objeto);
    // Triangles 1 and 2 share one entry although one has a group and the other has none. That
    // entry comes ahead of the file's own material, so BODY moves to the second place and becomes
    // Section2.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Entries[0].Text, "SKIN0");
    EXPECT_EQ(list.Entries[1].Text, "BODY");

    ModelExtensionInput input;
    input.Source = info.Kind;
    input.BaseName = ExternalModelBaseName(info);
    input.DisplayName = "Loose";
    // Uncompressed output leaves Loose.plke as a plain text file that can be searched below.
    input.UseCompression = false;
    input.Home = home.Path();
    const ModelExtensionResult result = CompileExternalModel(objeto, list, input, prompt);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.Notes.empty()) << result.Notes.front();
    std::string text = test::ReadText(home / "CustomModels/Loose.plke");
    // Dropping the carriage returns lets the patterns below match whichever line ending the file
    // has.
    std::erase(text, '\r');
    EXPECT_NE(text.find("[Section1]\nName=SKIN0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Section2]\nName=BODY\n"), std::string::npos) << text;

    // Section 1's wire holds the two loose triangles, section 2's the grouped one.
    struct Wire {
        int Section;
        int X, Y; // a corner pixel, trunc(256 u), trunc(256 (1 - v))
        bool Drawn;
    };
    // Each pixel is a corner from the file: triangle 1 starts at (0.6, 0.6), and 256 * 0.6 = 153.6
    // gives 153; triangle 2 ends at (0.2, 0.4), giving 51 and 102; triangle 0 starts at (0.1,
    // 0.1), giving 25. The rows with false make sure that a triangle is not drawn into the other
    // section's wire as well.
    const Wire wires[] = {{1, 153, 153, true},
                          {1, 51, 102, true},
                          {1, 25, 25, false},
                          {2, 25, 25, true},
                          {2, 153, 153, false}};
    for (const Wire& w : wires) {
        const auto bmp = home / "CustomModels" / ("LooseWire" + std::to_string(w.Section) + ".bmp");
        ASSERT_TRUE(std::filesystem::exists(bmp)) << bmp;
        const Bitmap image = DecodeBmp(ReadFileBytes(bmp));
        EXPECT_EQ(image.Row(w.Y)[w.X] == WireLine, w.Drawn)
            << "wire " << w.Section << " at " << w.X << "," << w.Y;
    }
}

TEST(ExternalModelTest, AFailedMeshStepLeavesTheModelAsItWas) {
    test::TempDir dir;
    const auto bad = dir.Write("bad.p3d", std::string("Voodoo Ascii File\nTriM\nMshT\n}\n"));
    test::RecordingPrompt prompt;
    // The information step has to accept this file. If it threw, the test would end here without
    // reaching the mesh step.
    const ExternalModelInfo info = ReadExternalModelInformation(bad, prompt);
    TObjeto3D objeto;
    // A marker that a reader would overwrite or clear if it filled the caller's object before
    // knowing that the whole mesh can be read.
    objeto.MaterialNames.push_back({"kept", 1});
    EXPECT_THROW(ReadExternalMesh(info, 0, objeto, prompt), PelliscaError);
    ASSERT_EQ(objeto.MaterialNames.size(), 1u);
    EXPECT_EQ(objeto.MaterialNames[0].Name, "kept");
}

} // namespace
} // namespace pellisca
