/*
 * Drives the preview window with synthetic Qt events and checks the camera, target and model
 * position that result. The helpers hand their events to sendEvent, which delivers them before it
 * returns, so a test can read the scene straight afterwards. Mouse gestures need the 3D view and
 * are skipped without it; the wheel test falls back to the panel. Expected distances start from
 * the 2000 units between camera and target.
 */
#include "PreviewFixture.h"
#include "app/PreviewView.h"
#include "app/ProjectOptionsPage.h"
#include "app/TextureTreeView.h"
#include "fixtures/SkipReasons.h"
#include "preview/TPreview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

namespace pellisca::test {
namespace {

// Gives the angle in degrees. Both vectors must have a nonzero length, because the product of
// their lengths is the divisor.
double AngleBetween(Vec3 a, Vec3 b) {
    const double cosine = Dot(a, b) / (double(Length(a)) * double(Length(b)));
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

// The delta is in Qt's eighths of a degree, so 120 is one notch of a common wheel and a positive
// value means turned forward.
bool Wheel(QWidget* widget, int delta) {
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// Sends a press without modifiers, so an upper-case letter differs from a lower-case one by its
// text alone.
void Type(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

using PreviewInputTest = PreviewWindowTest;

TEST_F(PreviewInputTest, MouseGesturesOnTheViewMoveCameraAndTarget) {
    OpenRedSkinPreview();
    QWidget* view = window->GLSceneViewer;
    if (!view) {
        GTEST_SKIP() << No3DView(window->PreviewProblem->text().toStdString());
    }
    TScene& scene = window->Preview->Scene;
    struct Gesture {
        const char* Name;
        Qt::MouseButtons Buttons;
        Qt::KeyboardModifiers Modifiers;
        int Dx; // pixels to the left
    };
    const Gesture gestures[] = {
        {"left orbits", Qt::LeftButton, Qt::NoModifier, 10},
        {"left and right zoom", Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 1},
        {"right pans in x", Qt::RightButton, Qt::NoModifier, 10},
        {"ctrl and right pan in z", Qt::RightButton, Qt::ControlModifier, 10},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.Name);
        // Starts again 2000 units from the target, so that one gesture's result does not shift the
        // numbers expected of the next.
        scene.GLCamera.Position = {0, 0, 2000};
        scene.DummyCubeTarget.Position = {0, 0, 0};
        scene.GLCamera.ResetView();
        const Vec3 before = scene.GLCamera.Position - scene.DummyCubeTarget.Position;

        const QPoint from(100, 100);
        const QPoint to(100 - g.Dx, 100);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            if (g.Buttons.testFlag(button)) {
                SendMouse(view, QEvent::MouseButtonPress, from, button, g.Buttons, g.Modifiers);
            }
        }
        EXPECT_EQ(QWidget::mouseGrabber(), view);
        SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, g.Buttons, g.Modifiers);
        // The mask of held buttons is empty here, so this one release ends the right-button and
        // two-button gestures as well.
        SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

        const Vec3 target = scene.DummyCubeTarget.Position;
        const Vec3 after = scene.GLCamera.Position - target;
        if (g.Buttons == Qt::LeftButton) {
            EXPECT_NEAR(AngleBetween(before, after), 10.0, 1e-3);
            EXPECT_NEAR(Length(after), 2000.0f, 1e-2f);
        } else if (g.Buttons.testFlag(Qt::LeftButton)) {
            // One pixel to the left multiplies the distance by 1.1, so 2000 becomes 2200.
            EXPECT_NEAR(Length(after), 2200.0f, 1e-2f);
        } else {
            const bool ctrl = g.Modifiers.testFlag(Qt::ControlModifier);
            EXPECT_EQ(target.X, ctrl ? 0.0f : 10.0f);
            EXPECT_EQ(target.Z, ctrl ? 10.0f : 0.0f);
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

TEST_F(PreviewInputTest, TheWheelOverAnyControlOfTheWindowZooms) {
    OpenRedSkinPreview();
    const TCamera& camera = window->Preview->Scene.GLCamera;
    ASSERT_NEAR(Length(camera.Position - camera.Target().Position), 2000.0f, 1e-2f);
    // Turned forward, the wheel brings the model closer.
    EXPECT_TRUE(Wheel(window->ArbolTexturas->viewport(), 120));
    EXPECT_NEAR(Length(camera.Position - camera.Target().Position), 2000.0f / 1.1f, 1e-2f);
    QWidget* other =
        window->GLSceneViewer ? static_cast<QWidget*>(window->GLSceneViewer) : window->PanelPreview;
    // One notch back undoes one notch forward: 2000 / 1.1 = 1818.2, and times 1.1 that is 2000
    // again.
    Wheel(other, -120);
    EXPECT_NEAR(Length(camera.Position - camera.Target().Position), 2000.0f, 1e-2f);
    // The camera stays where the wheel put it when the window changes size.
    Wheel(other, 240);
    const Vec3 position = camera.Position;
    window->resize(window->width() / 2, window->height() / 2);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(camera.Position, position);
}

TEST_F(PreviewInputTest, PositioningKeysTakeTypedCharactersOnlyWhileAllowed) {
    OpenRedSkinPreview();
    QLineEdit* field = window->OptionsPage->umod_productname;
    const TSceneNode& player = window->Preview->Scene.Player;
    struct Case {
        bool Allowed;
        QAction* Increments;
        Qt::Key Key;
        const char* Text;
        const char* Field;   // the field's text after the key
        float X;             // the model's x after the key
        const char* Caption; // the position panel, when allowed
    };
    // The small step moves by 0.5 and the medium one by 5. Lower-case x goes in the negative
    // direction and upper-case X in the positive one, which gives -0.5 and 5.0.
    const Case cases[] = {
        {false, window->mnu_IncrementsSmall, Qt::Key_X, "x", "x", 0.0f, ""},
        {true, window->mnu_IncrementsSmall, Qt::Key_X, "x", "", -0.5f, "Position=(-0.5 0.0 0.0)"},
        {true, window->mnu_IncrementsMedium, Qt::Key_X, "X", "", 5.0f, "Position=(5.0 0.0 0.0)"},
        // Not a positioning key: still taken while allowed.
        {true, window->mnu_IncrementsSmall, Qt::Key_Q, "q", "", 0.0f, "Position=(0.0 0.0 0.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + (c.Allowed ? " allowed" : " not allowed"));
        window->Preview->Scene.Player.Position = {0, 0, 0};
        field->clear();
        // trigger() flips a checkable action, so it is called only when the state differs from the
        // one the case needs.
        if (window->mnu_Allowkeys->isChecked() != c.Allowed) {
            window->mnu_Allowkeys->trigger();
        }
        c.Increments->trigger();
        Type(field, c.Key, c.Text);
        EXPECT_EQ(field->text().toStdString(), c.Field);
        EXPECT_EQ(player.Position.X, c.X);
        if (c.Allowed) {
            EXPECT_EQ(window->StatusBarPreviewPanels[1]->text().toStdString(), c.Caption);
        }
    }
    // Keys that type nothing, and shortcuts, go on to the controls.
    field->setText("ab");
    // Puts the cursor at the end without selecting, so that Backspace removes just the "b". The
    // last case left the positioning keys allowed, which is the state this check needs.
    field->end(false);
    Type(field, Qt::Key_Backspace, "\b");
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
}

} // namespace
} // namespace pellisca::test
