#include "project/OptionCommands.h"

namespace pellisca {

void ChangeOptions(Project& project, const ProjectOptions& options) {
    const bool palettesChanged = options.ReducePalettes != project.Options.ReducePalettes;
    project.Options = options;
    project.Modified = true;
    if (palettesChanged) {
        project.Refresh().TexturesChanged(project);
    }
}

} // namespace pellisca
