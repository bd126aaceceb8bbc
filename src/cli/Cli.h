#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pellisca::cli {

// Runs pellisca-cli with its arguments (without the program name): 0 on
// success, 1 when the work was refused or failed, 2 on bad usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pellisca::cli
