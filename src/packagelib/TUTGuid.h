#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pellisca {

// A package or heritage GUID, as 16 bytes in file order.
using TUTGuid = std::array<std::uint8_t, 16>;

// Four little-endian uint32 values as 32 upper-case hex digits, the way the
// game's tools print a package GUID.
std::string FormatGuid(const TUTGuid& guid);

} // namespace pellisca
