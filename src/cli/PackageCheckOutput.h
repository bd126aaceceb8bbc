#pragma once

#include <iosfwd>

namespace pellisca {
class TUTPackage;
}

namespace pellisca::cli {

// Reads every export of the package and reports per class how many parsed,
// how many failed and how many left bytes unread, then each failure.
// Returns true when no read failed.
bool WritePackageCheck(TUTPackage& package, bool json, std::ostream& out);

} // namespace pellisca::cli
