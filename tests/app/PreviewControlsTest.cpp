/*
 * Drives the preview's controls and checks that three layers stay in step: the widgets, the lists
 * and switches of the preview object, and the scene with its actors, clock and textures. A choice
 * in a widget passes through the window to the preview, which changes the scene; after a change
 * made directly on the preview, SyncPreview brings the widgets and the timer back in line. Timer
 * handlers are called directly, so no test waits for a tick. Most of the tests start from the red
 * skin project, whose body has a default texture and whose head has only John's face.
 */
#include "app/PreviewControls.h"

#include "PreviewFixture.h"
#include "app/PreviewView.h"
#include "app/ProjectOptionsPage.h"
#include "app/TextureEditorPanel.h"
#include "app/TexturePreviewImage.h"
#include "fixtures/SkipReasons.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedLayout>
#include <QThread>
#include <QTimer>

namespace pellisca::test {
namespace {

// Gives the texts in the order shown, so one comparison with a vector checks content, order and
// count together. An empty box gives an empty vector.
std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) {
        items.push_back(box->itemText(i).toStdString());
    }
    return items;
}

std::vector<std::string> Items(const QListWidget* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) {
        items.push_back(box->item(i)->text().toStdString());
    }
    return items;
}

using PreviewControlsTest = PreviewWindowTest;

TEST_F(PreviewControlsTest, ControlsCarryTheirNamesAndTexts) {
    Start();
    struct Named {
        const char* Name;
        const char* Text;
    };
    for (const Named& named :
         {Named{"cbMasking", "Enable Masking"}, Named{"btn_refresh", "Refresh"},
          Named{"btn_animationstopped", "Play"}}) {
        // Both check boxes and push buttons derive from QAbstractButton, so one loop covers them.
        // findChild searches all levels below the window by object name.
        auto* button = window->findChild<QAbstractButton*>(named.Name);
        ASSERT_NE(button, nullptr) << named.Name;
        EXPECT_EQ(button->text().toStdString(), named.Text);
    }
    app::PreviewControls& c = *window->PanelPreviewControls;
    EXPECT_TRUE(c.cbMasking->isChecked());
    // The button shows its state through its text, "Play" or "Pause", and not by staying pressed.
    EXPECT_FALSE(c.btn_animationstopped->isCheckable());
    for (const char* name :
         {"skin_selection", "team_selection", "face_selection", "animseq_selection"}) {
        EXPECT_NE(window->findChild<QComboBox*>(name), nullptr) << name;
    }
    auto* group = window->findChild<QGroupBox*>("GroupPresets");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Camera Presets");
    auto* presets = group->findChild<QListWidget*>("presets");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->toolTip(), "Double-click to use; Right-click for popup menu");

    auto* popup = window->findChild<QMenu*>("PopupPresets");
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> entries;
    for (QAction* item : popup->actions()) {
        // Separators carry neither name nor text and would add blank entries to the list compared
        // below.
        if (!item->isSeparator()) {
            entries.push_back(item->objectName().toStdString() + " " + item->text().toStdString());
        }
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"mnu_PresetNew New...", "mnu_PresetRemove Remove",
                                                 "mnu_PresetRename Rename...",
                                                 "mnu_PresetSet Set with Current values",
                                                 "mnu_PresetSaveinPLKE Save this presets"}));

    EXPECT_EQ(window->PanelPreview->toolTip().toStdString(),
              "Left-Click rotates;Wheel or Left+Right-click zooms;Right-Click pans (XY);"
              "Ctrl+Right-Click pans (ZY)");
    EXPECT_EQ(window->mnu_SavePreviewImage->text(), "Save Preview Image...");
    // No project is open yet, so there is nothing to save as an image or to control.
    EXPECT_FALSE(window->mnu_SavePreviewImage->isEnabled());
    EXPECT_FALSE(c.isEnabled());
    // Either the 3D view or the text saying why there is none.
    if (window->GLSceneViewer) {
        EXPECT_EQ(window->GLSceneViewer->parentWidget(), window->PanelPreview);
    } else {
        EXPECT_FALSE(window->PreviewProblem->text().isEmpty());
    }
}

TEST_F(PreviewControlsTest, OpeningAProjectStartsThePreviewAndTheControlsShowItsLists) {
    OpenRedSkinProject();
    // The skin added to the new project is the one shown.
    EXPECT_EQ(Items(window->PanelPreviewControls->skin_selection),
              (std::vector<std::string>{"Red (reds)"}));
    EXPECT_EQ(window->PanelPreviewControls->skin_selection->currentIndex(), 0);
    // Saving first gives the load below a file that holds the skin, so the lists are then checked
    // as filled from disk and not from the edits just made.
    ASSERT_TRUE(window->SaveProjectCommand(false));
    // Emptied so that the text searched for below can only come from this load.
    prompt.WaitTexts.clear();
    window->LoadProject(window->Session().ProjectFile());
    EXPECT_NE(
        std::find(prompt.WaitTexts.begin(), prompt.WaitTexts.end(), "Initializing preview..."),
        prompt.WaitTexts.end());
    ASSERT_TRUE(window->PreviewReady());
    app::PreviewControls& c = *window->PanelPreviewControls;
    EXPECT_TRUE(window->PanelPreview->isEnabled());
    EXPECT_TRUE(c.isEnabled());
    EXPECT_EQ(window->LabelModelInfo->text(), "Test Soldier");

    EXPECT_EQ(Items(c.skin_selection), (std::vector<std::string>{"Red (reds)"}));
    EXPECT_EQ(Items(c.team_selection), (std::vector<std::string>{"< Default >"}));
    EXPECT_EQ(Items(c.face_selection), (std::vector<std::string>{"< Default >", "John"}));
    EXPECT_EQ(Items(c.animseq_selection), (std::vector<std::string>{"None", "Breath1"}));
    EXPECT_EQ(Items(c.presets), (std::vector<std::string>{"Front"}));
    // Each combo box is paired with the preview's own list. The selected index is kept on both
    // sides, and a mismatch would mean the model shows something other than the box says.
    for (auto [box, list] : {std::pair{c.skin_selection, &window->Preview->skin_selection},
                             std::pair{c.team_selection, &window->Preview->team_selection},
                             std::pair{c.face_selection, &window->Preview->face_selection},
                             std::pair{c.animseq_selection, &window->Preview->animseq_selection}}) {
        EXPECT_EQ(box->currentIndex(), list->Selected) << box->objectName().toStdString();
    }
    EXPECT_EQ(c.presets->currentRow(), 0);
    // "Breath1" plays from the start.
    EXPECT_TRUE(window->Preview->Scene.Clock.Enabled);
    EXPECT_TRUE(window->TimerAnimation->isActive());
    // Actor 1 is the body, a box: six sides of two triangles each make 12 faces.
    EXPECT_EQ(window->Preview->Scene.Actor(1).Mesh().Faces.size(), 12u);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

TEST_F(PreviewControlsTest, WithoutLoadAnimationsTheNextModelStandsStill) {
    Start();
    // The entry starts checked, so triggering it turns loading off. It has to happen before the
    // project is made, because the setting applies when a model is loaded.
    window->mnu_LoadAnimations->trigger();
    ASSERT_FALSE(window->mnu_LoadAnimations->isChecked());
    NewProject("tsolSkinsRed.plk");
    ASSERT_TRUE(window->PreviewReady());
    EXPECT_EQ(Items(window->PanelPreviewControls->animseq_selection),
              (std::vector<std::string>{"None"}));
    // The mesh file has two frames; with animations left out just one is kept, and the timer has
    // nothing to drive.
    EXPECT_EQ(window->Preview->Scene.Actor(1).FrameCount(), 1);
    EXPECT_FALSE(window->TimerAnimation->isActive());
}

TEST_F(PreviewControlsTest, ChoicesRedrawTheModelAndTreeEditsKeepThem) {
    OpenRedSkinPreview();
    app::PreviewControls& c = *window->PanelPreviewControls;
    TScene& scene = window->Preview->Scene;
    // The head has only John's face: the default face shows no texture.
    EXPECT_TRUE(scene.Actor(1).Material.TextureEnabled);
    EXPECT_FALSE(scene.Actor(2).Material.TextureEnabled);

    // Index 1 is "John" in the list "< Default >", "John".
    c.face_selection->setCurrentIndex(1);
    EXPECT_EQ(window->Preview->face_selection.Text(), "John");
    EXPECT_TRUE(scene.Actor(2).Material.TextureEnabled);

    // A new skin is the one the preview shows.
    AddSkin("Blue", "blue");
    // Blue is placed before Red, so Red moves from index 0 to 1. Blue has no textures or faces
    // yet, which empties the face list down to its default and leaves the body untextured.
    EXPECT_EQ(Items(c.skin_selection), (std::vector<std::string>{"Blue (blue)", "Red (reds)"}));
    EXPECT_EQ(c.skin_selection->currentText(), "Blue (blue)");
    EXPECT_EQ(window->Preview->skin_selection.Text(), "Blue (blue)");
    EXPECT_EQ(Items(c.face_selection), (std::vector<std::string>{"< Default >"}));
    EXPECT_FALSE(scene.Actor(1).Material.TextureEnabled);

    // Other tree edits keep the skin, team and face chosen.
    c.skin_selection->setCurrentIndex(1);
    // The face has to be chosen after the skin: index 1 exists only once Red's faces are back in
    // the list.
    c.face_selection->setCurrentIndex(1);
    // Called directly in place of a tree edit. It refills the lists, and the choices made above
    // have to survive that.
    window->PreviewListsHook(*window->Session().CurrentProject());
    EXPECT_EQ(c.skin_selection->currentText(), "Red (reds)");
    EXPECT_EQ(c.face_selection->currentText(), "John");
    EXPECT_TRUE(scene.Actor(2).Material.TextureEnabled);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

TEST_F(PreviewControlsTest, ChangedFilesAndFinishedStrokesShowOnTheModel) {
    OpenRedSkinPreview();
    // Held by reference, so each later Revision() reads the actor's current image and a rise means
    // that new pixels arrived.
    const TSceneImage& shown = window->Preview->Scene.Actor(1).Material.Texture;
    std::uint64_t before = shown.Revision();

    // The texture file changes on disk: the refresh timer's next tick.
    const std::filesystem::path file = Texture("body.bmp", 7);
    // The time is pushed five seconds on because the rewrite may fall within the file system's
    // time resolution of the first write, and would then look unchanged.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    window->TimerRefrescoTexturasTimer();
    EXPECT_GT(shown.Revision(), before);
    // A fresh baseline, so the stroke below is not credited with the reload.
    before = shown.Revision();

    ProjectNode* body = Node({"Red (reds)", "Body", "< Default > ()"});
    ASSERT_NE(body, nullptr);
    window->SelectNode(body);

    app::TextureEditorPanel& editor = *window->TextureEditor;
    editor.SetPaintColour(QColor(255, 0, 0));
    editor.brush_intensity->setValue(100);
    QWidget* image = editor.texture_preview_image;
    Mouse(image, QEvent::MouseButtonPress, {1, 1});
    Mouse(image, QEvent::MouseMove, {2, 2});
    // Press and move paint in the editor only; the model gets the result once, when the button is
    // released.
    EXPECT_EQ(shown.Revision(), before);
    Mouse(image, QEvent::MouseButtonRelease, {2, 2});
    EXPECT_GT(shown.Revision(), before);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

// "High resolution" is offered while the project makes DXT1 copies and
// puts them on the model.
TEST_F(PreviewControlsTest, HighResolutionToggleFollowsTheOption) {
    OpenRedSkinPreview();
    app::PreviewControls& c = *window->PanelPreviewControls;
    TPreview& preview = *window->Preview;
    // Counts the actors whose texture holds DXT1 data. Actors are numbered from 1, so the loop
    // runs up to and including ActorCount.
    const auto compressedActors = [&] {
        int count = 0;
        for (int n = 1; n <= TScene::ActorCount; ++n) {
            count += preview.Scene.Actor(n).Material.Texture.Dxt1().empty() ? 0 : 1;
        }
        return count;
    };
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // whenever the window is not shown.
    EXPECT_TRUE(c.cbHighResolution->isHidden());
    EXPECT_EQ(c.cbHighResolution->text(), "High resolution");

    window->OptionsPage->opt_highresolution->setCurrentIndex(1);
    EXPECT_FALSE(c.cbHighResolution->isHidden());
    EXPECT_EQ(compressedActors(), 0) << "off until the toggle is on";
    c.cbHighResolution->click();
    EXPECT_TRUE(preview.HighResolution);
    EXPECT_GT(compressedActors(), 0);
    // The same click takes the compressed copies off again, while the option still offers them.
    c.cbHighResolution->click();
    EXPECT_EQ(compressedActors(), 0);

    window->OptionsPage->opt_highresolution->setCurrentIndex(0);
    EXPECT_TRUE(c.cbHighResolution->isHidden());
}

TEST_F(PreviewControlsTest, SwitchesReachThePreviewAndTheClock) {
    OpenRedSkinPreview();
    app::PreviewControls& c = *window->PanelPreviewControls;
    TPreview& preview = *window->Preview;

    // Masking starts ticked, so one click switches it off.
    c.cbMasking->click();
    EXPECT_FALSE(preview.EnableMasking);
    // Pausing has to reach all three: the preview's flag, the scene's clock and the window's
    // timer.
    c.btn_animationstopped->click();
    EXPECT_TRUE(preview.AnimationStopped);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
    EXPECT_FALSE(window->TimerAnimation->isActive());
    c.btn_animationstopped->click();
    EXPECT_TRUE(preview.Scene.Clock.Enabled);
    EXPECT_TRUE(window->TimerAnimation->isActive());

    // The timer moves the animation on by the time gone, while the window shows.
    window->show();
    // The first tick uses up the time that has passed so far, so the position read next is a fair
    // starting point.
    window->TimerAnimationTimer();
    const TActor& actor = preview.Scene.Actor(1);
    // Frame and progress are added into one position: frame 1 at progress 0.25 gives 1.25.
    // Movement within a frame then shows as well as a step to the next. The later check asks for a
    // difference and not an increase, since a short sequence may have wrapped round to its start.
    const float before = static_cast<float>(actor.CurrentFrame) + actor.FrameProgress;
    QThread::msleep(30);
    window->TimerAnimationTimer();
    EXPECT_NE(static_cast<float>(actor.CurrentFrame) + actor.FrameProgress, before);

    // Index 0 is "None", which stops the clock and the timer without any pause.
    c.animseq_selection->setCurrentIndex(0);
    EXPECT_EQ(preview.animseq_selection.Selected, 0);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
    EXPECT_FALSE(window->TimerAnimation->isActive());

    // A refresh with no animation chosen must raise no message.
    c.btn_refresh->click();
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

// After every step the animation button offers the opposite of what the
// model does, and the timer runs exactly while the model moves.
TEST_F(PreviewControlsTest, TheAnimationButtonSaysWhatAClickWillDo) {
    OpenRedSkinPreview();
    auto* button = window->findChild<QPushButton*>("btn_animationstopped");
    ASSERT_NE(button, nullptr);
    app::PreviewControls& c = *window->PanelPreviewControls;
    TPreview& preview = *window->Preview;
    // Checks the clock, the timer, the button's text and whether it can be pressed as one state,
    // since they have to change together. The step's name is added to any failure, because the
    // same lines run for every step.
    auto expectShown = [&](const char* step, bool moving, bool enabled = true) {
        SCOPED_TRACE(step);
        EXPECT_EQ(preview.Scene.Clock.Enabled, moving);
        EXPECT_EQ(window->TimerAnimation->isActive(), moving);
        EXPECT_EQ(button->text().toStdString(), moving ? "Pause" : "Play");
        EXPECT_EQ(button->isEnabled(), enabled);
    };
    expectShown("project open: Breath1 plays", true);
    button->click();
    expectShown("paused", false);
    // The signal is sent directly, which spares a real double click on an item in a list that may
    // not be shown. A preset moves the camera and must leave the animation as it was, paused here
    // and playing further down.
    emit c.presets->itemDoubleClicked(c.presets->item(0));
    expectShown("a preset while paused", false);
    button->click();
    expectShown("playing again", true);
    emit c.presets->itemDoubleClicked(c.presets->item(0));
    expectShown("a preset while playing", true);

    // With "None" there is nothing to play, so the button is disabled as well as reading "Play".
    // Choosing Breath1 again starts it at once, because the person had not paused.
    c.animseq_selection->setCurrentIndex(0);
    expectShown("None: nothing to play", false, false);
    c.animseq_selection->setCurrentIndex(1);
    expectShown("Breath1 chosen again", true);

    // A frame shown on its own holds the model; Play sets it moving again.
    preview.ShowFrame(1);
    // ShowFrame() was called on the preview and not through a control, so the window has to be
    // told to bring the button and timer in line.
    window->SyncPreview();
    expectShown("a frame stepped to", false);
    button->click();
    expectShown("played from the frame", true);

    // Paused, another animation chosen or the project opened again stays
    // paused, and the button offers to play.
    button->click();
    // The detour through "None" is needed: setting a combo box to the index it already has sends
    // no signal.
    c.animseq_selection->setCurrentIndex(0);
    c.animseq_selection->setCurrentIndex(1);
    expectShown("another animation while paused", false);
    ASSERT_TRUE(window->SaveProjectCommand(false));
    // Being paused belongs to the person's choice and not to the project, so it outlasts the load.
    window->LoadProject(window->Session().ProjectFile());
    ASSERT_TRUE(window->PreviewReady());
    expectShown("the project opened again while paused", false);
    button->click();
    expectShown("played after opening", true);
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

TEST_F(PreviewControlsTest, AFailingViewShowsWhyAndTheRestGoesOn) {
    OpenRedSkinPreview();
    // Where no 3D view could be made, the explanation must stand in its place, and the rest of the
    // test has nothing to fail. isVisibleTo() asks about the label within its panel, so the window
    // need not be shown.
    if (!window->GLSceneViewer) {
        EXPECT_TRUE(window->PreviewProblem->isVisibleTo(window->PanelPreview));
        GTEST_SKIP() << No3DView(window->PreviewProblem->text().toStdString());
    }
    window->GLSceneViewer->Fail("The 3D preview stopped: shader trouble");
    // Lets any events that the failure has queued run before the panel is looked at.
    QCoreApplication::processEvents();
    // static_cast checks nothing at run time, so the panel's layout has to remain a
    // QStackedLayout.
    auto* stack = static_cast<QStackedLayout*>(window->PanelPreview->layout());
    EXPECT_EQ(stack->currentWidget(), window->PreviewProblem);
    // Only the beginning is compared, as further details may follow the message.
    EXPECT_TRUE(
        window->PreviewProblem->text().startsWith("The 3D preview stopped: shader trouble"));
    // Syncing after the failure must not make the image command available again: there is no drawn
    // view to save.
    window->SyncPreview();
    EXPECT_FALSE(window->mnu_SavePreviewImage->isEnabled());
    // The lists still work.
    window->PanelPreviewControls->face_selection->setCurrentIndex(1);
    // The choice still reaches the scene, which does not depend on the view that draws it.
    EXPECT_TRUE(window->Preview->Scene.Actor(2).Material.TextureEnabled);
}

} // namespace
} // namespace pellisca::test
