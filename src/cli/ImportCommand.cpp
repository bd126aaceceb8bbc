#include "cli/CliCommands.h"
#include "cli/CliPrompt.h"
#include "cli/ProjectSession.h"
#include "project/TextureCommands.h"

#include <ostream>

namespace pellisca::cli {

// import PROJECT.plk IMAGE... [--yes]: imports the images by their names
// ("<code><section><identifier>.bmp") and saves the project. When an image
// cannot be read nothing is saved.
int RunImportCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    const auto positionals = TakePositionals(args);
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (positionals.size() < 2) {
        return UsageError(context,
                          positionals.empty() ? "no project file given" : "no image file given");
    }

    CliPrompt prompt(context.Err, yes);
    auto project = LoadProjectArgument(positionals.front(), prompt, context.Err);
    if (!project) {
        return ExitFailed;
    }
    std::vector<std::filesystem::path> images;
    for (auto it = positionals.begin() + 1; it != positionals.end(); ++it) {
        images.push_back(std::filesystem::absolute(*it));
        const ImportedName name = ParseImportedName(images.back());
        if (project->Model().IndexOfSection(name.SectionNumber) < 0) {
            context.Err << "pellisca-cli: skipped " << images.back().filename().string()
                        << ": the model has no section " << name.SectionNumber << "\n";
        }
    }
    const std::vector<ProjectNode*> added = ImportTextures(*project, images);
    SaveProject(*project, prompt, false);
    for (const ProjectNode* node : added) {
        context.Out << node->Skin()->Caption() << "." << node->Section()->Caption() << "."
                    << node->Caption() << " <- " << node->Texture().Filename.string() << "\n";
    }
    context.Out << "Imported " << added.size() << " of " << images.size()
                << (images.size() == 1 ? " file" : " files") << " into " << project->File().string()
                << "\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
