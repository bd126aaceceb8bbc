#pragma once

#include <iosfwd>
#include <string>

namespace pellisca {
class TUTObject;
class TUTPackage;
} // namespace pellisca

namespace pellisca::cli {

// The export that NAME means: its dotted path inside the package, or its
// object name when only one export has it (any case). Throws PelliscaError
// naming the candidates when the name repeats, or when nothing matches.
int FindNamedExport(const TUTPackage& package, const std::string& name);

// Writes a parsed object: class, flags, unread bytes, one line per property
// and, for meshes and textures, their summary; as text or as JSON.
void WriteObjectText(TUTObject& object, std::ostream& out);
void WriteObjectJson(TUTObject& object, std::ostream& out);

} // namespace pellisca::cli
