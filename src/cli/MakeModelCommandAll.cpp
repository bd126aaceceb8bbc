#include "cli/MakeModelCommand.h"
#include "modelcompiler/MakeAllModels.h"
#include "platform/GameFolder.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <ostream>

namespace pellisca::cli {

namespace {

// The command line's wait window: each package's line with its progress
// goes to the standard output as the run reaches it.
class ProgressPrompt : public CliPrompt {
public:
    ProgressPrompt(std::ostream& out, std::ostream& err) : CliPrompt(err, false), out_(out) {}

    void SetWaitText(const std::string& text) override { pending_ = text; }
    void SetProgress(int percent) override {
        if (!pending_.empty()) {
            out_ << "["
                 << (percent < 10    ? "  "
                     : percent < 100 ? " "
                                     : "")
                 << percent << "%] " << pending_ << "\n";
            pending_.clear();
        }
    }

private:
    std::ostream& out_;
    std::string pending_;
};

std::filesystem::path SystemFolderOf(const CommandContext& context) {
    const std::filesystem::path game =
        context.GameDirOverride
            ? *context.GameDirOverride
            : FindGameFolder(Settings(Settings::DefaultFile()).UnrealTournamentDirectory()).Folder;
    return FindExistingPath(game / "System").value_or(game / "System");
}

} // namespace

// make-model --all [FOLDER]: a packed model for every player class of every
// .int in FOLDER (the game folder's System by default) whose model file does
// not exist yet; progress per package, then what was made and skipped.
int RunMakeModelAll(CommandContext& context, const MakeModelArgs& args) {
    MakeAllModelsOptions options;
    options.Folder =
        args.Files.empty() ? SystemFolderOf(context) : std::filesystem::path(args.Files.front());
    ProgressPrompt prompt(context.Out, context.Err);
    const MakeAllModelsReport report = MakeAllModels(options, prompt);
    for (const std::string& line : MakeAllModelsReportLines(report)) {
        context.Out << line << "\n";
    }
    return ExitSuccess;
}

} // namespace pellisca::cli
