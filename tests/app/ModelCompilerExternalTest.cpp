/*
 * Drives the model compiler window the way a person would: a small model file is written under the
 * fixture's home, picked through the scripted file dialog, given its frame and material order,
 * compiled, and the result read back from CustomModels. A test calls Open() before
 * ChooseModelFile(), and a file with several frames also needs a "Get Mesh Data" click before the
 * compile. The tests share the fixture's window, its queued dialog answers and its logs of files
 * asked for and messages shown. Those logs keep growing, so a test clears the message log before
 * it checks a later step.
 */
#include "ModelCompilerTestSupport.h"
#include "fixtures/SkipReasons.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "modelcompiler/ReaderTestFiles.h"
#include "platform/IniFile.h"
#include "platform/ZipArchive.h"
#include "render/Scene.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

namespace pellisca::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ModelCompilerTest, ModelFileChooserAsksWithTheFourFormats) {
    Open();
    window->modelfile_select->trigger(); // cancelled
    ASSERT_EQ(files.Log.size(), 1u);
    EXPECT_EQ(files.Log[0].Request.Title, "Select model file");
    // Qt splits the filter at each ";;", so this is one entry joining the four patterns, then one
    // entry per format. For Unreal models only the _d half of the _d/_a pair is offered; the other
    // half is found from it.
    EXPECT_EQ(files.Log[0].Request.Filter,
              "All models (*_d.3d *.3ds *.ms3d *.p3d);;Unreal 3D (*_d.3d);;3DStudio (*.3ds);;"
              "MilkShape3D (*.ms3d);;Painter3D (*.p3d)");
    // A cancelled dialog loads nothing, so the data panel must not appear.
    EXPECT_TRUE(window->PanelData->isHidden());
}

TEST_F(ModelCompilerTest, OneMeshPainter3DFileReadsAtOnceAndCompiles) {
    const std::filesystem::path file = home.Write("models/Quad.p3d", TwoTrianglePainter3D());
    Open();
    window->PageControl->setCurrentWidget(window->TabExternal);
    ChooseModelFile(file);
    // The streamed text is evaluated only when the check fails, which is when the log has a
    // front() to read.
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    EXPECT_EQ(Texts(window->information),
              (Lines{"Painter3D model", "Triangles = 2", "Meshes    = 1"}));
    // Meshes are numbered from 0, so a file with one mesh has 0 as its highest choice.
    EXPECT_EQ(window->Label_maxframe->text(), "(max. 0)");
    EXPECT_FALSE(window->meshnum->isEnabled());
    EXPECT_FALSE(window->btn_GetMeshData->isEnabled());
    // No choice to make: the mesh step ran by itself.
    EXPECT_FALSE(window->PanelMaterials->isHidden());
    // All four materials are listed though only two hold triangles, so the position in the list
    // still gives the section: SKIN0 is section 1 and SKIN3 is section 4.
    EXPECT_EQ(Texts(window->lista_materiales), (Lines{"SKIN0", "SKIN1", "SKIN2", "SKIN3"}));
    EXPECT_EQ(window->edMenuName2->text(), "Quad");
    EXPECT_EQ(window->StatusText(), "Reorder the materials and press the \"Compile\" button.");
    EXPECT_EQ(window->Objeto().Triangles.size(), 2u);
    // Quadrant materials: the triangles show in sections 1 and 4.
    const TScene& scene = window->PreviewScene();
    EXPECT_EQ(scene.Actor(1).Mesh().Faces.size(), 1u);
    EXPECT_EQ(scene.Actor(4).Mesh().Faces.size(), 1u);
    EXPECT_TRUE(scene.Actor(2).Mesh().Faces.empty());

    // The menu name and the file prefix are separate: the new text ends up under Name in the
    // .plke, while the files keep the prefix "Quad" taken from the model file.
    window->edMenuName2->setText("Quad Model");
    window->btn_Compilar->click();
    EXPECT_EQ(Shown(), Lines{"information|Compilation|Model compilation finished!"});
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(window->CompiledPrefix(), "Quad");
    const std::filesystem::path packed = home / "CustomModels" / "Quad.plkez";
    ASSERT_TRUE(std::filesystem::exists(packed));
    const std::optional<std::vector<std::uint8_t>> entry =
        ZipArchive::ReadEntry(packed, "Quad.plke");
    // Must hold before entry is dereferenced below; a missing entry ends the test here.
    ASSERT_TRUE(entry.has_value());
    const IniFile model = IniFile::Parse(std::string(entry->begin(), entry->end()));
    EXPECT_EQ(model.ReadString("Model", "Name"), "Quad Model");
    EXPECT_EQ(model.ReadString("Model", "3DFile"), "Quad.plkm");
    EXPECT_EQ(model.ReadString("Model", "Pitch"), "0");
    EXPECT_EQ(model.ReadString("Section4", "Name"), "SKIN3");
    EXPECT_EQ(model.ReadString("Section5", "Name"), "Talk Texture");
    const std::vector<std::string> entries = ZipArchive::List(packed);
    // Counting rather than searching also catches an entry that was packed twice.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "QuadWire1.bmp"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "QuadWire2.bmp"), 0);

    // Compiled again and the overwrite declined: the archive stays, no ending.
    const std::string before = ReadText(packed);
    prompt.Log.clear();
    // Answers the one overwrite question with no.
    prompt.Answers = {false};
    window->btn_Compilar->click();
    EXPECT_EQ(Shown(), Lines{"ask|Warning|The PLKE file already exists, overwrite?"});
    EXPECT_EQ(window->StatusText().toStdString(), "The model file was kept: nothing was written.");
    // Still the 1 from the first compile: a declined overwrite must not cause another reload.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ReadText(packed), before);
}

// Made for the Boss: every quadrant a team section, the fourth with the
// face entry the menu lists (as Boss4Xan), the portrait S5Xan, the class
// recorded and the model named by the class's mesh.
TEST_F(ModelCompilerTest, AModelFileMadeForAPlayerClassFollowsIt) {
    Open();
    window->PageControl->setCurrentWidget(window->TabExternal);
    ChooseModelFile(home.Write("models/Quad.p3d", TwoTrianglePainter3D()));
    QComboBox* classes = window->findChild<QComboBox*>("cmbPlayerClass");
    // findChild returns null when no child has that object name, so a renamed combo box stops the
    // test here instead of crashing it.
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->currentText(), "(none: a section per material)");
    classes->setCurrentText("TBoss");
    window->btn_Compilar->click();
    EXPECT_EQ(Shown(), Lines{"information|Compilation|Model compilation finished!"});
    // Without a class this same Quad.p3d compiles to the prefix "Quad"; the chosen class replaces
    // it.
    EXPECT_EQ(window->CompiledPrefix(), "Boss");
    const std::optional<std::vector<std::uint8_t>> entry =
        ZipArchive::ReadEntry(home / "CustomModels" / "Boss.plkez", "Boss.plke");
    ASSERT_TRUE(entry.has_value());
    const IniFile model = IniFile::Parse(std::string(entry->begin(), entry->end()));
    EXPECT_EQ(model.ReadString("Model", "PlayerClass"), "TBoss");
    for (const char* section : {"Section1", "Section2", "Section3", "Section4"}) {
        EXPECT_EQ(model.ReadString(section, "Team"), "Yes") << section;
        EXPECT_EQ(model.ReadString(section, "Face"),
                  std::string(section) == "Section4" ? "Yes" : "")
            << section;
    }
    // The placeholders are stored as they stand in the .plke; the compile does not fill them in.
    EXPECT_EQ(model.ReadString("Section5", "FormatNoTeamNoFace"), "%SKIN%%SECTION%Xan");
}

// "A class of a package...": the classes its .int names join the list.
TEST_F(ModelCompilerTest, AModelFileCanBeMadeForAClassOfAPackage) {
    MeshPackageBuilder b;
    PackageBuilder& p = b.Package();
    // The mesh is added first because the class's Mesh property below refers to it.
    const auto mesh = b.AddLodMesh("Robo", TwoFrameMesh(), ThreeFaceLod());
    // FaceSkin counts from 0 and sections from 1, so the 2 here is what makes Section3 the face
    // section checked at the end.
    AddPlayerClass(p, "TRobo",
                   PropertyBodyBuilder(p).Object("Mesh", mesh).Int("FaceSkin", 2).Finish());
    home.Write("pkg/Robots.u", b.Build());
    // The .int lies beside Robots.u with the same base name, and its line names the class as
    // Robots.TRobo. This is the file handed to the dialog, not the package.
    const auto robots =
        home.Write("pkg/Robots.int",
                   "Object=(Name=Robots.TRobo,Class=Class,MetaClass=Botpack.TournamentPlayer)"
                   "\r\n");
    Open();
    window->PageControl->setCurrentWidget(window->TabExternal);
    ChooseModelFile(home.Write("models/Quad.p3d", TwoTrianglePainter3D()));
    QComboBox* classes = window->findChild<QComboBox*>("cmbPlayerClass");
    ASSERT_NE(classes, nullptr);
    const int last = classes->count() - 1;
    ASSERT_EQ(classes->itemText(last), "A class of a package...");
    // Queued before the signal, because the dialog asks for its answer while the signal is being
    // handled.
    files.Files.push_back(QString::fromStdString(robots.string()));
    // Emitted by hand: Qt sends activated only for a choice made by the user, not when code sets
    // the current index.
    emit classes->activated(last);
    EXPECT_EQ(files.Log.back().Request.Title, "Select package file");
    EXPECT_EQ(classes->currentText(), "TRobo (Robots.int)");
    // The new class is inserted before this entry, so its index has moved and is computed afresh.
    EXPECT_EQ(classes->itemText(classes->count() - 1), "A class of a package...");
    window->btn_Compilar->click();
    EXPECT_EQ(window->CompiledPrefix(), "Robo");
    const auto entry = ZipArchive::ReadEntry(home / "CustomModels" / "Robo.plkez", "Robo.plke");
    ASSERT_TRUE(entry.has_value());
    const IniFile model = IniFile::Parse(std::string(entry->begin(), entry->end()));
    EXPECT_EQ(model.ReadString("Model", "PlayerClass"), "TRobo");
    EXPECT_EQ(model.ReadString("Section3", "Face"), "Yes");

    // Cancelled, the choice goes back to no class.
    emit classes->activated(classes->count() - 1);
    EXPECT_EQ(classes->currentIndex(), 0);
}

TEST_F(ModelCompilerTest, MaterialsMoveUpAndDownWithTheirSelection) {
    Open();
    ChooseModelFile(home.Write("Quad.p3d", TwoTrianglePainter3D()));
    QListWidget* list = window->lista_materiales;
    // Without a choice nothing moves.
    window->btn_matdown->click();
    EXPECT_EQ(Texts(list), (Lines{"SKIN0", "SKIN1", "SKIN2", "SKIN3"}));
    // SKIN0 goes from row 0 to 1 to 2. The second click moves the same material only because the
    // selection travels with it.
    list->setCurrentRow(0);
    window->btn_matdown->click();
    window->btn_matdown->click();
    EXPECT_EQ(Texts(list), (Lines{"SKIN1", "SKIN2", "SKIN0", "SKIN3"}));
    EXPECT_EQ(list->currentRow(), 2);
    list->setCurrentRow(0);
    window->btn_matup->click(); // at the top: stays
    EXPECT_EQ(Texts(list), (Lines{"SKIN1", "SKIN2", "SKIN0", "SKIN3"}));
    // SKIN3 changes places with SKIN0 above it, and the selection follows from row 3 to row 2.
    list->setCurrentRow(3);
    window->btn_matup->click();
    EXPECT_EQ(Texts(list), (Lines{"SKIN1", "SKIN2", "SKIN3", "SKIN0"}));
    EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(ModelCompilerTest, BadModelFilesAreRefusedAndThePageStays) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Expected; // contained in the message
    };
    // Three ways to fail: an extension that no format claims, a wrong first line, and a file that
    // ends after its first four characters. For the last one only the file name is looked for in
    // the message.
    const Case cases[] = {
        {"notes.txt", "x", "Unknown file format."},
        {"broken.p3d", "Not Voodoo\n", "is not a valid Painter 3D file."},
        {"short.ms3d", "MS3D", "short.ms3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        prompt.Log.clear();
        Open();
        ChooseModelFile(home.Write(c.Name, c.Text));
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "error");
        EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
        EXPECT_NE(prompt.Log[0].Text.find(c.Expected), std::string::npos) << prompt.Log[0].Text;
        EXPECT_TRUE(window->PanelData->isHidden());
        EXPECT_TRUE(window->TabExternal->isEnabled());
        // A refused file must leave no geometry behind that a compile could pick up.
        EXPECT_TRUE(window->Objeto().Triangles.empty());
    }
}

// An Unreal 3D pair of three frames: the chosen frame shows still before
// the compile; after it the preview shows the mesh file the model carries,
// playing its frames.
TEST_F(ModelCompilerTest, UnrealPairShowsTheChosenFrameThenTheCompiledMeshPlaying) {
    std::vector<Unreal3DPolygon> polygons = {{{0, 1, 2}, 0, 1, {0, 0, 255, 0, 0, 255}}};
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; f < 3; ++f) {
        // Each frame is shifted along x by 8 more than the last, to 0, 8 and 16, so no two frames
        // are alike.
        const auto x = static_cast<float>(8 * f);
        frames.push_back({PackUnreal3DVertex(x, 0, 0), PackUnreal3DVertex(x + 16, 0, 0),
                          PackUnreal3DVertex(x, 16, 0)});
    }
    home.Write("models/Tri_d.3d", Unreal3DData(polygons, 3));
    // It declares a fourth frame that is not there: a warning, three frames.
    Bytes anim = Unreal3DAnim(frames);
    // The first byte is the low byte of the frame count. Raising it from 3 to 4 leaves the data at
    // three frames, so the reader has to go by what the file holds.
    anim[0] = 4;
    home.Write("models/Tri_a.3d", anim);
    Open();
    ChooseModelFile(home / "models" / "Tri_d.3d");
    EXPECT_EQ(Shown(), Lines{"warning|WARNING|Tri_a.3d declares 4 frames and holds 3 complete "
                             "ones: 3 frames are read."});
    // Three frames were read, numbered 0 to 2; the declared count of 4 would have given 3 here.
    EXPECT_EQ(window->Label_maxframe->text(), "(max. 2)");
    prompt.Log.clear();
    window->meshnum->setValue(2);
    window->btn_GetMeshData->click();
    // The reference is kept through both compiles, so the later checks see the scene as it is at
    // that moment.
    const TScene& scene = window->PreviewScene();
    // All three frames are loaded although one was chosen; the choice only sets which is shown.
    ASSERT_EQ(scene.Actor(2).Mesh().Targets.size(), 3u);
    EXPECT_FALSE(scene.Clock.Enabled);
    EXPECT_EQ(scene.Actor(2).CurrentFrame, 2);

    window->btn_Compilar->click();
    EXPECT_EQ(Shown(), Lines{"information|Compilation|Model compilation finished!"});
    ASSERT_EQ(scene.Actor(2).Mesh().Targets.size(), 3u);
    EXPECT_EQ(scene.Actor(2).Mesh().Faces.size(), 1u);
    EXPECT_TRUE(scene.Clock.Enabled);
    EXPECT_EQ(scene.Actor(2).Mode, AnimationMode::Loop);
    EXPECT_TRUE(scene.Player.Visible);

    // Plain, the mesh file lies beside the model file and is shown from there.
    std::filesystem::remove(home / "CustomModels" / "Tri.plkez");
    // With the archive removed just before, the preview cannot be showing the earlier compressed
    // result.
    window->cbUseCompression2->setChecked(false);
    window->btn_Compilar->click();
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels" / "Tri.plkm"));
    EXPECT_EQ(scene.Actor(2).Mesh().Targets.size(), 3u);
    EXPECT_TRUE(scene.Clock.Enabled);
}

TEST_F(ModelCompilerTest, UnrealModelSourceOffersItsFramesAndReadsTheChosenOne) {
    // An empty path means the shared test data is not on this machine, and the test is skipped
    // instead of failing.
    const std::filesystem::path data = SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << MissingSharedData();
    }
    Open();
    ChooseModelFile(data / "meshsrc" / "Commando_d.3d");
    ASSERT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    ASSERT_EQ(window->information->count(), 3);
    EXPECT_EQ(window->information->item(0)->text(), "Unreal3D model");
    EXPECT_TRUE(window->meshnum->isEnabled());
    // The frame count comes from the file, so the checks below compare against this maximum
    // instead of a fixed number.
    EXPECT_GT(window->meshnum->maximum(), 0);
    EXPECT_EQ(window->Label_maxframe->text(), QString("(max. %1)").arg(window->meshnum->maximum()));
    EXPECT_EQ(window->StatusText(),
              "Select the mesh/frame and press the \"Get Mesh Data\" button.");
    // With several frames to choose from, the materials stay hidden until "Get Mesh Data" is
    // pressed.
    EXPECT_TRUE(window->PanelMaterials->isHidden());

    window->meshnum->setValue(1);
    window->btn_GetMeshData->click();
    EXPECT_FALSE(window->PanelMaterials->isHidden());
    EXPECT_EQ(window->edMenuName2->text(), "Commando");
    // The maximum is the last frame's index, so the number of frames is one more.
    EXPECT_EQ(static_cast<int>(window->Objeto().Frames.size()), window->meshnum->maximum() + 1);
    EXPECT_EQ(window->Objeto().DefaultFrame, 1);
    EXPECT_GT(window->lista_materiales->count(), 1);

    window->btn_Compilar->click();
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels" / "Commando.plkez"));
}

} // namespace
} // namespace pellisca::test
