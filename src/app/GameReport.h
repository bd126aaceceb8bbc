#pragma once

// What the game will list and load of the open project's compiled package:
// the one line after each compile and the report page of the Actions menu.

#include "gamecheck/GameCheck.h"

#include <filesystem>
#include <string>

namespace pellisca {
class Project;
}

namespace pellisca::app {

struct GameReport {
    std::string Package; // the package name
    TPlayerClassRules Rules;
    GameCheckResult Result;
};

// Checks the package and definition file beside the project file against the
// rules of the project's model; gameDir adds the game folder's other
// definition files when it has a System folder. PelliscaError when the files
// cannot be read.
GameReport CheckCompiledProject(const Project& project, const std::filesystem::path& gameDir);
// The same against the rules given.
GameReport CheckCompiledProject(const Project& project, const std::filesystem::path& gameDir,
                                const TPlayerClassRules& rules);

// The compile message's lines: the summary, the game's errors, and where the
// report is.
std::string GameReportLine(const GameReport& report);

// The report page: the summary, where the class's rules came from, the Skin
// list with each skin's faces, the messages, and a table of loads per team
// with missing textures marked.
std::string GameReportHtml(const GameReport& report);

} // namespace pellisca::app
