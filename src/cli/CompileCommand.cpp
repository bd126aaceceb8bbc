#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/GameCheckOutput.h"
#include "cli/ProjectArgument.h"
#include "platform/GameFolder.h"
#include "platform/Settings.h"
#include "project/CompileProject.h"
#include "project/GeneratePalettes.h"
#include "project/ProjectGameCheck.h"

#include <charconv>
#include <ostream>
#include <string>

namespace pellisca::cli {

namespace {

constexpr int MaxThreads = 1024;

std::filesystem::path GameDirOf(const CommandContext& context) {
    if (context.GameDirOverride) {
        return *context.GameDirOverride;
    }
    return FindGameFolder(Settings(Settings::DefaultFile()).UnrealTournamentDirectory()).Folder;
}

// What the game will list of the compiled names, with its errors and
// warnings; `game-check` gives the whole report.
void WriteGameOutlook(const Project& project, std::ostream& out) {
    const GameCheckResult result = GameCheckOfProject(project);
    for (const GameCheckMessage& message : result.Messages) {
        if (message.Level != GameCheckLevel::Note) {
            out << GameCheckLevelName(message.Level) << ": " << TerminalText(message.Text) << "\n";
        }
    }
    out << TerminalText(GameCheckSummary(result, ClassRulesOfModel(project.Model())))
        << ". The whole report: pellisca-cli game-check " << project.File().string() << "\n";
}

} // namespace

// compile PROJECT.plk [--install | --umod] [--yes] [--threads N]: the
// project's .utx and .int beside the project file, then installed into the
// game folder or wrapped into a .umod. An incomplete project is compiled only
// with --yes. --threads sets the threads of the image work: reading the
// images, the palettes and the package's textures (every core by default).
// The closing message goes to stdout, failures to stderr.
int RunCompileCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    const bool install = TakeFlag(args, "--install");
    const bool umod = TakeFlag(args, "--umod");
    bool missing = false;
    const auto threadsText = TakeValueOption(args, "--threads", missing);
    if (missing) {
        return UsageError(context, "option --threads needs a number of threads");
    }
    int threads = 0;
    if (threadsText) {
        const char* end = threadsText->data() + threadsText->size();
        const auto [at, error] = std::from_chars(threadsText->data(), end, threads);
        if (error != std::errc() || at != end || threads < 1 || threads > MaxThreads) {
            return UsageError(context, "--threads needs a number from 1 to " +
                                           std::to_string(MaxThreads) + ", not " + *threadsText);
        }
    }
    std::string file;
    if (int usage = TakeProjectArgument(context, args, file)) {
        return usage;
    }
    if (install && umod) {
        return UsageError(context, "--install and --umod cannot be given together");
    }

    OpenedProject project(context, yes);
    if (int failed = project.Open(file, threads)) {
        return failed;
    }
    GeneratePalettes(*project, project.Prompt(), nullptr, threads);

    TCompileRequest request;
    request.Target = install ? CompileTarget::GameFolder
                     : umod  ? CompileTarget::Umod
                             : CompileTarget::ProjectFolder;
    request.Threads = threads;
    if (install) {
        request.GameDir = GameDirOf(context);
    }
    const TCompileOutcome outcome = RunCompile(*project, project.Prompt(), request);
    switch (outcome.Status) {
    case CompileStatus::Declined:
        context.Err << "pellisca-cli: the project is incomplete; nothing was written (--yes "
                       "compiles it anyway)\n";
        return ExitFailed;
    case CompileStatus::Failed:
        project.Prompt().Message("ERROR", outcome.Message, MessageKind::Error);
        return ExitFailed;
    case CompileStatus::Compiled:
        break;
    }
    context.Out << TerminalText(outcome.Message) << "\n"
                << "Package: " << outcome.PackageFile.string() << "\n"
                << "Definitions: " << outcome.DefinitionFile.string() << "\n";
    WriteGameOutlook(*project, context.Out);
    return ExitSuccess;
}

} // namespace pellisca::cli
