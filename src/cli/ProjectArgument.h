#pragma once

#include "cli/CliArguments.h"
#include "cli/CliPrompt.h"
#include "models/ModelCatalog.h"
#include "project/Project.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace pellisca::cli {

// The model catalog of the home folder. When the load stops with an error
// the models read before it stay and the error is shown on err, the way the
// program goes on after a failed start-up load.
ModelCatalog LoadCatalogForProjects(std::ostream& err);

// A project file named on the command line, made absolute; ".plk" is added
// when the name has no extension.
std::filesystem::path ProjectFileArgument(const std::string& argument);

// What a project command works on: the prompt that answers its questions on
// the error stream (every question Yes with answerYes, else No) and the
// project file named on its command line.
class OpenedProject {
public:
    OpenedProject(CommandContext& context, bool answerYes)
        : err_(context.Err), prompt_(context.Err, answerYes) {}

    // Opens the project file named on the command line (see
    // ProjectFileArgument) against the home folder's models, its images read
    // on threads threads (every core for 0). ExitFailed when the catalog
    // lacks its model (the prompt said so), else ExitSuccess. A file that is
    // missing or not a project throws PelliscaError, which the dispatcher
    // shows as "pellisca-cli: <text>" with exit code 1.
    int Open(const std::string& argument, int threads = 0);

    Project& operator*() const { return *project_; }
    Project* operator->() const { return project_.get(); }
    CliPrompt& Prompt() { return prompt_; }

private:
    std::ostream& err_;
    CliPrompt prompt_;
    std::unique_ptr<Project> project_;
};

} // namespace pellisca::cli
