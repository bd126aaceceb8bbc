#pragma once

#include "platform/Prompt.h"
#include "project/ProjectTree.h"

#include <string>
#include <vector>

namespace pellisca {

// The lines of the completeness check, each "<skin caption>.<section
// caption> needs ...\r\n", in tree order; "There isn't any skins in the
// project.\r\n" when there is no skin. Empty when the project is complete.
std::vector<std::string> IncompleteProjectLines(const ProjectNode& root);

// True when compiling may go on: the project is complete, or the user
// answered Yes to the list of what is missing.
bool CheckProjectComplete(const ProjectNode& root, Prompt& prompt);

} // namespace pellisca
