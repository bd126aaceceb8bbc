#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pellisca {

class TUTObject;
class TUTPackage;

// The value name of byte b of the property or struct element named
// propertyName whose type name is typeName: the built-in enumerations, the
// package's EnumCache, else the enumeration declared by the ByteProperty
// found up the owner's class hierarchy (possibly in other packages), whose
// value names, or the absence of any, then go into the cache.
std::optional<std::string> FindEnumValueName(TUTPackage& package, const TUTObject* owner,
                                             const std::string& propertyName,
                                             const std::string& typeName, std::uint8_t b);

// The b-th value of the EnumCache entry keyed propertyName (any case):
// nullopt when there is no entry; an empty optional string inside when the
// entry exists without that value is told by found.
struct TUTEnumCacheHit {
    bool Found = false;
    std::optional<std::string> ValueName;
};
TUTEnumCacheHit LookupEnumCache(const TUTPackage& package, const std::string& propertyName,
                                std::uint8_t b);

} // namespace pellisca
