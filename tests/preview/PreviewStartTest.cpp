/*
 * Starts the preview on a model and a small mesh package written to a temporary game folder, then
 * checks what the start leaves in the panel fields, the selection lists and the scene. A test
 * builds a Project, writes the package if it needs one and calls Start. MeshLoaded carries state
 * from one Start to the next: while it is set the mesh in memory is reused, so a test that wants a
 * new read clears it or begins with a failed start. Problems reach the recording prompt, whose log
 * grows until a test clears it.
 */
#include "fixtures/ProjectBuilder.h"
#include "fixtures/RecordingPrompt.h"
#include "mesh/PackageMeshConversion.h"
#include "platform/Paths.h"
#include "preview/MeshFixture.h"
#include "preview/TPreview.h"
#include "project/Project.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::MeshPackageBuilder;

class PreviewStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        HomeFolder::Set(home.Path());
        // Start looks for the mesh package under this folder, so it has to be set before any test
        // calls Start.
        preview.GameDir = game.Path();
    }

    // The test model with mesh "Things.Thing", placed and with two presets.
    static TModelo Model() {
        TModelo model = *test::MakeTestModel();
        model.Mesh = "Things.Thing";
        model.Author = "Jane";
        model.URL = "https://example.org/model";
        model.Location = "abc.plke|Model";
        model.ScaleX = 2.0f;
        model.ScaleY = 3.0f;
        model.ScaleZ = 4.0f;
        model.OffsetX = 5.0f;
        model.OffsetY = 6.0f;
        model.OffsetZ = 7.0f;
        model.Pitch = 10.0f;
        model.Roll = 20.0f;
        model.Turn = 30.0f;
        // A preset is a name, the camera position and the target position: Front puts the camera
        // at (1, 2, 300) and the target at (4, 5, 6).
        model.Presets = {{"Front", 1, 2, 300, 4, 5, 6}, {"Side", 300, 0, 0, 0, 0, 0}};
        return model;
    }

    // The file Things.u and the mesh Thing together make the "Things.Thing" that Model() names, so
    // neither can be renamed alone. A test passes its own content to change the sequences.
    void WritePackage(const test::MeshContent& mesh = test::SmallMeshContent()) {
        MeshPackageBuilder b;
        b.AddLodMesh("Thing", mesh, test::SmallLodContent());
        test::WriteGamePackage(game, "Things.u", b);
    }

    void ExpectActors(AnimationMode mode, int frame) {
        // Actors are numbered from 1; the trace adds the number to a failure.
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(preview.Scene.Actor(k).Visible);
            EXPECT_EQ(preview.Scene.Actor(k).Mode, mode);
            EXPECT_EQ(preview.Scene.Actor(k).CurrentFrame, frame);
        }
    }

    test::TempDir home;
    test::TempDir game;
    test::RecordingPrompt prompt;
    // Has to stay below prompt: members are built in declaration order, and the preview reports
    // into that prompt.
    TPreview preview{prompt};
};

TEST_F(PreviewStartTest, ShowsThePlacedModelLoopingBreath1) {
    WritePackage();
    Project project(Model(), home / "abcSkinsTest.plk");
    ASSERT_TRUE(preview.Start(project));
    EXPECT_TRUE(prompt.Log.empty());
    // The wait text is recorded apart from Log, so a start without problems still leaves Log
    // empty.
    EXPECT_EQ(prompt.WaitTexts, std::vector<std::string>{"Initializing preview..."});
    EXPECT_EQ(preview.ModelInfo, "Test Model (by Jane)");
    EXPECT_TRUE(preview.ModelUrlEnabled);
    EXPECT_FALSE(preview.ModelSdkEnabled);
    EXPECT_TRUE(preview.PanelEnabled);
    EXPECT_TRUE(preview.MeshLoaded);
    EXPECT_EQ(preview.MeshName, "Things.Thing");
    EXPECT_EQ(preview.PreviewModelLocation, "abc.plke|Model");

    EXPECT_EQ(preview.presets.Items, (std::vector<std::string>{"Front", "Side"}));
    EXPECT_EQ(preview.presets.Selected, 0);
    EXPECT_EQ(preview.Scene.GLCamera.Position, (Vec3{1, 2, 300}));
    EXPECT_EQ(preview.Scene.DummyCubeTarget.Position, (Vec3{4, 5, 6}));

    const TSceneNode& player = preview.Scene.Player;
    EXPECT_TRUE(player.Visible);
    EXPECT_EQ(player.Scale, (Vec3{2, 3, 4}));
    EXPECT_EQ(player.Position, (Vec3{5, 6, 7}));
    EXPECT_EQ(player.Pitch, 10.0f);
    EXPECT_EQ(player.Roll, 20.0f);
    EXPECT_EQ(player.Turn, 30.0f);

    // Face 0 is on texture slot 2, face 1 on slot 0.
    EXPECT_EQ(preview.Scene.Actor(1).Mesh().Faces.size(), 1u);
    // Actor k draws texture slot k - 1: slot 0 lands on actor 1 and slot 2 on actor 3, one face
    // each.
    EXPECT_EQ(preview.Scene.Actor(3).Mesh().Faces.size(), 1u);
    // The two frames of the mesh become two targets.
    EXPECT_EQ(preview.Scene.Actor(1).Mesh().Targets.size(), 2u);
    // Textures applied: a project without textures shows wire frames.
    EXPECT_EQ(preview.Scene.Actor(1).Material.Polygon, PolygonMode::Lines);

    EXPECT_EQ(preview.animseq_selection.Items,
              (std::vector<std::string>{"None", "All", "BREATH1"}));
    // Index 2 is BREATH1, chosen ahead of None and All. Its loop begins on frame 1, the second of
    // the mesh's two frames.
    EXPECT_EQ(preview.animseq_selection.Selected, 2);
    ExpectActors(AnimationMode::Loop, 1);
    EXPECT_EQ(preview.Scene.Actor(1).FrameInterval, 50); // rate 0
    EXPECT_TRUE(preview.Scene.Clock.Enabled);
}

TEST_F(PreviewStartTest, WithoutLoadAnimationsOnlyTheDefaultFrameIsBuilt) {
    WritePackage();
    Project project(Model(), home / "abcSkinsTest.plk");
    // Has to be set before Start, which decides then how many frames to build.
    preview.LoadAnimations = false;
    ASSERT_TRUE(preview.Start(project));
    EXPECT_EQ(preview.Objeto.Frames.size(), 1u);
    EXPECT_EQ(preview.animseq_selection.Items, std::vector<std::string>{"None"});
    ExpectActors(AnimationMode::None, 0);
    // Frame 0 of the actors is the mesh's Breath1 frame, frame 1.
    TObjeto3D all;
    ASSERT_TRUE(ConvertPackageMesh(all, project.Model(), game.Path(), prompt));
    const auto& corner = preview.Scene.Actor(1).Mesh().Targets[0].Vertices[0];
    // Actor 1 draws slot 0, so its first corner is corner 0 of the first triangle with material 0.
    // The comparison relies on the actor keeping the triangles in mesh order.
    const auto first = std::find_if(all.Triangles.begin(), all.Triangles.end(),
                                    [](const TObjeto3DTriangle& t) { return t.Material == 0; });
    ASSERT_NE(first, all.Triangles.end());
    const auto& vertex = all.Frames[1][first->Vertex[0]];
    EXPECT_EQ(corner, (Vec3{vertex.x, vertex.y, vertex.z}));
}

TEST_F(PreviewStartTest, WithoutBreath1ItStandsOnFrameZeroWithNone) {
    test::MeshContent mesh = test::SmallMeshContent();
    // Keeps the first sequence only, which leaves no BREATH1 for the start to choose.
    mesh.Seqs.resize(1);
    WritePackage(mesh);
    Project project(Model(), home / "abcSkinsTest.plk");
    ASSERT_TRUE(preview.Start(project));
    EXPECT_EQ(preview.animseq_selection.Selected, 0);
    ExpectActors(AnimationMode::None, 0);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
}

TEST_F(PreviewStartTest, MissingMeshLeavesThePanelOffAndTheNextStartTriesAgain) {
    Project project(Model(), home / "abcSkinsTest.plk");
    EXPECT_FALSE(preview.Start(project));
    // One failure gives two entries, first the reason and then LoadObject's summary. The assertion
    // stops the test before a shorter log is indexed.
    ASSERT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[0].Text, "Mesh package not found");
    EXPECT_EQ(prompt.Log[1].Kind, "error");
    EXPECT_EQ(prompt.Log[1].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[1].Text,
              "LoadObject: Mesh Things.Thing is invalid or does not exist, cannot preview it.");
    EXPECT_FALSE(preview.PanelEnabled);
    EXPECT_FALSE(preview.MeshLoaded);
    EXPECT_FALSE(preview.Scene.Player.Visible);

    // MeshLoaded stayed false after the failure, so the next Start reads the package without any
    // reset by the caller.
    WritePackage();
    prompt.Log.clear();
    EXPECT_TRUE(preview.Start(project));
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_TRUE(preview.PanelEnabled);
}

// Without a Mesh the model's mesh is the file its 3DFile names: a file that
// is missing or no package stops the start, naming it.
TEST_F(PreviewStartTest, MeshFileThatCannotBeReadStopsTheStart) {
    TModelo model = Model();
    model.Mesh.clear();
    model.File3D = "models/thing.plkm";
    struct Case {
        const char* What;
        const char* Contents; // nothing: no file
        const char* Reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "Mesh file thing.plkm not found beside abc.plke"},
        {"no package", "3d", "thing.plkm"},
    };
    // The order matters: the home folder is shared by the cases, so the missing file has to be
    // tried before the next case writes it.
    for (const Case& c : cases) {
        if (c.Contents) {
            home.Write("models/thing.plkm", std::string(c.Contents));
        }
        preview.MeshLoaded = false;
        prompt.Log.clear();
        Project project(model, home / "abcSkinsTest.plk");
        EXPECT_FALSE(preview.Start(project)) << c.What;
        ASSERT_EQ(prompt.Log.size(), 2u) << c.What;
        // Searched as a part of the text, because the second case gives only the file name and not
        // the full message.
        EXPECT_NE(prompt.Log[0].Text.find(c.Reason), std::string::npos) << prompt.Log[0].Text;
        EXPECT_EQ(prompt.Log[1].Text, "LoadObject: Mesh file models/thing.plkm is invalid or "
                                      "does not exist, cannot preview it.");
        // With Mesh empty the name shown is the 3DFile path as the model holds it, folder
        // included.
        EXPECT_EQ(preview.MeshName, "models/thing.plkm");
        EXPECT_TRUE(preview.Objeto.Frames.empty());
    }
}

TEST_F(PreviewStartTest, LoadedMeshIsKeptAndANewModelReplacesIt) {
    WritePackage();
    Project project(Model(), home / "abcSkinsTest.plk");
    ASSERT_TRUE(preview.Start(project));
    // While the flag is set the mesh is not read again.
    std::filesystem::remove(game / "System/Things.u");
    // A position no preset has, so the check below proves that a start which skips the mesh still
    // applies the selected preset.
    preview.Scene.GLCamera.Position = {9, 9, 9};
    EXPECT_TRUE(preview.Start(project));
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_EQ(preview.Objeto.Frames.size(), 2u);
    EXPECT_EQ(preview.Scene.GLCamera.Position, (Vec3{1, 2, 300}));

    // A model without a mesh shows none, not the last one.
    TModelo bare = Model();
    bare.Mesh.clear();
    Project other(bare, home / "abcSkinsOther.plk");
    // Without this the next Start would reuse the mesh in memory and never notice that the new
    // model has none.
    preview.MeshLoaded = false;
    // Having no mesh at all is not an error, unlike naming one that cannot be read.
    EXPECT_TRUE(preview.Start(other));
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        EXPECT_TRUE(preview.Scene.Actor(k).Mesh().Targets.empty());
        EXPECT_TRUE(preview.Scene.Actor(k).Animations.empty());
    }
    EXPECT_EQ(preview.animseq_selection.Items, std::vector<std::string>{"None"});
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
}

} // namespace
} // namespace pellisca
