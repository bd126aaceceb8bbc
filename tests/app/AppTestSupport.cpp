/*
 * Shared helpers for the window tests: one lazily made application object, a recorder for opened
 * web addresses, model file text, left-button mouse events and pixel reads. The recorder hooks
 * itself into the program's global opener while it lives, so its scope decides which test sees the
 * addresses.
 */
#include "AppTestSupport.h"

#include "app/Application.h"
#include "app/UrlOpener.h"

#include <QMouseEvent>
#include <cstdlib>

namespace pellisca::test {

QApplication& TestApplication() {
    // Qt keeps using argc and argv for as long as the application object lives, so they are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "tests_app";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        const bool hasDisplay = std::getenv("DISPLAY") != nullptr ||
                                std::getenv("WAYLAND_DISPLAY") != nullptr ||
                                std::getenv("QT_QPA_PLATFORM") != nullptr;
        if (!hasDisplay) {
            // Must be set before the constructor below, because Qt picks its platform plugin
            // there.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new app::PelliscaApplication(argc, argv);
    }();
    return *application;
}

RecordingUrlOpener::RecordingUrlOpener() {
    // The callback captures this, so it must not outlive the object; the destructor replaces it.
    app::SetUrlOpener([this](const QUrl& url) {
        Opened.push_back(url);
        return Opens;
    });
}

RecordingUrlOpener::~RecordingUrlOpener() {
    app::SetUrlOpener({});
}

std::string TestModelText(const std::string& name, const std::string& prefix) {
    return "[Model]\r\n"
           "Name=" +
           name +
           "\r\n"
           "FormatVersion=2\r\n"
           "Prefix=" +
           prefix +
           "\r\n"
           "Game=UT\r\n"
           "Mesh=SoldierSkins.Soldier\r\n"
           "Preset1=Front;0.00;0.00;2000.00;0.00;0.00;0.00\r\n"
           "[Section1]\r\n"
           "Name=Body\r\n"
           "Team=Yes\r\n"
           "TextureSize=256x256\r\n"
           "[Section2]\r\n"
           "Name=Head\r\n"
           "Face=Need\r\n"
           "TextureSize=128x128\r\n";
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at) {
    // A move changes no button, so the button is NoButton while the held buttons still include the
    // left one; after a release none is held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

Rgb PixelOf(const Bitmap& image, int x, int y) {
    // Three bytes per pixel: x = 2 starts at byte 6 of the row.
    const std::uint8_t* p = image.Row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

} // namespace pellisca::test
