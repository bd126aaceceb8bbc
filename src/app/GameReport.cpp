/*
 * Runs the game check on a project's compiled files and words its short result. The first overload
 * takes the rules from the project's model and passes them to the second, which gathers the input
 * and keeps package name, rules and result together for the text functions.
 */
#include "app/GameReport.h"

#include "project/CompileProject.h"
#include "project/Project.h"

#include <system_error>

namespace pellisca::app {

GameReport CheckCompiledProject(const Project& project, const std::filesystem::path& gameDir) {
    return CheckCompiledProject(project, gameDir, ClassRulesOfModel(project.Model()));
}

GameReport CheckCompiledProject(const Project& project, const std::filesystem::path& gameDir,
                                const TPlayerClassRules& rules) {
    GameReport report;
    report.Package = project.File().stem().string();
    report.Rules = rules;
    GameCheckInput input;
    input.Package = CompiledPackageFile(project.File());
    input.IntFile = CompiledDefinitionFile(project.File());
    input.Rules = report.Rules;
    // With an error code, is_directory answers false instead of throwing, so a missing or
    // unreadable game folder just leaves input.GameDir unset and the check still runs.
    std::error_code error;
    if (!gameDir.empty() && std::filesystem::is_directory(gameDir / "System", error)) {
        input.GameDir = gameDir;
    }
    report.Result = CheckSkinPackage(input);
    return report;
}

std::string GameReportLine(const GameReport& report) {
    std::string line = GameCheckSummary(report.Result, report.Rules) + ".\n";
    for (const GameCheckMessage& message : report.Result.Messages) {
        // Only errors are copied into the line; messages of other levels are left to the full
        // report.
        if (message.Level == GameCheckLevel::Error) {
            line += "Error: " + message.Text + "\n";
        }
    }
    return line + "The whole report: Actions > Game Report...";
}

} // namespace pellisca::app
