#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pellisca::cli {

// package FILE [--json]: the header, game variant and the name, import and
// export tables of a package file. args are the arguments after "package".
// 0 on success, 1 when the file cannot be read as a package, 2 on bad usage.
int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pellisca::cli
