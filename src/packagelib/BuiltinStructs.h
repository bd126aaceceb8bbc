#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// One element of a struct known without its script definition.
struct TKnownStructElement {
    std::string_view ElementName;
    std::string_view TypeName; // empty: the type code's name
    std::int32_t TypeCode;
};

// The elements of a built-in struct (color, vector, rotator, plane, sphere,
// pointregion, scale; any case), or an empty span.
std::span<const TKnownStructElement> FindKnownStruct(std::string_view structName);

// The value names of a built-in enumeration (ESheerAxis, EDropType,
// ESparkType; any case), or an empty span.
std::span<const std::string_view> FindKnownEnum(std::string_view enumName);

} // namespace pellisca
