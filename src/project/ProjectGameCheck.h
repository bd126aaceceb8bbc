#pragma once

// The game check of what a compile of the project would write, before any
// image work: the texture names and the .int text the compile will give.

#include "gamecheck/GameCheck.h"
#include "project/Project.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

// The package name, every texture's name and the .int text, walked in the
// compile's order with its rules. A texture whose name cannot be formed is
// left out (the compile reports it).
GameCheckPlan PlanProjectPackage(const Project& project);

// The check of that plan against the rules of the project's model.
GameCheckResult GameCheckOfProject(const Project& project,
                                   const std::filesystem::path& gameDir = {});

// The check's errors as lines of the completeness check ("The game: ...\r\n"),
// for models whose skins the game lists; empty otherwise.
std::vector<std::string> GameCheckErrorLines(const Project& project);

} // namespace pellisca
