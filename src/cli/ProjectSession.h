#pragma once

#include "cli/CliArguments.h"
#include "cli/CliPrompt.h"
#include "project/ProjectFile.h"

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

// The project file named on the command line, opened against the home
// folder's models. Null when it cannot be opened; the reason is shown already.
// The images are read on threads threads (every core for 0).
std::unique_ptr<Project> LoadProjectArgument(const std::string& argument, Prompt& prompt,
                                             std::ostream& err, int threads = 0);

// What a project command works on: the prompt that answers its questions on
// the error stream (every question Yes with answerYes, else No) and the
// project file named on its command line.
class OpenedProject {
public:
    OpenedProject(CommandContext& context, bool answerYes)
        : err_(context.Err), prompt_(context.Err, answerYes) {}

    // Opens the file the way LoadProjectArgument does. ExitFailed when it
    // cannot be opened (the reason is shown already), else ExitSuccess.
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
