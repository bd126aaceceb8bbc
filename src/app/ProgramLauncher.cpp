/*
 * Starts programs detached through QProcess, or hands the call to an installed replacement and
 * returns its answer.
 */
#include "app/ProgramLauncher.h"

#include <QProcess>

namespace pellisca::app {

namespace {

ProgramStartFunction& CurrentStarter() {
    static ProgramStartFunction starter;
    return starter;
}

} // namespace

ProgramStartFunction SetProgramStarter(ProgramStartFunction starter) {
    // The old starter is moved out first, since the assignment below overwrites it.
    ProgramStartFunction previous = std::move(CurrentStarter());
    CurrentStarter() = std::move(starter);
    return previous;
}

bool StartProgram(const QString& program, const QStringList& arguments) {
    if (CurrentStarter()) {
        return CurrentStarter()(program, arguments);
    }
    return QProcess::startDetached(program, arguments);
}

} // namespace pellisca::app
