#pragma once

#include "imaging/Rgb.h"
#include "platform/Bitmap.h"

#include <QApplication>
#include <QEvent>
#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

namespace pellisca::test {

// The one QApplication of the test program, made on first use. Without a
// display the offscreen platform is used.
QApplication& TestApplication();

// Records every address the program would hand to the desktop, for the
// lifetime of the object.
class RecordingUrlOpener {
public:
    RecordingUrlOpener();
    ~RecordingUrlOpener();
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    std::vector<QUrl> Opened;
    // What the opener answers: false stands for a desktop without a browser.
    bool Opens = true;
};

// A left-button press, move with the button held, or release at a point of
// the widget, sent straight to it.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at);

// The pixel at x, y of a 24-bit bitmap.
Rgb PixelOf(const Bitmap& image, int x, int y);

// A small model file in the second layout.
std::string TestModelText(const std::string& name, const std::string& prefix);

} // namespace pellisca::test
