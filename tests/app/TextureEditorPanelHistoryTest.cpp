/*
 * Paints into a texture through the editor panel of a running main window and follows the undo
 * history by comparing whole pixel buffers. SetUp opens the project and selects the body texture,
 * so painting goes to the node that Texture() reads. One test walks the history with key presses;
 * the other changes the texture's file between refreshes and checks when the question appears and
 * that undo reaches back across a reload.
 */
#include "ProjectWindowFixture.h"
#include "app/TextureEditorPanel.h"
#include "app/TexturePreviewImage.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/ImageLoader.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <chrono>
#include <filesystem>
#include <vector>

// A key press as the window system delivers it, through the shortcut map.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace pellisca::test {
namespace {

// The editor's history in the main window, and the texture file watch
// meeting unsaved strokes.
class TextureEditorPanelHistoryTest : public ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        OpenRedSkinProject();
        node = Node({"Red (reds)", "Body", "< Default > ()"});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use node
        // without a check.
        ASSERT_NE(node, nullptr);
        window->show();
        // Qt matches window shortcuts only in the active window, so without this the simulated
        // keys would not reach undo and redo.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        window->SelectNode(node);
        Editor().brush_size->setValue(1);
        Editor().brush_intensity->setValue(100);
    }
    app::TextureEditorPanel& Editor() { return *window->TextureEditor; }
    TObjetoTextura& Texture() { return node->Texture(); }
    // Stroke n: a dot of its own colour at a place of its own.
    void Dot(int n) {
        // n = 6 gives the colour (60, 249, 18) at (2, 1). There are 16 places, so strokes 16 to 24
        // paint over those of 0 to 8 in another colour; n must stay at 25 or below to keep the red
        // value within 255.
        Editor().SetPaintColour(QColor(10 * n, 255 - n, 3 * n));
        const QPoint at(n % 4, (n / 4) % 4);
        QWidget* image = Editor().texture_preview_image;
        Mouse(image, QEvent::MouseButtonPress, at);
        Mouse(image, QEvent::MouseButtonRelease, at);
    }
    bool Key(int key, Qt::KeyboardModifiers modifiers) {
        QObject* target = window->focusWidget() ? window->focusWidget() : window.get();
        return qt_sendShortcutOverrideEvent(target, 0, key, modifiers);
    }
    // Writes new pixels into the texture's file, with a later file time.
    void ChangeFileOnDisk(int value, int seconds) {
        const std::filesystem::path file = Texture().Filename;
        WriteTextureBmp(file, 4, 4, value);
        // Times set ahead of the clock by growing amounts (5, 10, 15 seconds) make each change
        // differ from the last, even when the writes fall within one tick of the file system's
        // clock.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(seconds));
    }

    ProjectNode* node = nullptr;
};

TEST_F(TextureEditorPanelHistoryTest, CtrlZStepsBackThroughTwentyFiveStrokesAndCtrlYForward) {
    // states[n] holds the pixels after n strokes, with the unpainted texture at 0, so 25 strokes
    // give 26 entries.
    std::vector<std::vector<std::uint8_t>> states{Texture().Bitmap.Pixels()};
    for (int n = 0; n < 25; ++n) {
        Dot(n);
        states.push_back(Texture().Bitmap.Pixels());
    }
    ASSERT_NE(states[24], states[25]);
    for (int n = 25; n > 0; --n) {
        ASSERT_TRUE(Key(Qt::Key_Z, Qt::ControlModifier)) << "Ctrl+Z " << n;
        ASSERT_EQ(Texture().Bitmap.Pixels(), states[static_cast<std::size_t>(n - 1)]) << n;
    }
    EXPECT_EQ(Editor().View().Pixels(), states[0]);
    EXPECT_FALSE(Editor().btn_UndoEditedTexture->isEnabled());
    // The result is ignored, as the history is used up by now; what counts is that the pixels stay
    // unchanged.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texture().Bitmap.Pixels(), states[0]) << "nothing older";

    for (int n = 1; n <= 25; ++n) {
        // Odd steps use Ctrl+Shift+Z and even ones Ctrl+Y, so one walk covers both keys for redo.
        const bool shiftZ = n % 2 == 1;
        ASSERT_TRUE(shiftZ ? Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
                           : Key(Qt::Key_Y, Qt::ControlModifier))
            << "redo " << n;
        ASSERT_EQ(Texture().Bitmap.Pixels(), states[static_cast<std::size_t>(n)]) << n;
    }
    EXPECT_EQ(Editor().View().Pixels(), states[25]);
    EXPECT_TRUE(Texture().Modified);
    EXPECT_TRUE(window->Session().Modified());

    // The Undo button is the same step back.
    Editor().btn_UndoEditedTexture->click();
    EXPECT_EQ(Texture().Bitmap.Pixels(), states[24]);
}

TEST_F(TextureEditorPanelHistoryTest, AChangedFileWithUnsavedStrokesAsksBeforeReloading) {
    Dot(1);
    Dot(6);
    const std::vector<std::uint8_t> painted = Texture().Bitmap.Pixels();
    ASSERT_TRUE(Texture().Modified);

    // No: the strokes stay, and the same file time is not asked about again.
    ChangeFileOnDisk(7, 5);
    prompt.Log.clear();
    prompt.Answers = {false};
    window->mnu_RefreshTextures->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_EQ(prompt.Log[0].Caption, "Texture changed on disk");
    EXPECT_NE(prompt.Log[0].Text.find(Texture().Filename.string()), std::string::npos);
    EXPECT_NE(prompt.Log[0].Text.find("lose your edits?"), std::string::npos);
    EXPECT_EQ(Texture().Bitmap.Pixels(), painted);
    EXPECT_TRUE(Texture().Modified);
    window->mnu_RefreshTextures->trigger();
    EXPECT_EQ(prompt.Log.size(), 1u) << "asked once per change";
    EXPECT_EQ(Texture().Bitmap.Pixels(), painted);

    // Another change, Yes: the file is shown, and Ctrl+Z still brings the
    // strokes back.
    ChangeFileOnDisk(9, 10);
    prompt.Answers = {true};
    window->mnu_RefreshTextures->trigger();
    ASSERT_EQ(prompt.Log.size(), 2u);
    const std::vector<std::uint8_t> fromFile = LoadImageFile(Texture().Filename).To24Bit().Pixels();
    EXPECT_EQ(Texture().Bitmap.Pixels(), fromFile);
    EXPECT_EQ(Editor().View().Pixels(), fromFile);
    EXPECT_FALSE(Texture().Modified);
    // The reload is itself a step in the history, so one undo returns to the painted pixels from
    // before it.
    Editor().btn_UndoEditedTexture->click();
    EXPECT_EQ(Texture().Bitmap.Pixels(), painted);

    // Without unsaved strokes a change is reloaded without a question.
    Editor().btn_SaveEditedTexture->click();
    // The strokes brought back by undo were saved above, so this change meets nothing unsaved and
    // the log must stay at two entries.
    ChangeFileOnDisk(3, 15);
    window->mnu_RefreshTextures->trigger();
    EXPECT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(Texture().Bitmap.Pixels(), LoadImageFile(Texture().Filename).To24Bit().Pixels());
}

} // namespace
} // namespace pellisca::test
