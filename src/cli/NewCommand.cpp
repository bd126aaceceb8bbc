#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/ProjectArgument.h"
#include "project/ProjectNew.h"
#include "project/ProjectSave.h"

#include <ostream>
#include <system_error>

namespace pellisca::cli {

// new PROJECT.plk --model PREFIX [--yes]: an empty project for the model,
// saved at once. The file name must begin with "<prefix>Skins" and have
// something more after it. An existing file is replaced only with --yes.
int RunNewCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    bool missing = false;
    const auto prefix = TakeValueOption(args, "--model", missing);
    if (missing) {
        return UsageError(context, "option --model needs a model prefix");
    }
    const auto files = TakePositionals(args);
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (files.size() != 1) {
        return UsageError(context, files.empty() ? "no project file given"
                                                 : "unexpected argument: " + files[1]);
    }
    if (!prefix || prefix->empty()) {
        return UsageError(context, "no model given (--model PREFIX)");
    }

    CliPrompt prompt(context.Err, yes);
    const ModelCatalog catalog = LoadCatalogForProjects(context.Err);
    const std::filesystem::path file = ProjectFileArgument(files.front());
    auto project = NewProject(file, *prefix, catalog, prompt);
    if (!project) {
        return ExitFailed;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec) &&
        !prompt.Ask("Creating", "The file \"" + file.string() + "\" already exists. Replace it?")) {
        return ExitFailed;
    }
    SaveProject(*project, prompt, false);
    context.Out << "Created " << file.string() << " for " << project->Model().Name << " ("
                << project->Model().Prefix << ")\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
