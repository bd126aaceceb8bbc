#pragma once

#include <QApplication>
#include <QUrl>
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
};

// A small model file in the second layout.
std::string TestModelText(const std::string& name, const std::string& prefix);

} // namespace pellisca::test
