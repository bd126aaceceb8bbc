#pragma once

#include "packagelib/TUTVariant.h"

#include <optional>
#include <string>
#include <string_view>

namespace pellisca {

class TUTPackage;

// A default property found for a class, with the class that stores it.
struct TUTClassDefault {
    std::string PackageName; // the file's name without folder and extension
    std::string ClassName;   // the class that stores the value
    std::string Description; // GetDescription of the property
    std::string ValueText;
    TUTVariant Value;
};

// The default property propertyName (with an optional "[n]" selector) of the
// class export classExportIndex, or of the nearest class up its super chain
// that stores one. The chain follows imports into the neighbouring .u files
// when the package's FollowImports allows; each class is visited once, so a
// chain that loops, also across packages, ends. None when no class stores it
// or the chain breaks (a missing package file, an unreadable class).
std::optional<TUTClassDefault> FindClassDefault(TUTPackage& package, int classExportIndex,
                                                std::string_view propertyName);

// The class export named className (any case), or -1.
int FindClassExport(const TUTPackage& package, std::string_view className);

} // namespace pellisca
