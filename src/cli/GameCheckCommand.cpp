/*
 * Runs the skin package check on a project or on files given by name and reports it as text or
 * JSON. RunGameCheckCommand sorts the arguments: without --package and --int it goes through
 * CheckProject, which uses the compiled files beside the project or compiles into a ScratchFolder;
 * otherwise the given paths go straight into the GameCheckInput. Both ways need class rules first,
 * from a stock class or a catalog model, and end in Report, which sets the exit code.
 */
#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/GameCheckOutput.h"
#include "cli/ProjectArgument.h"
#include "gamecheck/GameCheck.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/TemporaryFiles.h"
#include "project/CompilePackage.h"
#include "project/CompileProject.h"
#include "project/GeneratePalettes.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

namespace pellisca::cli {

namespace {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / TemporaryFileName("pellisca-game-check");
            std::error_code ec;
            // True only when this call made the folder. One that already exists is not taken over,
            // since the destructor deletes the folder with all its content; another name is tried,
            // up to 100 times.
            if (std::filesystem::create_directory(candidate, ec)) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            throw PelliscaError("Cannot make a temporary folder for the compile in " +
                                base.string());
        }
    }
    ~ScratchFolder() {
        // Errors go into ec and are dropped, because a destructor must not throw.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Stock classes come first, so a model whose prefix equals a stock name is not reached, and the
// catalog is loaded only when the name is not stock. Prefixes must match exactly, including case.
bool RulesOfName(const std::string& name, std::ostream& err, TPlayerClassRules& rules) {
    if (FindStockClassRules(name, rules)) {
        return true;
    }
    for (const auto& model : LoadCatalogForProjects(err)) {
        if (model->Prefix == name) {
            rules = ClassRulesOfModel(*model);
            return true;
        }
    }
    return false;
}

int Report(CommandContext& context, const GameCheckInput& input, bool json) {
    const GameCheckResult result = CheckSkinPackage(input);
    if (json) {
        WriteGameCheckJson(result, context.Out);
    } else {
        WriteGameCheckText(result, input.Rules, context.Out);
    }
    // Only errors fail the command; messages of other levels leave the exit code at 0.
    return result.Count(GameCheckLevel::Error) > 0 ? ExitFailed : ExitSuccess;
}

int UnknownClass(CommandContext& context, const std::string& name) {
    context.Err << "pellisca-cli: no stock class and no model of the catalog is named " << name
                << "\n";
    return ExitFailed;
}

// The project's compiled files beside it, or a compile into a temporary folder;
// checked with the rules of className when given, else with its model's.
int CheckProject(CommandContext& context, const std::string& file,
                 const std::optional<std::string>& className, GameCheckInput input, bool json) {
    OpenedProject project(context, true);
    if (int failed = project.Open(file)) {
        return failed;
    }
    if (className) {
        if (!RulesOfName(*className, context.Err, input.Rules)) {
            return UnknownClass(context, *className);
        }
    } else {
        input.Rules = ClassRulesOfModel(project->Model());
        // With --json the remark goes to the error stream, so that the output stream holds nothing
        // but the JSON.
        if (project->Model().PlayerClass.Name.empty()) {
            (json ? context.Err : context.Out)
                << AssumedRulesText(input.Rules) << (json ? "\n" : "\n\n");
        }
    }
    input.Package = CompiledPackageFile(project->File());
    input.IntFile = CompiledDefinitionFile(project->File());
    std::error_code ec;
    // Both files are needed: with only one of them the project is compiled afresh.
    if (std::filesystem::exists(input.Package, ec) && std::filesystem::exists(input.IntFile, ec)) {
        return Report(context, input, json);
    }
    GeneratePalettes(*project, project.Prompt());
    const TCompiledPackage package = BuildCompiledPackage(*project, project.Prompt());
    // Lives until Report has returned, so the files exist during the check and are removed
    // afterwards, also when something throws.
    const ScratchFolder scratch;
    input.Package = scratch.Path() / (package.PackageName + ".utx");
    input.IntFile = scratch.Path() / (package.PackageName + ".int");
    WriteFileAtomic(input.Package, package.PackageBytes);
    WriteFileAtomic(input.IntFile, package.DefinitionText);
    if (!json) {
        context.Out << "The project has not been compiled: checking a compile into a temporary "
                       "folder.\n\n";
    }
    return Report(context, input, json);
}

} // namespace

// game-check PROJECT.plk [--class NAME] [--json] | --package FILE.utx [--int FILE.int]
// --class NAME [--json], with --game-dir DIR: what the game will list and load
// of a skin package. 1 when the check finds an error.
int RunGameCheckCommand(CommandContext& context) {
    auto args = context.Args;
    const bool json = TakeFlag(args, "--json");
    bool missing = false;
    // The options and their values are taken out before the project argument is looked for, or a
    // value could be read as the file. One missing flag serves all four and is tested once.
    const auto package = TakeValueOption(args, "--package", missing);
    const auto intFile = TakeValueOption(args, "--int", missing);
    const auto className = TakeValueOption(args, "--class", missing);
    const auto gameDir = TakeValueOption(args, "--game-dir", missing);
    if (missing) {
        return UsageError(context, "options --package, --int, --class and --game-dir need a value");
    }
    GameCheckInput input;
    // The command's own --game-dir wins over the global one.
    if (gameDir) {
        input.GameDir = *gameDir;
    } else if (context.GameDirOverride) {
        input.GameDir = *context.GameDirOverride;
    }
    // --class alone does not choose the package form; it replaces the model's rules for a project.
    if (!package && !intFile) {
        std::string file;
        if (int usage = TakeProjectArgument(context, args, file)) {
            return usage;
        }
        return CheckProject(context, file, className, input, json);
    }
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (!className) {
        return UsageError(context, "--package and --int need --class NAME (a stock class such as "
                                   "TMale1, or a model prefix)");
    }
    if (!RulesOfName(*className, context.Err, input.Rules)) {
        return UnknownClass(context, *className);
    }
    // With --int alone, input.Package keeps its default value.
    if (package) {
        input.Package = *package;
    }
    if (intFile) {
        input.IntFile = *intFile;
    }
    return Report(context, input, json);
}

} // namespace pellisca::cli
