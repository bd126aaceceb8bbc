/*
 * Builds small Unreal packages in code, writes them to a temporary folder, loads a mesh from them
 * with LoadPackageModel and checks the loaded model and what is compiled from it. The fixture's
 * Write makes Pkg.u and notes the reference of its meshes; Entry wraps such a reference as a list
 * entry, so Write has to run first. The loaded model then goes to PackageCompileObjeto,
 * PackageCompileInput or CompilePackageModel. Expected values follow from the small meshes of the
 * shared package fixture, so a change there shows up here as well.
 */
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::MeshContent;
using test::MeshPackageBuilder;
using test::PackageBuilder;
using test::PropertyBodyBuilder;
using Lines = std::vector<std::string>;

// Joins name and tag so that a whole material list compares in one expectation. A slot without a
// material comes out as ":0", which keeps the position of the later slots visible.
std::vector<std::string> Names(const TObjeto3D& objeto) {
    std::vector<std::string> names;
    for (const auto& material : objeto.MaterialNames) {
        names.push_back(material.Name + ":" + std::to_string(material.Tag));
    }
    return names;
}

// Matches whole lines: the line ends put around both strings let the first and last line match
// too, while "Name=SKIN1" is not found inside "Name=SKIN10". Both CRLF and bare LF text are
// accepted.
bool HasLine(const std::string& text, const std::string& line) {
    return ("\r\n" + text + "\r\n").find("\r\n" + line + "\r\n") != std::string::npos ||
           ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// Triangles over slots 0 (masked), 1 (modulated), 3 (plain), 2 (its
// texture is an import: names no entry), 5 (an import above the highest
// counted slot) and -1.
MeshContent PlainMesh(PackageBuilder& p) {
    MeshContent mesh = test::TwoFrameMesh();
    // One triangle per slot, so that a material's tag can come from one flag value: 0x2 on slot 0
    // is expected as tag 2, 0x40 on slot 1 as tag 4, and 0 on slot 3 as tag 0.
    mesh.Tris = {{{0, 1, 2}, {0, 0, 255, 0, 0, 255}, 0x2, 0},
                 {{1, 3, 2}, {255, 0, 255, 255, 0, 255}, 0x40, 1},
                 {{0, 1, 3}, {0, 0, 9, 9, 90, 90}, 0, 3},
                 {{0, 2, 3}, {0, 0, 0, 255, 255, 255}, 0x100, 2},
                 {{0, 2, 3}, {0, 0, 0, 255, 255, 255}, 0, 5},
                 {{0, 2, 3}, {0, 0, 0, 255, 255, 255}, 0, -1}};
    const std::int32_t skin = test::ImportFrom(p, "Skins", "Engine", "Texture", "Face");
    mesh.Textures = {0, 0, skin, 0, 0, skin};
    return mesh;
}

// Pkg.u holds the three kinds of mesh and a class for each; with ams the
// package has advanced model support (values given by the SkinInfo class).
class PackageCompile : public ::testing::Test {
protected:
    // Compiled models are written below the home folder; pointing it at a temporary one keeps the
    // user's own CustomModels out of the tests.
    void SetUp() override { HomeFolder::Set(home.Path()); }

    // Replaces Pkg.u and refreshes the stored references, so a test may call it repeatedly.
    // skinInfo has an effect only together with ams.
    std::filesystem::path Write(bool ams, bool skinInfo = true) {
        MeshPackageBuilder b;
        PackageBuilder& p = b.Package();
        lod = b.AddLodMesh("AlphaMesh", test::TwoFrameMesh(), test::ThreeFaceLod());
        plain = b.AddMesh("PlainMesh", PlainMesh(p));
        test::SkeletalContent skeletal;
        skeletal.Points = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
        // Four vertices make a frame, so cutting the eight packed ones to four leaves frame 0
        // alone. The sequences go too, since they refer to the second frame.
        MeshContent one = test::TwoFrameMesh();
        one.AnimFrames = 1;
        one.PackedVerts.resize(4);
        one.Seqs.clear();
        skel = b.AddSkeletalMesh("SkelMesh", one, test::ThreeFaceLod(), skeletal);
        // A real export that is no mesh: the bad-reference test imports "Skin" and expects it to
        // be found and then refused for its class.
        texture = b.AddRaw("Texture", "Skin", PropertyBodyBuilder(p).Finish());
        if (ams) {
            // This import without a SkinInfo class gives the status Unsupported; the class added
            // below turns it into Yes.
            test::ImportFrom(p, "AdvancedModelSupport", "Core", "Class", "AdvancedModelSupport");
            if (skinInfo) {
                // Stores one element of each array, so the test can tell stored values from
                // defaults: team element 0 becomes false while 1 to 3 stay true, and face element
                // 1 becomes true while the others stay false.
                test::AddPlayerClass(p, "PkgSkinInfo",
                                     PropertyBodyBuilder(p)
                                         .Str("TalkTextureID", "X")
                                         .Int("OldTextureNames", 1)
                                         .Byte("ChangesWithTeam", 0, 0)
                                         .Byte("ChangesWithFace", 1, 1)
                                         .Finish());
            }
        }
        return dir.Write("Pkg.u", b.Build());
    }

    TMeshItem Entry(std::int32_t ref, int faceSlot = 0) const {
        TMeshItem item;
        item.Caption = "The Model";
        item.MeshReference = ref;
        item.ReferencePackage = dir / "Pkg.u";
        item.FaceSlot = faceSlot;
        return item;
    }

    test::TempDir dir;
    test::TempDir home;
    test::RecordingPrompt prompt;
    // Set by Write. While they are 0 they name no object, and the loader refuses such a reference.
    std::int32_t lod = 0, plain = 0, skel = 0, texture = 0;
};

TEST_F(PackageCompile, LodMeshInformationMaterialKindsAndSequences) {
    const auto file = Write(false);
    const TPackageModel model = LoadPackageModel(file, Entry(lod), prompt);
    EXPECT_EQ(model.Kind, PackageMeshKind::LodMesh);
    EXPECT_EQ(model.PackageName, "Pkg");
    EXPECT_EQ(model.MeshName, "AlphaMesh");
    EXPECT_EQ(model.Information, (Lines{"Unreal LodMesh model", "Faces = 3", "Frames    = 2",
                                        "Advanced Model Support: No"}));
    // Slot 2 is used by no material: an empty entry, no section.
    EXPECT_EQ(Names(model.Objeto), (Lines{"SKIN0:0", "SKIN1:2", ":0", "SKIN3:4"}));
    ASSERT_EQ(model.Sequences.size(), 2u);
    EXPECT_EQ(model.Sequences[1].Name, "Breath1");
    // Index 1 is Breath1, so the preselected sequence is not simply the first one stored, which is
    // Run.
    EXPECT_EQ(model.SelectedSequence, 1);
    EXPECT_EQ(model.Ams.Status, AdvancedModelStatus::No);
}

TEST_F(PackageCompile, PlainMeshKindsAndSlotsAboveTheCountedOnes) {
    const auto file = Write(false);
    const TPackageModel model = LoadPackageModel(file, Entry(plain), prompt);
    EXPECT_EQ(model.Kind, PackageMeshKind::Mesh);
    // Four ordinary lines are followed by one note per slot without a section, the lower slot
    // first. The assertion protects the fixed indices below.
    ASSERT_EQ(model.Information.size(), 6u);
    EXPECT_EQ(model.Information[0], "Unreal Mesh model");
    EXPECT_EQ(model.Information[1], "Triangles = 6");
    EXPECT_EQ(model.Information[4],
              "Texture slot -1 (1 use) gets no section: it is no texture slot");
    EXPECT_EQ(model.Information[5],
              "Texture slot 5 (1 use) gets no section: it lies above the highest slot counted (3)");
    EXPECT_EQ(Names(model.Objeto), (Lines{"SKIN0:2", "SKIN1:4", ":0", "SKIN3:0"}));
}

// The model's frames are the game's view; Mirror X gives its mirror image,
// the mesh as stored (this one's left-right axis is y).
TEST_F(PackageCompile, MirrorXMirrorsTheGamesViewAndTheFileSaysSo) {
    const auto file = Write(false);
    const TPackageModel model = LoadPackageModel(file, Entry(lod, 1), prompt);
    PackageCompileOptions options;
    options.MirrorX = true;
    // Without compression the model file is plain text, which the line checks further down depend
    // on.
    options.UseCompression = false;
    const TObjeto3D mirrored = PackageCompileObjeto(model, options);
    ASSERT_EQ(mirrored.Frames.size(), 2u);
    EXPECT_EQ(mirrored.Sequences.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t v = 0; v < mirrored.Frames[f].size(); ++v) {
            EXPECT_EQ(mirrored.Frames[f][v].x, model.Objeto.Frames[f][v].x);
            EXPECT_EQ(mirrored.Frames[f][v].y, -model.Objeto.Frames[f][v].y);
        }
    }
    // Negating one axis alone would turn the faces inside out, so the corner order is reversed as
    // well: corners 0, 1, 2 take the old 2, 1, 0. Texture coordinates have to move with their
    // corners.
    for (std::size_t t = 0; t < mirrored.Triangles.size(); ++t) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(mirrored.Triangles[t].Vertex[c], model.Objeto.Triangles[t].Vertex[2 - c]);
            EXPECT_EQ(mirrored.Triangles[t].TexCoord[c], model.Objeto.Triangles[t].TexCoord[2 - c]);
        }
    }

    const ModelExtensionResult result = CompilePackageModel(model, options, prompt);
    ASSERT_TRUE(result.ModelFileWritten);
    EXPECT_EQ(result.ModelFile, home / "CustomModels/AlphaMesh.plke");
    const std::string text = test::ReadText(result.ModelFile);
    for (const char* line :
         {"Name=The Model", "Prefix=AlphaMesh", "Game=UnrealTournament", "Mesh=Pkg.AlphaMesh",
          "MirrorX=Yes", "GameHanded=Yes", "[Section2]", "Name=SKIN1", "Face=Yes", "Masked=Yes",
          "[Section4]", "Modulated=Yes", "[Section5]"}) {
        EXPECT_TRUE(HasLine(text, line)) << line << "\n" << text;
    }
    // Section numbers are the slot plus one: slot 1 is Section2 and slot 3 is Section4. The unused
    // slot 2 leaves a gap instead of moving the later sections up.
    EXPECT_FALSE(HasLine(text, "[Section3]")) << text;
    EXPECT_FALSE(HasLine(text, "AMS=Yes"));
}

TEST_F(PackageCompile, SkeletalMeshCompilesOneFrameWithoutSequences) {
    const auto file = Write(false);
    const TPackageModel model = LoadPackageModel(file, Entry(skel), prompt);
    EXPECT_EQ(model.Kind, PackageMeshKind::SkeletalMesh);
    EXPECT_EQ(model.Information[0], "Unreal SkeletalMesh model");
    // The mesh stores no sequences, so the loader supplies a single entry covering all frames,
    // with a rate of 20.
    ASSERT_EQ(model.Sequences.size(), 1u);
    EXPECT_EQ(model.Sequences[0].Name, "<All Frames>");
    EXPECT_EQ(model.Sequences[0].Rate, 20);
    PackageCompileOptions options;
    options.Frame = 5; // past the last frame: the last one
    const TObjeto3D objeto = PackageCompileObjeto(model, options);
    EXPECT_EQ(objeto.Frames.size(), 1u);
    EXPECT_TRUE(objeto.Sequences.empty());
    EXPECT_EQ(objeto.Frames[0].size(), 4u);
    EXPECT_EQ(objeto.Frames[0][0].x, 1.0f);
}

TEST_F(PackageCompile, AdvancedModelSupportLookupAndValues) {
    struct Case {
        bool Ams;
        bool SkinInfo;
        AdvancedModelStatus Status;
        const char* Line;
    };
    // Each round writes Pkg.u anew, so the three states are checked on the same mesh under the
    // same file name.
    for (const Case& c :
         {Case{false, false, AdvancedModelStatus::No, "Advanced Model Support: No"},
          Case{true, false, AdvancedModelStatus::Unsupported,
               "Advanced Model Support: unsupported format!"},
          Case{true, true, AdvancedModelStatus::Yes, "Advanced Model Support: Yes"}}) {
        const auto file = Write(c.Ams, c.SkinInfo);
        const TPackageModel model = LoadPackageModel(file, Entry(lod), prompt);
        EXPECT_EQ(model.Ams.Status, c.Status) << c.Line;
        EXPECT_EQ(model.Information[3], c.Line);
        // An unsupported format compiles like a package without the support: the switch is on for
        // Yes alone.
        EXPECT_EQ(PackageCompileInput(model, {}).Ams.On, c.Status == AdvancedModelStatus::Yes);
        if (c.Status == AdvancedModelStatus::Yes) {
            const AdvancedModelValues& v = model.Ams.Values;
            EXPECT_EQ(v.TalkTextureID, "X");
            EXPECT_EQ(v.OldTextureNames, 1);
            EXPECT_EQ(v.ChangesWithTeam, (std::array<bool, 4>{false, true, true, true}));
            EXPECT_EQ(v.ChangesWithFace, (std::array<bool, 4>{false, true, false, false}));
        } else {
            // Without readable values the default "C" stays in place.
            EXPECT_EQ(model.Ams.Values.TalkTextureID, "C");
        }
    }
}

TEST_F(PackageCompile, MeshInAnotherPackageAndBadReferences) {
    Write(false);
    // The imports below look for a package called Meshes, so the file must carry that name before
    // anything is loaded.
    std::filesystem::rename(dir / "Pkg.u", dir / "Meshes.u");
    PackageBuilder p;
    const std::int32_t imported = test::ImportFrom(p, "Meshes", "Engine", "LodMesh", "AlphaMesh");
    const std::int32_t missing = test::ImportFrom(p, "Gone", "Engine", "LodMesh", "GoneMesh");
    const std::int32_t notThere = test::ImportFrom(p, "Meshes", "Engine", "LodMesh", "NoSuchMesh");
    const std::int32_t notMesh = test::ImportFrom(p, "Meshes", "Engine", "Texture", "Skin");
    test::AddPlayerClass(p, "TAlpha", PropertyBodyBuilder(p).Object("Mesh", imported).Finish());
    p.WriteFile(dir / "Players.u");
    dir.Write("Players.int",
              "Object=(Name=Players.TAlpha,Class=Class,MetaClass=Botpack.TournamentPlayer)\n");

    const TPackageScan scan = ScanPackage(dir / "Players.int", true);
    ASSERT_EQ(scan.Entries.size(), 1u);
    const TPackageModel model = LoadPackageModel(scan.PackageFile, scan.Entries[0], prompt);
    EXPECT_EQ(model.PackageName, "Meshes");
    EXPECT_EQ(model.MeshName, "AlphaMesh");
    EXPECT_EQ(model.Objeto.Triangles.size(), 3u);
    EXPECT_EQ(PackageCompileInput(model, {}).PackageName, "Meshes");

    struct Bad {
        std::int32_t Ref;
        const char* Text;
    };
    // The cases fail at different stages: no package file, a package without the object, an object
    // of the wrong class, the null reference 0, and an index far beyond the few imports of this
    // package.
    for (const Bad& bad :
         {Bad{missing, "Mesh package not found"}, Bad{notThere, kMeshObjectNotFoundText},
          Bad{notMesh, kInvalidMeshObjectText}, Bad{0, kInvalidMeshObjectText},
          Bad{-999, kInvalidMeshObjectText}}) {
        // Copying the scanned entry keeps its package and caption valid, so the reference is the
        // one thing that can cause the error.
        TMeshItem entry = scan.Entries[0];
        entry.MeshReference = bad.Ref;
        try {
            LoadPackageModel(scan.PackageFile, entry, prompt);
            ADD_FAILURE() << bad.Text;
        } catch (const PelliscaError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.Text), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace pellisca
