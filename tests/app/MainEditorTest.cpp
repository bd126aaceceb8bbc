/*
 * Selects, paints, saves, reverts and deletes textures through the project window, and checks that
 * the editor panel, the texture, the project's modified flag and the bitmap on disk agree. The
 * usual path is to open a project, select a texture node so that the panel takes its texture, and
 * send mouse events to the preview image; the stroke changes the texture's bitmap, and its
 * palettes and processed image are made again from that. The panel points at the texture inside
 * the node, so it has to let go when the node or the project goes away.
 */
#include "ProjectWindowFixture.h"
#include "app/ProjectOptionsPage.h"
#include "app/QtPrompt.h"
#include "app/TextureEditorPanel.h"
#include "app/TexturePreviewImage.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>

// A key press as the window system delivers it, through the shortcut map
// (QtGui's own entry, the one QTest's key clicks use).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace pellisca::test {
namespace {

// Decodes the file anew at every call, so it shows what has reached the disk and not what the
// editor holds in memory.
Bitmap ReadBmp(const std::filesystem::path& file) {
    return DecodeBmp(ReadFileBytes(file));
}

class MainEditorTest : public ProjectWindowTest {
protected:
    void OpenProject() { OpenRedSkinProject(); }
    // Finds the node by its captions at every call. It gives null once the texture is deleted, and
    // a pointer from an earlier call must not be used after that.
    ProjectNode* BodyTexture() { return Node({"Red (reds)", "Body", "< Default > ()"}); }
    // Needs an existing window, so a test opens or starts one before it uses the editor.
    app::TextureEditorPanel& Editor() { return *window->TextureEditor; }
    // Plays one whole stroke as press, move and release. The points are in the preview image's own
    // coordinates and match bitmap pixels only while the view is unscaled: at a zoom of 4, the
    // point (1,1) would still lie in pixel (0,0).
    void Stroke(QPoint from, QPoint to) {
        QWidget* image = Editor().texture_preview_image;
        Mouse(image, QEvent::MouseButtonPress, from);
        Mouse(image, QEvent::MouseMove, to);
        Mouse(image, QEvent::MouseButtonRelease, to);
    }
};

TEST_F(MainEditorTest, SelectingATextureShowsItInTheEditorAndOtherNodesClearIt) {
    OpenProject();
    ASSERT_EQ(window->findChild<app::TextureEditorPanel*>("TextureEditor"), &Editor());
    ASSERT_TRUE(Editor().isVisibleTo(window.get()));

    ProjectNode* texture = BodyTexture();
    ASSERT_NE(texture, nullptr);
    window->SelectNode(texture);
    // Compares addresses: the editor must work on the node's own texture, since strokes in a copy
    // would not reach the project.
    EXPECT_EQ(Editor().Texture(), &texture->Texture());
    EXPECT_TRUE(window->PanelEditor->isEnabled());
    EXPECT_TRUE(Editor().ToolArea->isVisibleTo(window.get()));
    EXPECT_TRUE(Editor().PaintTools->isVisibleTo(window.get()));
    EXPECT_EQ(Editor().View().Width(), texture->Texture().Bitmap.Width());
    EXPECT_EQ(Editor().View().Pixels(), texture->Texture().Bitmap.Pixels());
    EXPECT_NE(window->StatusBarText->text().toStdString().find("body.bmp (4x4)"), std::string::npos)
        << window->StatusBarText->text().toStdString();

    // The section is selected straight after the texture, so that round shows the clearing; the
    // skin then shows that an already cleared panel stays clear.
    for (ProjectNode* other : {Node({"Red (reds)", "Body"}), Node({"Red (reds)"})}) {
        window->SelectNode(other);
        EXPECT_EQ(Editor().Texture(), nullptr);
        EXPECT_TRUE(Editor().View().Empty());
        EXPECT_FALSE(window->PanelEditor->isEnabled());
        EXPECT_FALSE(Editor().ToolArea->isVisibleTo(window.get()));
    }
}

TEST_F(MainEditorTest, AStrokeRegeneratesThePalettesMarksTheProjectAndCtrlZUndoesIt) {
    OpenProject();
    // Qt matches a window shortcut only in the active window, so the window is shown and activated
    // before any key is sent.
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ProjectNode* node = BodyTexture();
    TObjetoTextura& texture = node->Texture();
    window->SelectNode(node);
    const Bitmap before = texture.Bitmap;
    // Holding the old palette keeps its memory in use, so a new palette cannot get the same
    // address and the later comparison of pointers is reliable.
    const std::shared_ptr<const Palette> paletteBefore = texture.Palette;
    // Saved first so that the modified flags checked after the stroke can only come from the
    // stroke.
    window->SaveProjectCommand(false);
    ASSERT_FALSE(window->Session().Modified());

    Editor().SetPaintColour(QColor(255, 0, 0));
    // Full intensity and a brush of one pixel give exact results: the touched pixels become pure
    // red and pixel (3,3) keeps its colour.
    Editor().brush_intensity->setValue(100);
    Editor().brush_size->setValue(1);
    Stroke({1, 1}, {2, 2});

    EXPECT_TRUE(PixelOf(texture.Bitmap, 1, 1) == (Rgb{255, 0, 0}));
    EXPECT_TRUE(PixelOf(texture.Bitmap, 2, 2) == (Rgb{255, 0, 0}));
    EXPECT_TRUE(PixelOf(texture.Bitmap, 3, 3) == PixelOf(before, 3, 3));
    EXPECT_TRUE(texture.Modified);
    EXPECT_TRUE(window->Session().CurrentProject()->Modified);
    EXPECT_TRUE(window->Session().Modified());
    // The palettes were made again from the painted image.
    ASSERT_TRUE(texture.Processed.has_value());
    EXPECT_TRUE(PixelOf(*texture.Processed, 1, 1) == (Rgb{255, 0, 0}));
    EXPECT_NE(texture.Palette, paletteBefore);
    EXPECT_TRUE(prompt.Log.empty());

    auto* undo = window->findChild<QShortcut*>("ShortcutUndoEditedTexture");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->key(), QKeySequence(QKeySequence::Undo));
    // The result is true when a shortcut took the key. With no focused widget the window itself
    // receives it.
    EXPECT_TRUE(
        qt_sendShortcutOverrideEvent(window->focusWidget() ? window->focusWidget() : window.get(),
                                     0, Qt::Key_Z, Qt::ControlModifier, "z"));
    EXPECT_EQ(texture.Bitmap.Pixels(), before.Pixels());
    EXPECT_EQ(Editor().View().Pixels(), before.Pixels());
    // Undo has to reach the processed image too; restoring the bitmap alone would leave the two
    // showing different pictures.
    EXPECT_TRUE(PixelOf(*texture.Processed, 1, 1) == PixelOf(before, 1, 1));
    // Redo brings the stroke back.
    auto* redo = window->findChild<QShortcut*>("ShortcutRedoEditedTexture");
    ASSERT_NE(redo, nullptr);
    // Emits the shortcut's signal directly, so this step depends neither on the focus nor on the
    // platform's key for redo.
    redo->activated();
    EXPECT_TRUE(PixelOf(texture.Bitmap, 1, 1) == (Rgb{255, 0, 0}));

    // A text field with the focus keeps Ctrl+Z for itself.
    window->PageControl->setCurrentWidget(window->TabProjectOptions);
    // A field on a hidden page cannot take the focus, so its page is brought to the front first.
    QLineEdit* field = window->OptionsPage->umod_productname;
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // False means that no shortcut took the key, and the red pixel checked next shows that the
    // stroke was not undone.
    EXPECT_FALSE(qt_sendShortcutOverrideEvent(field, 0, Qt::Key_Z, Qt::ControlModifier, "z"));
    EXPECT_TRUE(PixelOf(texture.Bitmap, 1, 1) == (Rgb{255, 0, 0}));
}

// The desktop's message boxes for the texture save question, the scripted
// person for everything else.
class DesktopTextureQuestion : public Prompt {
public:
    // Keeps only a reference, so the recording prompt must outlive this object.
    explicit DesktopTextureQuestion(RecordingPrompt& recording) : recording_(recording) {}

    bool Ask(const std::string& c, const std::string& t) override {
        return IsTextureQuestion(t) ? desktop_.Ask(c, t) : recording_.Ask(c, t);
    }
    bool AskDefaultYes(const std::string& c, const std::string& t) override {
        return IsTextureQuestion(t) ? desktop_.AskDefaultYes(c, t) : recording_.AskDefaultYes(c, t);
    }
    // Three-way questions go to the script whatever their text, so a test that expects one fills
    // ThreeWayAnswers.
    PromptAnswer AskYesNoCancel(const std::string& c, const std::string& t) override {
        return recording_.AskYesNoCancel(c, t);
    }
    void Message(const std::string& c, const std::string& t, MessageKind k) override {
        recording_.Message(c, t, k);
    }
    void BeginWait(const std::string& t, bool p) override { recording_.BeginWait(t, p); }
    void SetWaitText(const std::string& t) override { recording_.SetWaitText(t); }
    void SetProgress(int percent) override { recording_.SetProgress(percent); }
    void EndWait() override { recording_.EndWait(); }
    void BeginBusy() override { recording_.BeginBusy(); }
    void EndBusy() override { recording_.EndBusy(); }
    void ProcessEvents() override { recording_.ProcessEvents(); }

private:
    // Only the start of the text decides, so a change to the wording of the question would send it
    // to the script and no message box would open.
    static bool IsTextureQuestion(const std::string& text) {
        return text.starts_with("Save modified texture ");
    }

    RecordingPrompt& recording_;
    // A real message box is needed here, because the default button and the Enter key are what the
    // test is about.
    app::QtPrompt desktop_{nullptr};
};

// Ctrl+S and closing the program ask "Save modified texture ...?" with Yes as
// the default button: Enter keeps the strokes in the texture's file.
TEST_F(MainEditorTest, EnterInTheSaveModifiedTextureQuestionKeepsTheStrokes) {
    for (const bool closing : {false, true}) {
        const char* label = closing ? "close" : "Ctrl+S";
        // Both rounds use the same project file name, so the second must not find the file the
        // first one saved.
        std::filesystem::remove(home / "tsolSkinsRed.plk");
        // The window is given this object's address. It is therefore made before the window and,
        // at the end of the round, outlives it.
        DesktopTextureQuestion person(prompt);
        OpenRedSkinProject(&person);
        ProjectNode* node = BodyTexture();
        TObjetoTextura& texture = node->Texture();
        window->SelectNode(node);
        Editor().SetPaintColour(QColor(255, 0, 0));
        Editor().brush_intensity->setValue(100);
        Editor().brush_size->setValue(1);
        Stroke({1, 1}, {1, 1});
        ASSERT_TRUE(texture.Modified) << label;
        const std::filesystem::path file = texture.Filename;
        // Makes sure the file is not red yet; otherwise the same check after the save would pass
        // without anything having been written.
        ASSERT_FALSE(PixelOf(ReadBmp(file), 1, 1) == (Rgb{255, 0, 0})) << label;

        std::string asked;
        bool defaultIsYes = false;
        // Installed before the command, because the command waits for the answer and the box can
        // only be reached from inside that wait. The captured locals live until the end of the
        // round.
        OnNextMessageBox([&](QMessageBox& box) {
            asked = box.text().toStdString();
            defaultIsYes = box.defaultButton() == box.button(QMessageBox::Yes);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
        });
        if (closing) {
            // This question bypasses the desktop's boxes, so closing needs a scripted answer,
            // while Ctrl+S queues none.
            prompt.ThreeWayAnswers = {PromptAnswer::Yes};
            EXPECT_TRUE(window->close()) << label;
        } else {
            ASSERT_EQ(window->mnu_SaveProject->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
            window->mnu_SaveProject->trigger();
        }
        // The variable is still empty if no box opened, so this also catches a question that was
        // not asked.
        EXPECT_EQ(asked, "Save modified texture Red/Body/" + node->Caption() + " ?") << label;
        EXPECT_TRUE(defaultIsYes) << label;
        EXPECT_TRUE(PixelOf(ReadBmp(file), 1, 1) == (Rgb{255, 0, 0})) << label;
        EXPECT_FALSE(texture.Modified) << label;
        // Destroys the window while the prompt it uses still exists; left to the next round, it
        // would hold the address of a destroyed object.
        window.reset();
    }
}

TEST_F(MainEditorTest, RevertLeavesTheProjectAsItWas) {
    OpenProject();
    ProjectNode* node = BodyTexture();
    window->SelectNode(node);
    const Bitmap before = node->Texture().Bitmap;
    Editor().SetPaintColour(QColor(0, 255, 0));
    Editor().brush_intensity->setValue(100);
    Stroke({2, 2}, {2, 2});
    ASSERT_NE(node->Texture().Bitmap.Pixels(), before.Pixels());
    // The painted image now belongs to a project that counts as saved, so a revert that marked the
    // project as modified would show in the flag below.
    window->SaveProjectCommand(false);
    ASSERT_FALSE(window->Session().Modified());

    Editor().btn_RevertEditedTexture->click();
    EXPECT_EQ(node->Texture().Bitmap.Pixels(), before.Pixels());
    EXPECT_FALSE(node->Texture().Modified);
    EXPECT_FALSE(window->Session().Modified());
    // The processed image must follow the revert as well, not just the bitmap.
    EXPECT_TRUE(PixelOf(*node->Texture().Processed, 2, 2) == PixelOf(before, 2, 2));
}

TEST_F(MainEditorTest, TheEditorLetsGoOfTexturesThatGoAway) {
    OpenProject();
    window->SelectNode(BodyTexture());
    ASSERT_NE(Editor().Texture(), nullptr);
    // Deleting the shown texture.
    RunPopup(BodyTexture(), window->popuparbol_DeleteTexture);
    EXPECT_EQ(BodyTexture(), nullptr);
    // The deleted node held the texture, so a pointer kept by the editor would lead to memory that
    // is gone.
    EXPECT_EQ(Editor().Texture(), nullptr);
    EXPECT_TRUE(Editor().View().Empty());

    // Replacing the project.
    ProjectNode* head = nullptr;
    // Every texture node visited overwrites head, so the last one is used. The body's texture is
    // already deleted, which leaves the other textures of the project.
    ForEachNode(window->Session().CurrentProject()->Root(), [&](ProjectNode& n) {
        if (n.Level() == NodeLevel::Texture) {
            head = &n;
        }
    });
    ASSERT_NE(head, nullptr);
    window->SelectNode(head);
    ASSERT_EQ(Editor().Texture(), &head->Texture());
    prompt.Answers = {false}; // do not save the old project
    NewProject("tsolSkinsBlue.plk");
    EXPECT_EQ(window->Session().CurrentProject()->File().filename(), "tsolSkinsBlue.plk");
    EXPECT_EQ(Editor().Texture(), nullptr);
}

TEST_F(MainEditorTest, ATreeChangeKeepsTheShownTextureAndItsZoom) {
    OpenProject();
    window->SelectNode(BodyTexture());
    // Index 2 enlarges four times: the image is 4 pixels wide and the view becomes 16.
    Editor().zoom->setCurrentIndex(2);
    ASSERT_EQ(Editor().View().Width(), 16);
    AddSkin("Blue", "blue");
    // The node is looked up again after the tree changed, and its texture must be the very one the
    // editor shows.
    EXPECT_EQ(Editor().Texture(), &BodyTexture()->Texture());
    EXPECT_EQ(Editor().zoom->currentIndex(), 2);
    EXPECT_EQ(Editor().View().Width(), 16);
}

TEST_F(MainEditorTest, ATextureChangedOnDiskIsShownAgain) {
    OpenProject();
    ProjectNode* node = BodyTexture();
    window->SelectNode(node);
    // With the slider at 0 the view is expected to hold the texture's own pixels, which the last
    // comparison relies on.
    Editor().tbSeeWire->setValue(0);
    const std::filesystem::path file = node->Texture().Filename;
    WriteTextureBmp(file, 4, 4, 7);
    // A rewrite right after the file was made can get the same time stamp. Moving the time 5
    // seconds ahead makes the change visible to a refresh that goes by file times.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    window->mnu_RefreshTextures->trigger();
    EXPECT_EQ(node->Texture().Bitmap.Pixels(), ReadBmp(file).Pixels());
    EXPECT_EQ(Editor().Texture(), &node->Texture());
    EXPECT_EQ(Editor().View().Pixels(), node->Texture().Bitmap.Pixels());
}

TEST_F(MainEditorTest, ExportTemplateTexturesWritesTheModelsWireBitmapsIntoTheChosenFolder) {
    WriteTextureBmp(home / "CustomModels" / "TestSoldierWire1.bmp", 8, 8, 3);
    WriteTextureBmp(home / "CustomModels" / "TestSoldierWire2.bmp", 8, 8, 4);
    Start();
    EXPECT_FALSE(window->mnu_Exporttemplatetextures->isEnabled());
    NewProject("tsolSkinsRed.plk");
    ASSERT_TRUE(window->mnu_Exporttemplatetextures->isEnabled());
    const std::filesystem::path out = home / "templates";
    std::filesystem::create_directories(out);
    int asked = 0;
    // Takes the place of the folder dialog. It refers to locals of this test, so it must not be
    // called after the test ends.
    Editor().ChooseFolder = [&]() -> std::optional<QString> {
        ++asked;
        return QString::fromStdString(out.string());
    };
    window->mnu_Exporttemplatetextures->trigger();
    EXPECT_EQ(asked, 1);
    // The exported name is the model's prefix, the section and Wire: TestSoldierWire1.bmp becomes
    // tsol1Wire.bmp with the same pixels.
    for (int section : {1, 2}) {
        const std::filesystem::path file = out / ("tsol" + std::to_string(section) + "Wire.bmp");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        EXPECT_EQ(
            ReadBmp(file).Pixels(),
            ReadBmp(home / "CustomModels" / ("TestSoldierWire" + std::to_string(section) + ".bmp"))
                .Pixels());
    }
    EXPECT_TRUE(prompt.Log.empty());

    // Cancelled: nothing written.
    std::filesystem::remove_all(out);
    // An empty optional stands for a cancelled dialog. The folder was removed first, so even
    // creating it again would be noticed.
    Editor().ChooseFolder = [] { return std::optional<QString>(); };
    window->mnu_Exporttemplatetextures->trigger();
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace pellisca::test
