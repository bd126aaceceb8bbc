/*
 * Starts the program: it answers the version and help options, builds the Qt application, reads
 * the remaining options, sets the home folder and opens the main window. The home folder has to be
 * set before the window is built, because the window's constructor loads the model catalog from
 * it. Loading a project and taking a screenshot are queued as timers, which fire once the event
 * loop runs. A bad option or home folder ends the program with exit code 2 before a window exists.
 */
#include "PelliscaVersion.h"
#include "app/AppIcon.h"
#include "app/AppInfo.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/TextureEditorPanel.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QBuffer>
#include <QPixmap>
#include <QSlider>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string_view>

int main(int argc, char** argv) {
    using namespace pellisca::app;
    // Answered before Qt starts, so they need no display.
    for (int i = 1; i < argc; ++i) {
        // The options count at any position, and the first one found decides: "a.file --help
        // --version" prints the help.
        const std::string_view arg(argv[i]);
        if (arg == "--version") {
            std::cout << pellisca::VersionLine << "\n";
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << CommandLineHelp;
            return 0;
        }
    }
    PelliscaApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setWindowIcon(ApplicationIcon());

    StartOptions options;
    try {
        // QApplication has taken its own options out of argv.
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        std::error_code error;
        // With the error_code overload an unreadable path counts as no folder and gets the message
        // below, not an exception.
        if (options.Home && !std::filesystem::is_directory(*options.Home, error)) {
            std::cerr << "pellisca: the home folder does not exist: " << options.Home->string()
                      << "\n";
            return 2;
        }
        pellisca::HomeFolder::Initialise(argv[0], options.Home);
    } catch (const std::exception& e) {
        std::cerr << "pellisca: " << e.what() << "\n";
        return 2;
    }

    Tmain_unificada window(options.UpdateModelFiles);
    window.showMaximized();

    if (options.ProjectFile) {
        std::error_code error;
        // Resolved against the folder the program was started in: skins/a.file started from /work
        // becomes /work/skins/a.file.
        const std::filesystem::path file = std::filesystem::absolute(*options.ProjectFile, error);
        // Waits for the event loop, so messages about the file appear over a window already shown.
        // The path is captured by value because this block ends first.
        QTimer::singleShot(0, &window, [&window, file] { window.LoadProject(file.string()); });
    }

    if (options.Screenshot) {
        // With a project open the picture shows its first texture in the
        // editor, half covered by the section's wire template.
        QTimer::singleShot(1000, &window, [&window] {
            if (pellisca::Project* project = window.Session().CurrentProject()) {
                const pellisca::ProjectNode* first = nullptr;
                pellisca::ForEachNode(project->Root(), [&](const pellisca::ProjectNode& node) {
                    // The walk goes on after a match, so the test of first keeps later textures
                    // from replacing it.
                    if (!first && node.Level() == pellisca::NodeLevel::Texture) {
                        first = &node;
                    }
                });
                if (first) {
                    window.SelectNode(first);
                    window.TextureEditor->tbSeeWire->setValue(50);
                }
            }
        });
        const std::filesystem::path file = *options.Screenshot;
        // Half a second after the selection above, which leaves the window time to draw it.
        QTimer::singleShot(1500, &window, [&window, file] {
            // The picture's format follows the file name (PNG when it names none).
            QByteArray format = QString::fromStdString(file.extension().string()).toLatin1();
            // extension() includes the dot: ".jpg" becomes "jpg".
            format = format.isEmpty() ? QByteArray("PNG") : format.mid(1);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            try {
                // The picture is encoded in memory first, so an unknown format fails before the
                // target file is touched.
                if (!window.grab().save(&buffer, format.constData())) {
                    throw pellisca::PelliscaError("Cannot write " + file.string() +
                                                  ": no picture in that format");
                }
                pellisca::WriteFileAtomic(
                    file, std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())));
            } catch (const std::exception& e) {
                std::cerr << "pellisca: " << e.what() << "\n";
            }
            // Also runs after a failed write, so a screenshot run does not stay open.
            window.close();
        });
    }
    return QApplication::exec();
}
