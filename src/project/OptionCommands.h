#pragma once

#include "project/Project.h"

namespace pellisca {

// The "Project Options" page changed: the project is modified, and a new
// palette mode or quality regenerates the palettes and refreshes the preview's skins.
void ChangeOptions(Project& project, const ProjectOptions& options);

} // namespace pellisca
