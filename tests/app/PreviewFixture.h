#pragma once

#include "ProjectWindowFixture.h"

#include <QEvent>
#include <QPoint>
#include <filesystem>
#include <string>

class QWidget;

namespace pellisca::test {

// The mesh SoldierSkins.Soldier that the test soldier model names, as
// <folder>/SoldierSkins.u: a body box (material 0, section 1) under a head
// box (material 1, section 2), two frames in which the head nods, and the
// sequence "Breath1" over both.
std::filesystem::path WriteSoldierMesh(const std::filesystem::path& folder);

// A mouse event sent straight to the widget: `button` changed, `buttons`
// held after it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The main window with the red skin project open, for the preview's tests.
class PreviewWindowTest : public ProjectWindowTest {
protected:
    // Shows the window and lets events through until the 3D view has drawn.
    // Empty then; otherwise why there is no view (the tests that need one
    // skip with it).
    std::string ShowPreview();
    // The red skin project open and its skin chosen in the preview (adding
    // the first skin leaves the list without a choice).
    void OpenRedSkinPreview();
};

} // namespace pellisca::test
