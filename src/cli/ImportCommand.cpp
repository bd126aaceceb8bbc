#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ProjectArgument.h"
#include "project/ProjectSave.h"
#include "project/TextureCommands.h"

#include <ostream>

namespace pellisca::cli {

// import PROJECT.plk [--replace] IMAGE... [--yes]: imports the images by
// their names ("<code><section><identifier>.bmp") and saves the project;
// with --replace an image whose texture exists replaces that texture's
// image. When an image cannot be read, one would get the package name of
// another texture, or nothing changed, the project file is not written.
int RunImportCommand(CommandContext& context) {
    auto args = context.Args;
    const bool yes = TakeFlag(args, "--yes");
    const bool replace = TakeFlag(args, "--replace");
    const auto positionals = TakePositionals(args);
    if (int usage = RejectRemaining(context, args)) {
        return usage;
    }
    if (positionals.size() < 2) {
        return UsageError(context,
                          positionals.empty() ? "no project file given" : "no image file given");
    }

    OpenedProject project(context, yes);
    if (int failed = project.Open(positionals.front())) {
        return failed;
    }
    std::vector<std::filesystem::path> images;
    for (auto it = positionals.begin() + 1; it != positionals.end(); ++it) {
        images.push_back(std::filesystem::absolute(*it));
    }
    const ImportSummary summary = ImportTextures(*project, images, nullptr, replace);
    // A texture that would take another's package name refuses the import:
    // the project file stays as it was.
    bool clash = false;
    for (const ImportSkip& skip : summary.Skipped) {
        context.Err << "pellisca-cli: skipped " << skip.File.filename().string() << ": "
                    << skip.Reason << "\n";
        clash = clash || skip.NameClash;
    }
    if (clash) {
        context.Err << "pellisca-cli: nothing imported, " << project->File().string()
                    << " is unchanged\n";
        return ExitFailed;
    }
    if (!project->Modified) {
        context.Out << "Imported 0 of " << images.size()
                    << (images.size() == 1 ? " file" : " files") << ": " << project->File().string()
                    << " is unchanged\n";
        return ExitSuccess;
    }
    SaveProject(*project, project.Prompt(), false);
    const auto place = [](const ProjectNode& node) {
        return node.Skin()->Caption() + "." + node.Section()->Caption() + "." + node.Caption();
    };
    for (const ProjectNode* node : summary.Added) {
        context.Out << place(*node) << " <- " << node->Texture().Filename.string() << "\n";
    }
    for (const ProjectNode* node : summary.Replaced) {
        context.Out << place(*node) << " <- " << node->Texture().Filename.string()
                    << " (image replaced)\n";
    }
    for (const std::string& note : summary.Notes) {
        context.Out << note << "\n";
    }
    context.Out << "Imported " << summary.Added.size() + summary.Replaced.size() << " of "
                << images.size() << (images.size() == 1 ? " file" : " files") << " into "
                << project->File().string() << "\n";
    return ExitSuccess;
}

} // namespace pellisca::cli
