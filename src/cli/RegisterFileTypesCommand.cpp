#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "platform/FileTypes.h"
#include "platform/ProgramFolder.h"

#include <ostream>

namespace pellisca::cli {

// register-file-types: .plk, .plke and .plkez opened by the desktop program
// beside this one, for the current user (Windows).
int RunRegisterFileTypesCommand(CommandContext& context) {
    auto args = context.Args;
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    context.Out << RegisterFileTypes(ProgramFolder(nullptr) / "pellisca.exe") << "\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
