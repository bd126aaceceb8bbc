#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace pellisca::app {

// Every program the desktop program starts goes through here, so tests can
// record instead of starting one. The program gets its arguments as they
// are, never through a shell. True when it started.
using ProgramStartFunction = std::function<bool(const QString& program, const QStringList& args)>;
// Installs a new starter and returns the previous one; an empty function
// restores the real start.
ProgramStartFunction SetProgramStarter(ProgramStartFunction starter);
bool StartProgram(const QString& program, const QStringList& arguments);

} // namespace pellisca::app
