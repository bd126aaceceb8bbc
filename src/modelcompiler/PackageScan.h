#pragma once

// The model compiler's package scan: the player models a package offers,
// found through its package definition file (.int) or, without one, as
// every mesh export.

#include "modelcompiler/ModelPackageOpen.h"
#include "modelcompiler/TMeshItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {

inline constexpr const char* kNoModelObjectText = "The package does not have any model object.";
inline constexpr const char* kNoMeshObjectsText =
    "The package does not have any Mesh/LodMesh/SkeletalMesh objects.";

// A player class of the .int that gave no entry, and why.
struct TSkippedClass {
    std::string ClassPath; // as written in the .int
    std::string Reason;
};

struct TPackageScan {
    std::filesystem::path PackageFile;
    // The window's order: sorted by caption (any case), equal captions in
    // the order found.
    std::vector<TMeshItem> Entries;
    std::vector<TSkippedClass> Skipped;
    // When Entries is empty: kNoModelObjectText or kNoMeshObjectsText, shown
    // titled "NOTE".
    std::string Note;
};

// A player class of a .int: its path as written and the line's Description,
// the name the game's menus show for the class (empty when the line has none).
struct TPlayerClassLine {
    std::string ClassPath;
    std::string Description;
};

// The player classes of a .int's lines: the text between "name=" and
// ",class=" of every line naming metaclass Botpack.TournamentPlayer or
// UnrealShare.UnrealIPlayer (any case), copied as written, with the text of
// its Description= key (quoted, or up to the next comma or parenthesis).
std::vector<TPlayerClassLine> PlayerClassLines(const std::vector<std::string>& lines);

// Runs the scan on the chosen file. With useInt the file is a .int and the
// package is the file of the same name with ".u" (any letter case), and an
// entry's caption is the class's Description there when it has one;
// otherwise the chosen file is the package. Throws PelliscaError for a .int
// that cannot be read or is not text, and with OpenModelPackage's texts for
// a package that is missing, cannot be read, is no package or is damaged.
TPackageScan ScanPackage(const std::filesystem::path& chosenFile, bool useInt);

// The package file a .int describes: same folder and name, ".u", found
// without regard to letter case; the exact ".u" path when none exists.
std::filesystem::path PackageFileOfDefinition(const std::filesystem::path& intFile);

} // namespace pellisca
