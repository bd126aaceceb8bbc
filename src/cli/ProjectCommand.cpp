#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ProjectArgument.h"
#include "cli/ProjectOutput.h"
#include "project/GeneratePalettes.h"

#include <ostream>

namespace pellisca::cli {

// project PROJECT.plk [--json]: the project as loaded, after the palette
// generation: options, skins, sections and textures with their package
// names and palettes.
int RunProjectCommand(CommandContext& context) {
    auto args = context.Args;
    const bool json = TakeFlag(args, "--json");
    std::string file;
    if (int usage = TakeProjectArgument(context, args, file)) {
        return usage;
    }

    OpenedProject project(context, false);
    if (int failed = project.Open(file)) {
        return failed;
    }
    GeneratePalettes(*project, project.Prompt());
    const PaletteList palettes = PalettesInUse(*project);
    if (json) {
        PrintProjectJson(context.Out, *project, palettes);
    } else {
        PrintProject(context.Out, *project, palettes);
    }
    return ExitSuccess;
}

} // namespace pellisca::cli
