#pragma once

#include "cli/CliCommand.h"
#include "project/ProjectFile.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellisca::cli {

// The model catalog of the home folder. When the load stops with an error
// the models read before it stay and the error is shown on err, the way the
// program goes on after a failed start-up load.
ModelCatalog LoadCatalogForProjects(std::ostream& err);

// A project file named on the command line, made absolute; ".plk" is added
// when the name has no extension.
std::filesystem::path ProjectFileArgument(const std::string& argument);

// The project file named on the command line, opened against the home
// folder's models. Null when it cannot be opened; the reason is shown already.
// The images are read on threads threads (every core for 0).
std::unique_ptr<Project> LoadProjectArgument(const std::string& argument, Prompt& prompt,
                                             std::ostream& err, int threads = 0);

// Takes "--name VALUE" or "--name=VALUE" out of the arguments. Nothing when
// absent; missing is set when the value is.
std::optional<std::string> TakeValueOption(std::vector<std::string>& args, const std::string& name,
                                           bool& missing);

// The arguments that are not options ("-..."), in order; the options stay in args.
std::vector<std::string> TakePositionals(std::vector<std::string>& args);

// The one project file argument left once a command took its options. ExitUsage,
// reported, for an unknown option or when there is not exactly one argument;
// else ExitSuccess with file set.
int TakeProjectArgument(CommandContext& context, std::vector<std::string>& args, std::string& file);

} // namespace pellisca::cli
