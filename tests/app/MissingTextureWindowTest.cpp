// A texture whose file is missing in the window: marked in the tree, kept out
// of the editor, refused by the compile, located again; "Open in Image
// Editor" and the file watch that takes the saved image back.

#include "ProjectWindowFixture.h"
#include "app/ProgramLauncher.h"
#include "app/ProjectTreeModel.h"
#include "app/TextureEditorPanel.h"
#include "app/TextureTreeView.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/ImageLoader.h"
#include "platform/Settings.h"
#include "project/CompileProject.h"
#include "project/TreeView.h"

#include <QAction>
#include <QLabel>

namespace pellisca::test {
namespace {

// Records the programs the window would start, for the lifetime of the object.
class RecordingStarter {
public:
    struct Started {
        QString Program;
        QStringList Arguments;
    };
    RecordingStarter() {
        previous_ = app::SetProgramStarter([this](const QString& program, const QStringList& args) {
            Log.push_back({program, args});
            return Starts;
        });
    }
    ~RecordingStarter() { app::SetProgramStarter(std::move(previous_)); }
    RecordingStarter(const RecordingStarter&) = delete;
    RecordingStarter& operator=(const RecordingStarter&) = delete;

    std::vector<Started> Log;
    bool Starts = true;

private:
    app::ProgramStartFunction previous_;
};

class MissingTextureWindowTest : public ProjectWindowTest {
protected:
    // The red skin project saved, its head image deleted and the project
    // opened again.
    void ReopenWithoutHeadImage() {
        OpenRedSkinProject();
        ASSERT_TRUE(window->SaveProjectCommand(false));
        headFile = HeadNode()->Texture().Filename;
        ASSERT_TRUE(std::filesystem::remove(headFile));
        window->LoadProject(window->Session().ProjectFile());
        ASSERT_NE(HeadNode(), nullptr) << ::testing::PrintToString(Captions());
    }
    ProjectNode* HeadNode() { return Node({"Red (reds)", "Head", "< Default >John (john)"}); }
    ProjectNode* BodyNode() { return Node({"Red (reds)", "Body", "< Default > ()"}); }

    std::filesystem::path headFile;
};

TEST_F(MissingTextureWindowTest, IsMarkedKeptOutOfTheEditorRefusedByTheCompileAndLocatedAgain) {
    ReopenWithoutHeadImage();
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    ProjectNode* head = HeadNode();
    ASSERT_TRUE(head->Texture().Missing);
    EXPECT_FALSE(window->Session().Modified());

    // The tree says so, with the path.
    const QModelIndex index = window->TreeModel->IndexOf(head);
    EXPECT_TRUE(window->TreeModel->data(index, app::ProjectTreeModel::MissingRole).toBool());
    const std::string tip =
        window->TreeModel->data(index, Qt::ToolTipRole).toString().toStdString();
    EXPECT_NE(tip.find(headFile.string() + " is missing"), std::string::npos) << tip;
    EXPECT_NE(tip.find("Locate..."), std::string::npos) << tip;
    EXPECT_FALSE(
        window->TreeModel
            ->data(window->TreeModel->IndexOf(BodyNode()), app::ProjectTreeModel::MissingRole)
            .toBool());

    EXPECT_EQ(LookOfTextureNode(*head).Text, "John  [missing]");
    // Drawn with a red cross over its box.
    window->resize(900, 600);
    window->show();
    QCoreApplication::processEvents();
    {
        const QRect cell = window->ArbolTexturas->visualRect(index);
        ASSERT_TRUE(cell.isValid());
        const QImage image = window->ArbolTexturas->viewport()->grab().toImage();
        const TextureCellLayout box = LayoutTextureCell(cell.left(), cell.top(), cell.bottom() + 1);
        int red = 0;
        for (int y = box.BoxTop; y < box.BoxBottom; ++y) {
            for (int x = box.BoxLeft; x < box.BoxRight; ++x) {
                const QColor pixel = image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
                red += pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80;
            }
        }
        EXPECT_GT(red, 4);
    }
    window->hide();

    // Selected: no image in the editor, the status bar names the file.
    window->SelectNode(head);
    EXPECT_EQ(window->TextureEditor->Texture(), nullptr);
    EXPECT_FALSE(window->PanelEditor->isEnabled());
    EXPECT_FALSE(window->mnu_OpenInImageEditor->isEnabled());
    EXPECT_EQ(window->StatusBarText->text().toStdString(), headFile.string() + " (missing)");

    // The popup offers Locate for it and the image editor for the others.
    struct Popup {
        ProjectNode* Node;
        bool Locate;
        bool Editor;
    };
    for (const Popup& popup : {Popup{head, true, false}, Popup{BodyNode(), false, true}}) {
        window->PreparePopup(popup.Node);
        window->PopupArbolPopup();
        EXPECT_EQ(window->popuparbol_Locate->isVisible(), popup.Locate) << popup.Node->Caption();
        EXPECT_EQ(window->popuparbol_OpenInImageEditor->isVisible(), popup.Editor)
            << popup.Node->Caption();
        EXPECT_TRUE(window->popuparbol_DeleteTexture->isVisible());
    }

    // The compile refuses at once, naming the file; nothing is written.
    prompt.Log.clear();
    window->mnu_CreateUTXINT->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(prompt.Log[0].Text.find(headFile.string() + " is missing"), std::string::npos)
        << prompt.Log[0].Text;
    EXPECT_FALSE(
        std::filesystem::exists(CompiledPackageFile(window->Session().CurrentProject()->File())));

    // Cancelled: nothing changes. Then a file of another name is chosen.
    files.Files.push_back(std::nullopt);
    const std::size_t asked = files.Log.size();
    RunPopup(head, window->popuparbol_Locate);
    EXPECT_TRUE(HeadNode()->Texture().Missing);
    ASSERT_EQ(files.Log.size(), asked + 1);
    EXPECT_EQ(files.Log.back().Kind, "open");
    EXPECT_EQ(files.Log.back().Request.Folder.toStdString(), headFile.parent_path().string())
        << "the dialog starts where the file was";
    const std::filesystem::path found = WriteTextureBmp(home / "found" / "new face.bmp", 8, 8, 5);
    files.Files.push_back(QString::fromStdString(found.string()));
    RunPopup(HeadNode(), window->popuparbol_Locate);
    head = HeadNode();
    ASSERT_NE(head, nullptr) << "the texture keeps its name";
    EXPECT_FALSE(head->Texture().Missing);
    EXPECT_EQ(head->Texture().Filename, found);
    EXPECT_EQ(head->Texture().Bitmap.Width(), 8);
    EXPECT_TRUE(head->Texture().Palette) << "the palettes take it in";
    EXPECT_TRUE(window->Session().Modified());
    EXPECT_FALSE(window->TreeModel
                     ->data(window->TreeModel->IndexOf(head), app::ProjectTreeModel::MissingRole)
                     .toBool());
    window->SelectNode(head);
    EXPECT_EQ(window->TextureEditor->Texture(), &head->Texture());
    EXPECT_TRUE(prompt.Log.size() == 1u) << prompt.Log.back().Text;
}

TEST_F(MissingTextureWindowTest, OpenInImageEditorHandsTheFileOverAndTheWatchTakesItBack) {
    OpenRedSkinProject();
    ProjectNode* body = BodyNode();
    const std::filesystem::path file = body->Texture().Filename;

    // The desktop's default program for the file.
    {
        RecordingUrlOpener urls;
        RunPopup(body, window->popuparbol_OpenInImageEditor);
        ASSERT_EQ(urls.Opened.size(), 1u);
        EXPECT_EQ(urls.Opened[0], QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }

    // A program of the person's choice, kept in the settings.
    const std::string program = "/opt/paint tool/bin/paint; rm -rf ~";
    prompt.TextAnswers.push_back(program);
    window->mnu_ImageEditorProgram->trigger();
    EXPECT_EQ(window->AppSettings().ImageEditor(), program);
    EXPECT_EQ(Settings(Settings::DefaultFile()).ImageEditor(), program);

    RecordingStarter started;
    window->SelectNode(body);
    ASSERT_TRUE(window->mnu_OpenInImageEditor->isEnabled());
    window->mnu_OpenInImageEditor->trigger();
    ASSERT_EQ(started.Log.size(), 1u);
    // The whole text is the program and the file its one argument: no shell
    // splits or reads either.
    EXPECT_EQ(started.Log[0].Program.toStdString(), program);
    EXPECT_EQ(started.Log[0].Arguments, QStringList{QString::fromStdString(file.string())});
    EXPECT_TRUE(prompt.Log.empty() || prompt.Log.back().Kind != "error");

    // A program that does not start is reported with its name.
    started.Starts = false;
    prompt.Log.clear();
    window->mnu_OpenInImageEditor->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_NE(prompt.Log[0].Text.find(program), std::string::npos) << prompt.Log[0].Text;

    // The editor saves: the watch brings the image back.
    WriteTextureBmp(file, 4, 4, 9);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    window->TimerRefrescoTexturasTimer();
    EXPECT_EQ(body->Texture().Bitmap.Pixels(), LoadImageFile(file).Pixels());

    // Empty again: the desktop's program.
    prompt.TextAnswers.push_back("");
    window->mnu_ImageEditorProgram->trigger();
    EXPECT_EQ(window->AppSettings().ImageEditor(), "");
}

} // namespace
} // namespace pellisca::test
