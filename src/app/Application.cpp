/*
 * Catches exceptions at Qt's event delivery and hands their text to a replaceable reporter, or to
 * a message box when none is set.
 */
#include "app/Application.h"

#include "app/AppInfo.h"

#include <QMessageBox>
#include <exception>

namespace pellisca::app {

namespace {

PelliscaApplication::ErrorReporter& CurrentReporter() {
    // Created empty on first use and shared by the static functions.
    static PelliscaApplication::ErrorReporter reporter;
    return reporter;
}

} // namespace

PelliscaApplication::PelliscaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PelliscaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(QString::fromStdString(e.what()));
    } catch (...) {
        ReportError("Unknown error");
    }
    // After an exception the event counts as not handled.
    return false;
}

PelliscaApplication::ErrorReporter PelliscaApplication::SetErrorReporter(ErrorReporter reporter) {
    // The old reporter is handed back so that a caller can restore it later; passing an empty one
    // brings back the message box.
    ErrorReporter previous = std::move(CurrentReporter());
    CurrentReporter() = std::move(reporter);
    return previous;
}

void PelliscaApplication::ReportError(const QString& text) {
    if (CurrentReporter()) {
        CurrentReporter()(text);
        return;
    }
    QMessageBox::critical(activeWindow(), ApplicationTitle, text);
}

} // namespace pellisca::app
