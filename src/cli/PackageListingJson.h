#pragma once

#include <iosfwd>

namespace pellisca {
class TUTPackage;
}

namespace pellisca::cli {

// The header and the name, import and export tables as JSON, written row by
// row as the tables are read. A table that cannot be listed (a name index
// outside the name table, a package chain that loops) throws the reader's
// error before anything is written.
void WritePackageJson(const TUTPackage& package, std::ostream& out);

// True when every name a listing looks up exists and no package chain loops,
// so listing the tables cannot fail half way.
bool ListingResolves(const TUTPackage& package);

} // namespace pellisca::cli
