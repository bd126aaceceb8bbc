/*
 * Turns 16 GUID bytes into text by building four little-endian values and printing them without
 * separators.
 */
#include "packagelib/TUTGuid.h"

#include <cstdio>

namespace pellisca {

std::string FormatGuid(const TUTGuid& guid) {
    std::string text;
    text.reserve(32);
    for (int part = 0; part < 4; ++part) {
        std::uint32_t value = 0;
        // Highest byte first: bytes 78 56 34 12 become 12345678.
        for (int b = 3; b >= 0; --b) {
            value = (value << 8) | guid[static_cast<std::size_t>(part * 4 + b)];
        }
        char buffer[9];
        std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(value));
        text += buffer;
    }
    return text;
}

} // namespace pellisca
