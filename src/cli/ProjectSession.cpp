/*
 * Turns command line words into a project file and opens it against the home folder's models. A
 * command takes its value options out of the argument list first; the helpers shrink that list in
 * place, so what remains can be split into positionals and leftover options. LoadProjectArgument
 * then builds the catalog, completes the path and passes both to the project loader.
 */
#include "cli/ProjectSession.h"

#include "models/ModelCatalog.h"
#include "platform/Paths.h"

#include <ostream>

namespace pellisca::cli {

ModelCatalog LoadCatalogForProjects(std::ostream& err) {
    ModelCatalog catalog;
    TModelo current;
    try {
        LoadModelCatalog(catalog, current, {HomeFolder::Get(), false});
    } catch (const std::exception& e) {
        err << "pellisca-cli: " << e.what() << "\n";
    }
    return catalog;
}

std::filesystem::path ProjectFileArgument(const std::string& argument) {
    std::filesystem::path file = std::filesystem::absolute(argument);
    if (!file.has_extension()) {
        // "arena" becomes "arena.plk", while "arena.v2" already has the extension ".v2" and stays
        // as it is.
        file += ".plk";
    }
    return file.lexically_normal();
}

std::unique_ptr<Project> LoadProjectArgument(const std::string& argument, Prompt& prompt,
                                             std::ostream& err, int threads) {
    const ModelCatalog catalog = LoadCatalogForProjects(err);
    return LoadProject(ProjectFileArgument(argument), catalog, prompt, nullptr, threads);
}

// Takes the first match only, as "--size 64x64" or "--size=64x64", and removes its words from
// args. missing is set but never cleared, so one flag can serve a run of calls.
std::optional<std::string> TakeValueOption(std::vector<std::string>& args, const std::string& name,
                                           bool& missing) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                missing = true;
                args.erase(args.begin() + static_cast<long>(i));
                return std::nullopt;
            }
            std::string value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            return value;
        }
        // "--size=" yields an empty value and does not count as missing.
        if (args[i].starts_with(name + "=")) {
            std::string value = args[i].substr(name.size() + 1);
            args.erase(args.begin() + static_cast<long>(i));
            return value;
        }
    }
    return std::nullopt;
}

// Value options must be taken out before this: in "--skin Red a.plk" the word Red would land among
// the positionals.
std::vector<std::string> TakePositionals(std::vector<std::string>& args) {
    std::vector<std::string> positionals;
    std::vector<std::string> options;
    for (const auto& arg : args) {
        (arg.starts_with("-") ? options : positionals).push_back(arg);
    }
    args = std::move(options);
    return positionals;
}

int TakeProjectArgument(CommandContext& context, std::vector<std::string>& args,
                        std::string& file) {
    const auto positionals = TakePositionals(args);
    // Only words with a leading dash are left in args here.
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (positionals.size() != 1) {
        return UsageError(context, positionals.empty() ? "no project file given"
                                                       : "unexpected argument: " + positionals[1]);
    }
    file = positionals.front();
    return ExitSuccess;
}

} // namespace pellisca::cli
