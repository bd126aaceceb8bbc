/*
 * Turns a command line into one call from a table of commands and an exit code. RunCli reads the
 * global options up to the first argument without a leading dash, looks that argument up in the
 * table, applies the home folder, and hands the remaining arguments to the command in a
 * CommandContext. The table also supplies the help text, so usage and dispatch share one list.
 * Usage errors print the whole help to the error stream; exceptions derived from std::exception
 * that a command throws become a message and ExitFailed.
 */
#include "cli/Cli.h"

#include "cli/CliCommands.h"
#include "cli/PackageCommand.h"
#include "platform/Paths.h"

#include <ostream>
#include <system_error>

namespace pellisca::cli {

namespace {

// A row of the table. Name is matched exactly; Usage is printed in the help and also copied into
// the command's context; Summary appears only in the help. Run is a plain function pointer, so a
// lambda used here cannot capture anything.
struct CommandEntry {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Run)(CommandContext&);
};

// Adding a command: one line here, its function in CliCommands.h and its file.
constexpr CommandEntry Commands[] = {
    {"info", "info [--json]", "home folder, settings file and game folder", &RunInfoCommand},
    {"models", "models [--json]", "the model catalog in load order", &RunModelsCommand},
    {"update-models", "update-models [--json]",
     "rewrite and pack the plain model files, then list the catalog", &RunUpdateModelsCommand},
    {"new",
     "new PROJECT.plk --model PREFIX | --from-package FILE.utx [--int FILE.int] [--model PREFIX] "
     "[--yes]",
     "create an empty project for a model (the name begins with PREFIX \"Skins\"), or one from a "
     "skin package: its textures as images beside the project, the tree from their names",
     &RunNewCommand},
    {"import", "import PROJECT.plk [--replace] IMAGE... [--yes]",
     "import images by their names (<code><section><identifier>) and save; --replace replaces the "
     "image of a texture that exists",
     &RunImportCommand},
    {"check", "check PROJECT.plk [--json]", "the completeness check; 1 when textures are missing",
     &RunCheckCommand},
    {"project", "project PROJECT.plk [--json]",
     "the project's options, skins, sections and textures with package names and palettes",
     &RunProjectCommand},
    {"compile", "compile PROJECT.plk [--install | --umod] [--yes] [--threads N]",
     "compile to .utx and .int beside the project, then install them or make a .umod",
     &RunCompileCommand},
    {"game-check",
     "game-check PROJECT.plk [--class NAME] [--json] | --package FILE.utx [--int FILE.int] "
     "--class NAME [--json] | --int FILE.int --class NAME [--json]; [--game-dir DIR]",
     "what the game lists and loads of a skin package and why anything is missing; --class: a "
     "stock class (TMale1...) or a model prefix, for a project over its model's rules; 1 when "
     "the game will miss something",
     &RunGameCheckCommand},
    {"render",
     "render PROJECT.plk OUT.png [--skin NAME] [--team red|blue|green|gold] [--face NAME] "
     "[--anim NAME] [--frame N] [--preset NAME] [--size WxH] [--no-masking] [--hires] | --sheet",
     "the preview's picture of a skin, team and face; --sheet: every skin in every team colour",
     &RunRenderCommand},
    {"make-model",
     "make-model PACKAGE.int|PACKAGE.u --list [--json] | (--class NAME | --mesh NAME) "
     "[--name TEXT] [--mirror-x] [--no-compression] [--yes] | "
     "MODEL_d.3d|MODEL.3ds|MODEL.ms3d|MODEL.p3d [--list] [--frame N] [--order NAME,NAME,...] "
     "[--class NAME [--class-package FILE.int]] [--name TEXT] [--no-compression] [--yes] | "
     "--all [FOLDER]",
     "a model definition in CustomModels from a package's player model or a model file; --all: "
     "every player class of the game's System folder",
     &RunMakeModelCommand},
    {"register-file-types", "register-file-types",
     "Windows: .plk, .plke and .plkez open with the desktop program, for this user only",
     &RunRegisterFileTypesCommand},
    {"package",
     "package FILE [--json] | --object REF [--json] | --export-texture REF OUT.bmp|OUT.png "
     "[--compressed] "
     "| --export-all FOLDER | --check [--json]",
     "a game package's tables, one object, a texture's first mip, every texture as images "
     "(GROUP/NAME.bmp or .png, NAME_dxt1.png), or a check of every export",
     [](CommandContext& c) { return RunPackageCommand(c.Args, c.Out, c.Err); }},
};

void PrintUsage(std::ostream& stream) {
    stream << "usage: pellisca-cli [--home DIR] [--game-dir DIR] COMMAND ...\n"
              "       pellisca-cli --version\n\ncommands:\n";
    for (const auto& command : Commands) {
        stream << "  " << command.Usage << "\n      " << command.Summary << "\n";
    }
}

int BadUsage(std::ostream& err, const std::string& message) {
    err << "pellisca-cli: " << message << "\n";
    PrintUsage(err);
    return ExitUsage;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past the value.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                std::optional<std::string>& value, bool& missing) {
    const std::string& arg = args[i];
    if (arg == name) {
        // The name was the last argument. True is still returned, since the option was recognised,
        // and i stays on it so the caller can name it in its message.
        if (i + 1 >= args.size()) {
            missing = true;
            return true;
        }
        // Leaves i on the value; the caller's loop steps past it. With --home /h info, i goes from
        // 0 to 1 here and to 2 in the loop, where info is the command.
        value = args[++i];
        return true;
    }
    if (arg.starts_with(name + "=")) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> home;
    std::optional<std::string> gameDir;
    std::size_t i = 0;
    // Only options before the command name are global; later ones are left for the command. --help
    // ends the run at once, whatever follows it.
    for (; i < args.size() && args[i].starts_with("-"); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            PrintUsage(out);
            return ExitSuccess;
        }
        bool missing = false;
        // The second call is made only when the first did not match, so missing belongs to the
        // option at args[i].
        if (TakeOption(args, i, "--home", home, missing) ||
            TakeOption(args, i, "--game-dir", gameDir, missing)) {
            if (missing) {
                return BadUsage(err, "option " + args[i] + " needs a folder");
            }
            continue;
        }
        return BadUsage(err, "unknown option: " + args[i]);
    }
    if (i >= args.size()) {
        return BadUsage(err, "no command given");
    }

    const CommandEntry* command = nullptr;
    for (const auto& entry : Commands) {
        // The names in the table differ, so the search needs no early exit; with a duplicate name
        // the later row would win.
        if (args[i] == entry.Name) {
            command = &entry;
        }
    }
    if (command == nullptr) {
        return BadUsage(err, "unknown command: " + args[i]);
    }

    if (home) {
        std::error_code ec;
        // With ec an unreadable path counts as no folder instead of throwing, which matters
        // because this runs outside the try below. The empty value of --home= is refused here too.
        if (home->empty() || !std::filesystem::is_directory(*home, ec)) {
            err << "pellisca-cli: the home folder does not exist: " << *home << "\n";
            return ExitFailed;
        }
        HomeFolder::Set(*home);
    }
    // i is the command's index, so its own arguments start at i + 1: for --home /h info --json, i
    // is 2 and Args holds just --json. The initialisers follow the member order of CommandContext.
    CommandContext context{
        std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()), out, err,
        std::nullopt, command->Usage};
    if (gameDir) {
        context.GameDirOverride = std::filesystem::path(*gameDir);
    }
    try {
        return command->Run(context);
    } catch (const std::exception& e) {
        err << "pellisca-cli: " << e.what() << "\n";
        return ExitFailed;
    }
}

} // namespace pellisca::cli
