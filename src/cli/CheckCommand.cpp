/*
 * Checks one project for missing content and reports it as text or JSON. Arguments are settled
 * before the project is opened, so a usage mistake never touches the file. Both output forms and
 * the exit code come from the same list of lines.
 */
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/ProjectArgument.h"
#include "project/Completeness.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace pellisca::cli {

// check PROJECT.plk [--json]: the completeness check before a compile. The
// lines of what is missing, one a line; 0 when complete, 1 when not.
int RunCheckCommand(CommandContext& context) {
    auto args = context.Args;
    // The flag must be taken first, because TakeProjectArgument rejects any option still there.
    const bool json = TakeFlag(args, "--json");
    std::string file;
    if (int usage = TakeProjectArgument(context, args, file)) {
        return usage;
    }

    OpenedProject project(context, false);
    if (int failed = project.Open(file)) {
        return failed;
    }
    const std::vector<std::string> lines = IncompleteProjectLines(*project);
    if (json) {
        nlohmann::ordered_json result;
        result["File"] = project->File().string();
        result["Complete"] = lines.empty();
        // Set explicitly so that a complete project gives an empty array instead of null.
        result["Lines"] = nlohmann::ordered_json::array();
        for (const auto& line : lines) {
            result["Lines"].push_back(TerminalText(line));
        }
        context.Out << result.dump(2) << "\n";
    } else if (lines.empty()) {
        context.Out << "The project is complete.\n";
    } else {
        for (const auto& line : lines) {
            context.Out << TerminalText(line) << "\n";
        }
    }
    return lines.empty() ? ExitSuccess : ExitFailed;
}

} // namespace pellisca::cli
