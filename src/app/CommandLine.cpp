/*
 * Turns the desktop program's arguments into StartOptions in one pass from left to right. The two
 * options that take a value are dealt with first and use up two arguments each; whatever remains
 * counts as plain, and its place among the plain ones decides its meaning. Nothing is opened or
 * checked on disk here.
 */
#include "app/CommandLine.h"

#include "platform/Error.h"

#include <algorithm>
#include <cctype>

namespace pellisca::app {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const char* const CommandLineHelp =
    "usage: pellisca [/updateplke] [--home DIR] [--screenshot FILE] [PROJECT.plk]\n"
    "       pellisca --help | --version\n"
    "\n"
    "  /updateplke        as the first argument: rewrites the plain model files and packs\n"
    "                     them into .plkez files while the model catalog is loaded\n"
    "  --home DIR         the home folder instead of the program's folder (PELLISCA_HOME)\n"
    "  --screenshot FILE  saves a picture of the main window after start, then quits\n"
    "  PROJECT.plk        a project to open after start\n"
    "\n"
    "pellisca-cli --help lists the command-line tool's commands.\n";

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
    StartOptions options;
    bool firstPlainSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--home" || arg == "--screenshot") {
            if (i + 1 >= args.size()) {
                throw PelliscaError("Option " + arg + " needs a value");
            }
            // The increment steps over the value, so it is never read as a plain argument. The
            // value is taken as it stands, even if it looks like an option; a repeated option
            // replaces the earlier value.
            std::filesystem::path value(args[++i]);
            (arg == "--home" ? options.Home : options.Screenshot) = value;
            continue;
        }
        // Options leave firstPlainSeen alone, so in "--home D /updateplke" the switch still comes
        // first. In "a.plk /updateplke" it comes second: a.plk is opened and the switch is passed
        // over, not taken as a project.
        const bool first = !firstPlainSeen;
        firstPlainSeen = true;
        if (first && Lower(arg) == "/updateplke") {
            options.UpdateModelFiles = true;
        } else if (!options.ProjectFile && Lower(arg) != "/updateplke") {
            options.ProjectFile = std::filesystem::path(arg);
        }
    }
    return options;
}

} // namespace pellisca::app
