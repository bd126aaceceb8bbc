#pragma once

#include <iosfwd>
#include <string>

namespace pellisca {
class TUTObject;
} // namespace pellisca

namespace pellisca::cli {

// Writes a parsed object: class, flags, unread bytes, one line per property
// and, for meshes and textures, their summary; as text or as JSON.
void WriteObjectText(TUTObject& object, std::ostream& out);
void WriteObjectJson(TUTObject& object, std::ostream& out);

} // namespace pellisca::cli
