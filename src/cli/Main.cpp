#include "cli/Cli.h"
#include "platform/Paths.h"

#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    // The executable's folder, or PELLISCA_HOME; --home overrides both.
    pellisca::HomeFolder::Initialise(argc > 0 ? argv[0] : nullptr, std::nullopt);
    std::vector<std::string> args(argv + 1, argv + argc);
    return pellisca::cli::RunCli(args, std::cout, std::cerr);
}
