#include "PelliscaVersion.h"
#include "cli/Cli.h"
#include "platform/Paths.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct LeadingOptions {
    bool Version = false;
    std::optional<std::filesystem::path> Home;
};

// The options before the command that matter before the home folder is
// chosen; RunCli reads and checks them all again.
LeadingOptions ReadLeadingOptions(const std::vector<std::string>& args) {
    LeadingOptions options;
    for (std::size_t i = 0; i < args.size() && args[i].starts_with("-"); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--home" && i + 1 < args.size()) {
            options.Home = args[++i];
        } else if (arg.starts_with("--home=")) {
            options.Home = arg.substr(7);
        } else if (arg == "--game-dir") {
            ++i;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const LeadingOptions options = ReadLeadingOptions(args);
    if (options.Version) {
        std::cout << pellisca::VersionLine << "\n";
        return 0;
    }
    try {
        // --home, PELLISCA_HOME, the executable's folder or, installed, the
        // user's data folder.
        pellisca::HomeFolder::Initialise(argc > 0 ? argv[0] : nullptr, options.Home);
    } catch (const std::exception& e) {
        std::cerr << "pellisca-cli: " << e.what() << "\n";
        return 1;
    }
    return pellisca::cli::RunCli(args, std::cout, std::cerr);
}
