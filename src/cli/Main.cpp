#include "PelliscaVersion.h"
#include "cli/Cli.h"
#include "platform/Paths.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// The C runtime writes an unbuffered stream (stdout on a console or NUL,
// stderr always) one character at a time, each a system call and, under
// Wine, a round trip to its server. With buffers, std::cerr is still handed
// over after every output, std::cout too on a console (shown at once), else
// when full, as on Linux.
void BufferStandardStreams() {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 12);
    DWORD mode = 0;
    if (::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
        std::cout << std::unitbuf;
    }
}
#endif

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
#ifdef _WIN32
    BufferStandardStreams();
#endif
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
