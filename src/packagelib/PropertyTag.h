#pragma once

#include "packagelib/TUTStream.h"

namespace pellisca {

class TUTPackage;
class TUTProperty;

// Reads one property tag at the stream's position into property (names from
// the package's name table). Returns false exactly for the terminator, the
// tag named "None". Any failure becomes EReadingUTProperty.
bool ReadPropertyTag(TUTPackage& package, TUTProperty& property, TUTStream& stream);

// The array index that follows a tag with the array flag: 1, 2 or 4 bytes.
std::int32_t ReadPropertyArrayIndex(TUTStream& stream);

} // namespace pellisca
