/*
 * Drives the model compiler dialog through its own widgets, then checks what it shows, what it
 * asks and which files it leaves on disk. The usual path is Open(), then ChoosePackage(), which
 * fills the mesh list and the preview, then a click on a compile button, and last a look into
 * CustomModels under the home folder. Answers to questions and file choosers are scripted before
 * the click that needs them, since that click runs the whole exchange before it returns. The
 * prompt's log and the reload count build up over a test, so a test that compiles more than once
 * clears the log or counts on from the earlier value.
 */
#include "ModelCompilerTestSupport.h"
#include "app/PreviewView.h"
#include "fixtures/SkipReasons.h"
#include "platform/IniFile.h"
#include "platform/ZipArchive.h"
#include "render/Scene.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

namespace pellisca::test {
namespace {

// Pairs a control's objectName with the text it must show, so that a failing row names its
// control.
struct Caption {
    const char* Name;
    const char* Text;
};

TEST_F(ModelCompilerTest, WindowStartsWithItsPagesControlsAndTexts) {
    // Nothing has been chosen yet, so the values checked here are the ones that the later steps
    // start from.
    app::Tmodelcompiler& w = Open();
    EXPECT_EQ(w.windowTitle(), "Model Compiler");
    EXPECT_TRUE(w.isModal());
    ASSERT_EQ(w.PageControl->count(), 2);
    EXPECT_EQ(w.PageControl->tabText(0), "Unreal Engine Mesh");
    EXPECT_EQ(w.PageControl->tabText(1), "External model file");
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_EQ(w.StatusText(), "Select model file or UT package.");

    ASSERT_EQ(w.game->count(), 4);
    EXPECT_EQ(w.game->itemText(0), "Unreal Tournament");
    EXPECT_EQ(w.game->itemText(3), "Other");
    EXPECT_EQ(w.game->currentIndex(), 0);
    EXPECT_FALSE(w.game->isEnabled());

    const Caption captions[] = {
        {"cbUseINT", "Use INT files"},
        {"cbMirrorX", "Mirror X"},
        {"cbUseCompression", "Use compression"},
        {"btn_compile_lm", "Compile..."},
        {"btn_ok_lm", "Finish"},
        {"btn_GetMeshData", "Get Mesh Data..."},
        {"btn_Compilar", "Compile..."},
        {"cbUseAbsoluteFrame", "Use Absolute Frame number"},
    };
    for (const Caption& c : captions) {
        // QAbstractButton is the common base of check boxes and push buttons, so one lookup serves
        // both kinds. findChild() searches the whole widget tree, so it doesn't matter which page
        // or panel holds the control.
        auto* button = w.findChild<QAbstractButton*>(c.Name);
        // This has to be an ASSERT: with a misspelled or missing name the next line would go
        // through a null pointer.
        ASSERT_NE(button, nullptr) << c.Name;
        EXPECT_EQ(button->text().toStdString(), c.Text) << c.Name;
    }
    EXPECT_TRUE(w.cbUseINT->isChecked());
    EXPECT_TRUE(w.cbUseCompression->isChecked());
    EXPECT_FALSE(w.cbMirrorX->isChecked());
    EXPECT_EQ(w.Label_materials->text().toStdString(),
              "Materials list (weapon materials will not generate sections, put them\n"
              "at the end):");
    // Every named control carries its name as objectName.
    for (const char* name :
         {"utpackage", "mesh_list", "edMenuname", "information_lm", "animseq_lm", "frame_lm",
          "frame_lm_abs", "modelfile", "information", "meshnum", "Label_maxframe",
          "lista_materiales", "btn_matup", "btn_matdown", "edMenuName2"}) {
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
    }
    // Panels wait for their steps; the frame controls stay hidden.
    for (QWidget* hidden :
         {w.PanelPackage, w.PanelModel, w.PanelData, w.PanelMaterials,
          static_cast<QWidget*>(w.animseq_lm), static_cast<QWidget*>(w.frame_lm),
          static_cast<QWidget*>(w.frame_lm_abs), static_cast<QWidget*>(w.cbUseAbsoluteFrame)}) {
        // isHidden() reads the widget's own hidden state. isVisible() would also be false for a
        // panel whose parent isn't on screen, so it couldn't tell a hidden panel from one in a
        // window that isn't shown.
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    }
}

TEST_F(ModelCompilerTest, PackageChooserFollowsUseIntFiles) {
    Open();
    // The folder is made first because the chooser is expected to start in it.
    std::filesystem::create_directories(home / "game" / "System");
    // The order of the rounds fixes the order of the log: entry 0 is the request with INT files,
    // entry 1 the one without. Only the filter has to differ between them.
    for (bool useInt : {true, false}) {
        window->cbUseINT->setChecked(useInt);
        window->utpackage_select->trigger(); // cancelled
    }
    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[0].Request.Title, "Select package file");
    EXPECT_EQ(files.Log[0].Request.Filter, "UT Package Definitions (*.int);;All files (*)");
    EXPECT_EQ(files.Log[1].Request.Filter, "UT Compiled Packages (*.u);;All files (*)");
    EXPECT_EQ(files.Log[0].Request.Folder.toStdString(), (home / "game" / "System").string());
    // A cancelled chooser must change nothing: the package panel stays hidden and no message
    // appears.
    EXPECT_TRUE(window->PanelPackage->isHidden());
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(ModelCompilerTest, PackageMeshIsListedShownAndCompiledIntoCustomModels) {
    Open();
    // With false the .u file itself is chosen, so no .int file takes part.
    ChoosePackage(soldierPackage, false);
    EXPECT_EQ(Texts(window->mesh_list), std::vector<std::string>{"Soldier"});
    EXPECT_FALSE(window->PanelPackage->isHidden());
    EXPECT_FALSE(window->PanelModel->isHidden());
    EXPECT_EQ(window->edMenuname->text(), "Soldier");
    EXPECT_EQ(Texts(window->information_lm),
              (std::vector<std::string>{"Unreal Mesh model", "Triangles = 24", "Frames    = 2",
                                        "Advanced Model Support: No"}));
    EXPECT_EQ(window->StatusText(), "Select the frame and press the \"Compile\" button.");
    EXPECT_EQ(window->animseq_lm->currentText(), "Breath1");
    EXPECT_EQ(window->Objeto().Frames.size(), 2u);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;

    // The preview holds the mesh: one section mesh per material.
    const TScene& scene = window->PreviewScene();
    EXPECT_TRUE(scene.Player.Visible);
    // The 24 triangles reported above are split evenly by material: 12 faces in actor 1 and 12 in
    // actor 2. The two targets match the mesh's two frames.
    EXPECT_EQ(scene.Actor(1).Mesh().Faces.size(), 12u);
    EXPECT_EQ(scene.Actor(2).Mesh().Faces.size(), 12u);
    EXPECT_EQ(scene.Actor(1).Mesh().Targets.size(), 2u);
    // Either the view draws it or the window says why there is no view.
    if (!window->ModelPreview) {
        // A machine without a 3D view can still pass, as the checks above read the scene and not
        // the picture.
        EXPECT_FALSE(window->ModelPreviewProblem->text().isEmpty());
    }

    // Mirror X shows in the preview: mirrored across the mesh's left-right
    // axis (y).
    const TObjeto3DVertex v = window->Objeto().Frames[0][1];
    // With y at zero the mirrored value would compare equal to the old one, and the test would
    // pass even if nothing were mirrored.
    ASSERT_NE(v.y, 0.0f);
    window->cbMirrorX->setChecked(true);
    EXPECT_EQ(window->Objeto().Frames[0][1].x, v.x);
    EXPECT_EQ(window->Objeto().Frames[0][1].y, -v.y);
    // Clearing the box must give back exactly the first value, so mirroring twice may not shift
    // the mesh.
    window->cbMirrorX->setChecked(false);
    EXPECT_EQ(window->Objeto().Frames[0][1].y, v.y);

    // The menu name is made different from the mesh name to keep the two apart: "Test Trooper"
    // must end up in the Name key, while the files and CompiledPrefix() go on using "Soldier".
    window->edMenuname->setText("Test Trooper");
    window->btn_compile_lm->click();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"information|Compilation|Model compilation finished!"});
    EXPECT_EQ(window->StatusText(), "End of compilation, press the \"Finish\" button to leave.");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(window->CompiledPrefix(), "Soldier");
    const std::filesystem::path packed = home / "CustomModels" / "Soldier.plkez";
    ASSERT_TRUE(std::filesystem::exists(packed));
    // The packed model is an archive whose .plke entry is plain ini text, so it can be parsed
    // straight from the bytes. The name of the entry follows the name of the archive.
    const std::optional<std::vector<std::uint8_t>> entry =
        ZipArchive::ReadEntry(packed, "Soldier.plke");
    ASSERT_TRUE(entry.has_value());
    const IniFile model = IniFile::Parse(std::string(entry->begin(), entry->end()));
    EXPECT_EQ(model.ReadString("Model", "Name"), "Test Trooper");
    EXPECT_EQ(model.ReadString("Model", "Mesh"), "SoldierSkins.Soldier");
    EXPECT_EQ(model.ReadString("Section1", "Name"), "SKIN0");

    // Compiling leaves the dialog open; its result becomes Accepted through this button.
    window->btn_ok_lm->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Enter as the keyboard gives it to the focused control; what the control
// leaves goes on to the window.
void PressEnter(QWidget* widget) {
    widget->setFocus();
    // Press and release are both sent, as a real key stroke would do, because a control may react
    // to either one.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
        // sendEvent() delivers before it returns, so the event can live on the stack. It also
        // passes a key that the control ignores on to the parent widgets, which is how Enter can
        // reach the dialog.
        QApplication::sendEvent(widget, &key);
    }
}

// Enter lists the package's models and compiles nothing, wherever it is
// pressed; only "Compile..." compiles and only "Finish" closes.
TEST_F(ModelCompilerTest, EnterListsThePackageAndCompilesNothing) {
    Open();
    window->show();
    window->activateWindow();
    // The window has to be shown and its pending events handled before the key events, so that the
    // controls can take the focus and the isVisible() checks below mean something.
    QCoreApplication::processEvents();
    window->cbUseINT->setChecked(false);
    // The path is typed into the field instead of being picked, so the file chooser plays no part
    // and Enter has to start the scan.
    window->utpackage->setText(QString::fromStdString(soldierPackage.string()));
    PressEnter(window->utpackage);
    EXPECT_EQ(Texts(window->mesh_list), std::vector<std::string>{"Soldier"});
    EXPECT_FALSE(window->PanelModel->isHidden());
    EXPECT_EQ(window->StatusText().toStdString(),
              "Select the frame and press the \"Compile\" button.");
    // Each kind of control is tried after the package is listed, because by then a compile would
    // be possible and an Enter that reached a button would have an effect.
    for (QWidget* control : std::initializer_list<QWidget*>{
             window->utpackage, window->mesh_list, window->edMenuname, window->cbMirrorX}) {
        PressEnter(control);
        EXPECT_TRUE(window->isVisible()) << control->objectName().toStdString();
    }
    // The other page's file field alike: its steps run, its compile waits.
    const std::filesystem::path quad = home.Write("models/Quad.p3d", TwoTrianglePainter3D());
    window->PageControl->setCurrentWidget(window->TabExternal);
    window->modelfile->setText(QString::fromStdString(quad.string()));
    PressEnter(window->modelfile);
    EXPECT_FALSE(window->PanelMaterials->isHidden());
    PressEnter(window->edMenuName2);
    EXPECT_TRUE(window->isVisible());
    window->PageControl->setCurrentWidget(window->TabUnrealMesh);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    // The missing folder is the strongest sign that no compile ran: a finished one leaves its
    // model in there, as the end of this test shows.
    EXPECT_FALSE(std::filesystem::exists(home / "CustomModels")) << "nothing compiled";
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(window->CompiledPrefix().empty());
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // A QDialog clicks its default button when Enter reaches it. A button that became the
        // default would therefore compile or close on a stray Enter.
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }

    window->btn_compile_lm->click();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"information|Compilation|Model compilation finished!"});
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels" / "Soldier.plkez"));
    // The two effects are checked apart: after the compile the window is still there, and the next
    // click closes it.
    EXPECT_TRUE(window->isVisible());
    window->btn_ok_lm->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(ModelCompilerTest, ModelFileIsKeptWhenTheOverwriteIsDeclined) {
    Open();
    ChoosePackage(soldierPackage, false);
    // Without compression the model is written as separate files, so the test can read the .plke
    // and its wire bitmap directly and change one of them.
    window->cbUseCompression->setChecked(false);
    window->btn_compile_lm->click();
    const std::filesystem::path plain = home / "CustomModels" / "Soldier.plke";
    const std::filesystem::path packed = home / "CustomModels" / "Soldier.plkez";
    const std::filesystem::path wire = home / "CustomModels" / "SoldierWire1.bmp";
    ASSERT_TRUE(std::filesystem::exists(plain));
    ASSERT_TRUE(std::filesystem::exists(wire));
    // The marker text makes a rewrite visible. A bitmap written again would hold other bytes, even
    // if the model itself came out the same.
    home.Write("CustomModels/SoldierWire1.bmp", "the person's own wire");

    // No, plain or packed: nothing of the model changes, its wires included.
    window->edMenuname->setText("Renamed");
    // The packed round must ask as well, although no .plkez exists yet, because the plain model of
    // the same name would be replaced by it.
    for (bool compression : {false, true}) {
        prompt.Log.clear();
        // The answer is set afresh for each round, and the log is cleared so that Shown() holds
        // this round's question alone.
        prompt.Answers = {false};
        window->cbUseCompression->setChecked(compression);
        window->btn_compile_lm->click();
        EXPECT_EQ(Shown(), std::vector<std::string>{"ask|Warning|The PLKE file already exists, "
                                                    "overwrite?"});
        // The name field already says "Renamed", so finding "Soldier" in the file proves that it
        // wasn't written.
        EXPECT_EQ(IniFile::Load(plain).ReadString("Model", "Name"), "Soldier");
        EXPECT_EQ(ReadText(wire), "the person's own wire");
        EXPECT_FALSE(std::filesystem::exists(packed));
        // The count stays at the 1 of the first compile; a declined one must not trigger another
        // reload.
        EXPECT_EQ(reloads, 1) << "nothing new to read";
        EXPECT_EQ(window->StatusText().toStdString(),
                  "The model file was kept: nothing was written.");
    }

    prompt.Log.clear();
    prompt.Answers = {true};
    window->cbUseCompression->setChecked(false);
    window->btn_compile_lm->click();
    EXPECT_EQ(IniFile::Load(plain).ReadString("Model", "Name"), "Renamed");
    // After a yes the wire is written again too, so the marker is gone.
    EXPECT_NE(ReadText(wire), "the person's own wire");

    // Yes to the packed compile: the archive takes the place of the plain files.
    window->edMenuname->setText("Packed");
    prompt.Answers = {true};
    window->cbUseCompression->setChecked(true);
    window->btn_compile_lm->click();
    // Both plain files have to go, or the folder would hold two models with the same prefix, one
    // of them out of date.
    EXPECT_FALSE(std::filesystem::exists(plain));
    EXPECT_FALSE(std::filesystem::exists(wire));
    ASSERT_TRUE(std::filesystem::exists(packed));
    // The log still holds the messages of the two accepted compiles, and the check below reads its
    // first entry.
    prompt.Log.clear();
    prompt.Answers = {false};
    window->edMenuname->setText("Declined");
    // Now the archive is the sole model file of that name, so this question comes from the packed
    // file. The name "Packed" read back below shows that it was left alone.
    window->btn_compile_lm->click();
    EXPECT_EQ(Shown().at(0), "ask|Warning|The PLKE file already exists, overwrite?");
    const std::optional<std::vector<std::uint8_t>> entry =
        ZipArchive::ReadEntry(packed, "Soldier.plke");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(IniFile::Parse(std::string(entry->begin(), entry->end())).ReadString("Model", "Name"),
              "Packed");
}

TEST_F(ModelCompilerTest, PackageScanProblemsAreShownAndTheListStaysEmpty) {
    const std::filesystem::path notPackage = home.Write("Broken.u", "not a package at all");
    // This .int names an object but gives it no MetaClass, unlike the entry in Lonely.int, so it
    // doesn't count as a player class.
    const std::filesystem::path noPlayers =
        home.Write("NoPlayers.int", "[Public]\r\nObject=(Name=NoPlayers.Thing,Class=Class)\r\n");
    // The empty package makes the file that the .int belongs to exist. The expected outcome is
    // still a note that there is no model, not an error about the package.
    home.Write("NoPlayers.u", "");
    const std::filesystem::path cut = home / "Cut.u";
    std::filesystem::copy_file(soldierPackage, cut);
    // Just the last byte is cut off, so the beginning still looks like a package. That must lead
    // to the message about damage and not to the one about a file that is no package.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 1);
    // The class is a proper player class, but no Lonely.u is written, so the scan must fail at the
    // missing package.
    const std::filesystem::path lonely = home.Write(
        "Lonely.int",
        "[Public]\r\nObject=(Name=Lonely.TL,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n");
    // One file to choose, together with the single message it must bring up.
    struct Case {
        std::filesystem::path File;
        bool UseInt;
        const char* Kind;
        const char* Caption;
        const char* Text; // the start of the text
    };
    const Case cases[] = {
        {notPackage, false, "error", "ERROR", "The file is not an Unreal package.\n"},
        {cut, false, "error", "ERROR", "The package is damaged or cut short.\n"},
        {lonely, true, "error", "ERROR", "Lonely.u not found (named by Lonely.int)"},
        {noPlayers, true, "information", "NOTE", "The package does not have any model object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File.filename().string());
        prompt.Log.clear();
        Open();
        ChoosePackage(c.File, c.UseInt);
        // Exactly one message may appear. The ASSERT also guards the reads of entry 0 that follow.
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, c.Kind);
        EXPECT_EQ(prompt.Log[0].Caption, c.Caption);
        // rfind() with position 0 can match at the very start only, so this is a prefix test: it
        // gives 0 if the text starts with c.Text, and npos otherwise. Details that follow the
        // prefix are left open.
        EXPECT_EQ(prompt.Log[0].Text.rfind(c.Text, 0), 0u) << prompt.Log[0].Text;
        EXPECT_EQ(window->mesh_list->topLevelItemCount(), 0);
        EXPECT_TRUE(window->PanelPackage->isHidden());
        // The page stays usable after a failure, so another package can be chosen.
        EXPECT_TRUE(window->TabUnrealMesh->isEnabled());
    }
}

TEST_F(ModelCompilerTest, PlayerClassesOfTheGameComeThroughTheirIntFile) {
    const std::filesystem::path data = SharedTestData();
    // The game's packages are optional test data; without them the test is skipped rather than
    // failed.
    if (data.empty()) {
        GTEST_SKIP() << MissingSharedData();
    }
    // The .int file and the packages are copied into the same folder, as the player classes are
    // looked up from the .int.
    for (const char* name : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
        std::filesystem::copy_file(data / "playermesh" / name, home / name);
    }
    Open();
    ChoosePackage(home / "multimesh.int", true);
    // The prompt's messages are added to the failure text, because a scan that failed would have
    // explained itself there.
    ASSERT_GT(window->mesh_list->topLevelItemCount(), 0) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(window->PanelModel->isHidden());
    EXPECT_FALSE(window->Objeto().Triangles.empty());
    EXPECT_EQ(window->information_lm->item(0)->text().startsWith("Unreal "), true);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;

    // The classes by the .int's Descriptions; the cow's is the model's name.
    EXPECT_EQ(Texts(window->mesh_list),
              (std::vector<std::string>{"Nali", "Nali WarCow", "Skaarj Hybrid"}));
    // Index 1 is the cow in the list checked above. Choosing it has to refresh the name field
    // before the compile.
    window->mesh_list->setCurrentItem(window->mesh_list->topLevelItem(1));
    // Compared in lower case, so the spelling of the class name in the game files doesn't matter.
    EXPECT_EQ(window->mesh_list->topLevelItem(1)->toolTip(0).toLower(), "tcow");
    EXPECT_EQ(window->edMenuname->text(), "Nali WarCow");
    window->btn_compile_lm->click();
    // The file is named after the mesh, TCowMesh, and not after the class or its description. The
    // description appears inside, as the model's name.
    const std::optional<std::vector<std::uint8_t>> entry =
        ZipArchive::ReadEntry(home / "CustomModels" / "TCowMesh.plkez", "TCowMesh.plke");
    ASSERT_TRUE(entry.has_value()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(IniFile::Parse(std::string(entry->begin(), entry->end())).ReadString("Model", "Name"),
              "Nali WarCow");
}

// The window with a game model chosen, saved where the variable says (the
// manual's picture).
TEST_F(ModelCompilerTest, Screenshot) {
    const char* target = std::getenv("PELLISCA_MODEL_COMPILER_SCREENSHOT");
    // Making the picture is opt-in: without the variable the test is skipped before any window
    // opens.
    if (!target) {
        GTEST_SKIP() << OptIn("PELLISCA_MODEL_COMPILER_SCREENSHOT", "<file>");
    }
    const std::filesystem::path data = SharedTestData();
    Open();
    if (!data.empty()) {
        // With the game's data, the folders are laid out like an installed game, so that the path
        // seen in the picture looks natural.
        const std::filesystem::path system = home / "UnrealTournament" / "System";
        std::filesystem::create_directories(system);
        for (const char* name : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
            std::filesystem::copy_file(data / "playermesh" / name, system / name);
        }
        ChoosePackage(system / "multimesh.int", true);
    } else {
        // Without the shared data the small soldier package still gives a picture.
        ChoosePackage(soldierPackage, false);
    }
    window->show();
    // Waits at most 300 rounds of 10 ms, about 3 seconds, for the 3D view to get its context. With
    // no view at all the loop ends at once, and a view that never becomes valid doesn't hang the
    // test.
    for (int round = 0; round < 300 && window->ModelPreview && !window->ModelPreview->isValid();
         ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // Another 20 rounds, about 200 ms, give layout and drawing time to settle before the window is
    // grabbed.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(window->grab().save(QString::fromUtf8(target)));
}

} // namespace
} // namespace pellisca::test
