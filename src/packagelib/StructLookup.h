#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

class TUTProperty;

// One member of a script struct as the value formatter needs it.
struct TUTStructElementDef {
    std::string Name;
    std::int32_t TypeCode = 0;
    std::string TypeName; // the declared type text
};

struct TUTStructDefinition {
    std::string FriendlyName;
    std::vector<TUTStructElementDef> Elements;
};

// The script definition of a struct named structName, found with
// ResolveObject from the property's package (following imports as the
// package allows) and read through the struct reader; none when not found
// or unreadable.
std::optional<TUTStructDefinition> FindStructDefinition(const TUTProperty& property,
                                                        const std::string& structName);

// The value type code of a property reader class name: ByteProperty 1,
// IntProperty 2, ... StrProperty 13, MapProperty 14, FixedArrayProperty 15,
// anything else 256 (any case).
std::int32_t TypeCodeOfPropertyClass(const std::string& className);

} // namespace pellisca
