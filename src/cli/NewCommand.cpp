/*
 * Creates a project file, either empty for a model prefix or filled from the textures of a skin
 * package. RunNewCommand takes the options out of a copy of the arguments, checks that one file
 * name is left and then branches on --from-package; usage errors return before the catalog is
 * loaded. A single CliPrompt carries the --yes answer into both branches. A null result or a
 * refused replacement returns ExitFailed, and the Created line is printed only once a project
 * exists.
 */
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/ProjectArgument.h"
#include "platform/GameFolder.h"
#include "platform/Settings.h"
#include "project/ProjectFromPackage.h"
#include "project/ProjectNew.h"
#include "project/ProjectSave.h"

#include <ostream>
#include <system_error>

namespace pellisca::cli {

namespace {

bool ReplaceProjectFile(const std::filesystem::path& file, CliPrompt& prompt) {
    std::error_code ec;
    // The error_code overload does not throw, and || asks the question only when the file exists.
    return !std::filesystem::exists(file, ec) ||
           prompt.Ask("Creating", "The file \"" + file.string() + "\" already exists. Replace it?");
}

// new PROJECT.plk --from-package FILE.utx [--int FILE.int] [--model PREFIX]:
// the package's textures as image files beside the project, in a tree
// built from their names.
int NewFromPackage(CommandContext& context, const std::filesystem::path& file,
                   const std::filesystem::path& package, const std::optional<std::string>& intFile,
                   const std::optional<std::string>& prefix, CliPrompt& prompt) {
    const ModelCatalog catalog = LoadCatalogForProjects(context.Err);
    // Asked before NewProjectFromPackage runs, so a No ends the command with nothing made.
    if (!ReplaceProjectFile(file, prompt)) {
        return ExitFailed;
    }
    PackageProjectRequest request;
    request.ProjectFile = file;
    request.Package = package;
    request.IntFile = intFile.value_or(std::string());
    request.ModelPrefix = prefix.value_or(std::string());
    // The override wins; the settings file is consulted only when there is none.
    request.GameDir =
        context.GameDirOverride
            ? *context.GameDirOverride
            : FindGameFolder(Settings(Settings::DefaultFile()).UnrealTournamentDirectory()).Folder;
    const PackageProjectResult result = NewProjectFromPackage(request, catalog, prompt);
    if (!result.Opened) {
        return ExitFailed;
    }
    context.Out << result.Summary();
    context.Out << "Created " << file.string() << " for " << result.Opened->Model().Name << " ("
                << result.Opened->Model().Prefix << ")\n";
    return ExitSuccess;
}

} // namespace

// new PROJECT.plk --model PREFIX [--yes]: an empty project for the model,
// saved at once. The file name must begin with "<prefix>Skins" and have
// something more after it. An existing file is replaced only with --yes.
int RunNewCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    // Shared by the three option calls, so it is tested after each one: the first option without a
    // value picks the message.
    bool missing = false;
    const auto prefix = TakeValueOption(args, "--model", missing);
    if (missing) {
        return UsageError(context, "option --model needs a model prefix");
    }
    const auto package = TakeValueOption(args, "--from-package", missing);
    if (missing) {
        return UsageError(context, "option --from-package needs a skin package (.utx)");
    }
    const auto intFile = TakeValueOption(args, "--int", missing);
    if (missing) {
        return UsageError(context, "option --int needs a package definition file (.int)");
    }
    // Comes after the value options, since a prefix or package name still in args would count as a
    // project file.
    const auto files = TakePositionals(args);
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (files.size() != 1) {
        // A list that is neither empty nor of size 1 has at least two entries, so files[1] exists.
        return UsageError(context, files.empty() ? "no project file given"
                                                 : "unexpected argument: " + files[1]);
    }
    if (intFile && !package) {
        return UsageError(context, "option --int belongs to --from-package");
    }
    CliPrompt prompt(context.Err, yes);
    const std::filesystem::path file = ProjectFileArgument(files.front());
    if (package) {
        return NewFromPackage(context, file, *package, intFile, prefix, prompt);
    }
    // The prefix is required only on this path; with a package it may be left out and goes on as
    // an empty string.
    if (!prefix || prefix->empty()) {
        return UsageError(context, "no model given (--model PREFIX)");
    }
    const ModelCatalog catalog = LoadCatalogForProjects(context.Err);
    auto project = NewProject(file, *prefix, catalog, prompt);
    if (!project) {
        return ExitFailed;
    }
    // Asked after NewProject, so a project that cannot be made ends the command before the replace
    // question.
    if (!ReplaceProjectFile(file, prompt)) {
        return ExitFailed;
    }
    SaveProject(*project, prompt, false);
    context.Out << "Created " << file.string() << " for " << project->Model().Name << " ("
                << project->Model().Prefix << ")\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
