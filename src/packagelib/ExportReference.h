#pragma once

#include <string>
#include <string_view>

namespace pellisca {

class TUTPackage;

// An export named the way a user or a property names it: a dotted path
// inside the package ("Group.Name"), a bare object name, or the game's
// reference form Class'Name' / Class'Package.Group.Name' (the package's own
// name in front is optional). Class and names compare without regard to
// case; a class object's class is "Class". A path that fits one export wins
// over bare object names; anything that fits several exports is an error.
struct TExportReference {
    std::string ClassName; // empty when the text named no class
    std::string Path;
};

// Splits the reference form; text without it is a path with no class.
TExportReference ParseExportReference(std::string_view text);

// The index of the export text means. Throws PelliscaError when nothing
// fits, or when several do (listing each as Class'Path').
int FindExportByReference(const TUTPackage& package, std::string_view text);

// Class'Path' of an export, as properties print it.
std::string ExportReferenceText(const TUTPackage& package, int exportIndex);

} // namespace pellisca
