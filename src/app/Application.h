#pragma once

#include <QApplication>
#include <functional>

namespace pellisca::app {

// The application object. An error that escapes a command handler ends up
// here: its text is shown and the program goes on.
class PelliscaApplication : public QApplication {
    Q_OBJECT
public:
    PelliscaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Who shows an escaped error; a message box captioned "Pellisca" unless
    // replaced (tests).
    using ErrorReporter = std::function<void(const QString& text)>;
    static ErrorReporter SetErrorReporter(ErrorReporter reporter);
    static void ReportError(const QString& text);
};

} // namespace pellisca::app
