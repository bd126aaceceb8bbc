#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/ProjectSession.h"
#include "platform/GameFolder.h"
#include "platform/Settings.h"
#include "project/CompileProject.h"
#include "project/GeneratePalettes.h"

#include <ostream>

namespace pellisca::cli {

namespace {

std::filesystem::path GameDirOf(const CommandContext& context) {
    if (context.GameDirOverride) {
        return *context.GameDirOverride;
    }
    return FindGameFolder(Settings(Settings::DefaultFile()).UnrealTournamentDirectory()).Folder;
}

} // namespace

// compile PROJECT.plk [--install | --umod] [--yes]: the project's .utx and
// .int beside the project file, then installed into the game folder or
// wrapped into a .umod. An incomplete project is compiled only with --yes.
// The closing message goes to stdout, failures to stderr.
int RunCompileCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    const bool install = TakeFlag(args, "--install");
    const bool umod = TakeFlag(args, "--umod");
    std::string file;
    if (int usage = TakeProjectArgument(context, args, file)) {
        return usage;
    }
    if (install && umod) {
        return UsageError(context, "--install and --umod cannot be given together");
    }

    CliPrompt prompt(context.Err, yes);
    auto project = LoadProjectArgument(file, prompt, context.Err);
    if (!project) {
        return ExitFailed;
    }
    GeneratePalettes(*project, prompt);

    TCompileRequest request;
    request.Target = install ? CompileTarget::GameFolder
                     : umod  ? CompileTarget::Umod
                             : CompileTarget::ProjectFolder;
    if (install) {
        request.GameDir = GameDirOf(context);
    }
    const TCompileOutcome outcome = RunCompile(*project, prompt, request);
    switch (outcome.Status) {
    case CompileStatus::Declined:
        context.Err << "pellisca-cli: the project is incomplete; nothing was written (--yes "
                       "compiles it anyway)\n";
        return ExitFailed;
    case CompileStatus::Failed:
        prompt.Message("ERROR", outcome.Message, MessageKind::Error);
        return ExitFailed;
    case CompileStatus::Compiled:
        break;
    }
    context.Out << TerminalText(outcome.Message) << "\n"
                << "Package: " << outcome.PackageFile.string() << "\n"
                << "Definitions: " << outcome.DefinitionFile.string() << "\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
