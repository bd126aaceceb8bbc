/*
 * Turns a chosen file into a caption-sorted list of mesh entries by one of two routes. With a
 * definition file, its text lines are narrowed to player class lines, each is looked up among the
 * package's class exports, and the class's defaults supply the entry. Without one, the package's
 * export table is walked and each readable row of a mesh class becomes an entry. Both routes fill
 * the same TPackageScan, which ScanPackage then sorts and, when it stayed empty, gives a note.
 */
#include "modelcompiler/PackageScan.h"

#include "modelcompiler/PackageDefinitionText.h"
#include "modelcompiler/PlayerClassDefaults.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <unordered_map>

namespace pellisca {

namespace {

// Class definitions (class name empty) by lower-case "package path|name";
// the first export of each key wins.
std::unordered_map<std::string, int> ClassExports(const TUTPackage& package) {
    std::unordered_map<std::string, int> classes;
    for (int i = 0; i < package.ExportCount(); ++i) {
        const TUTExportTableObjectData* row = package.GetExport(i);
        // A class reference of 0 marks the export as a class definition rather than an object of
        // some class.
        if (row->ClassRef != 0) {
            continue;
        }
        try {
            classes.try_emplace(
                ToLower(row->GetPackagePath()) + "|" + ToLower(row->GetObjectName()), i);
        } catch (const std::exception&) {
            // a damaged row names no class
        }
    }
    return classes;
}

// Each line ends up in exactly one place: an entry when its defaults name a mesh, otherwise
// Skipped with the reason.
void ScanClasses(TPackageScan& scan, TUTPackage& package,
                 const std::vector<TPlayerClassLine>& lines) {
    const std::unordered_map<std::string, int> classes = ClassExports(package);
    const std::string ownName = ToLower(package.GetFileName().stem().string());
    PackageStreamGuard stream(package);
    for (const TPlayerClassLine& line : lines) {
        const std::string& path = line.ClassPath;
        // The path is split at its first dot. In Hero.u, "Hero.Knight" gives the parts "hero" and
        // "knight"; the first equals the file's own name and is cleared, so the key looked up is
        // "|knight". A path without a dot gives the same key.
        const std::size_t dot = path.find('.');
        std::string packagePart = dot == std::string::npos ? "" : ToLower(path.substr(0, dot));
        const std::string classPart =
            ToLower(dot == std::string::npos ? path : path.substr(dot + 1));
        if (packagePart == ownName) {
            packagePart.clear();
        }
        const auto found = classes.find(packagePart + "|" + classPart);
        if (found == classes.end()) {
            scan.Skipped.push_back(
                {path, "the class is not in " + package.GetFileName().filename().string()});
            continue;
        }
        PlayerClassEntry entry = ReadPlayerClassDefaults(package, found->second);
        if (entry.Item) {
            // The description from the definition line wins over the caption that the class
            // defaults gave.
            if (!line.Description.empty()) {
                entry.Item->Caption = line.Description;
            }
            scan.Entries.push_back(std::move(*entry.Item));
        } else {
            scan.Skipped.push_back({path, entry.Reason});
        }
    }
}

// The value of a line's Description= key: the text between its quotes, or
// when unquoted up to the next comma or closing parenthesis; lower is the
// line in lower case.
std::string DescriptionOf(const std::string& line, const std::string& lower) {
    constexpr std::string_view Key = "description=";
    // Positions found in lower are used to cut line, so both strings must match byte for byte
    // apart from case.
    std::size_t at = lower.find(Key);
    // A match with a letter or digit right before it is the tail of a longer key, such as
    // "LongDescription=", and the search moves on.
    while (at != std::string::npos && at > 0 &&
           std::isalnum(static_cast<unsigned char>(lower[at - 1]))) {
        at = lower.find(Key, at + 1);
    }
    if (at == std::string::npos) {
        return {};
    }
    std::string_view value = std::string_view(line).substr(at + Key.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    // Quoted text is kept untrimmed and may hold commas. Without a closing quote, find gives npos
    // and the rest of the line is taken.
    if (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
        return std::string(value.substr(0, value.find('"')));
    }
    return Trim(value.substr(0, value.find_first_of(",)")));
}

void ScanMeshExports(TPackageScan& scan, const TUTPackage& package) {
    for (int i = 0; i < package.ExportCount(); ++i) {
        const TUTExportTableObjectData* row = package.GetExport(i);
        std::string className;
        std::string objectName;
        try {
            className = row->GetClassName();
            objectName = row->GetObjectName();
        } catch (const std::exception&) {
            // A row whose names cannot be read is passed over without an entry in Skipped, and the
            // other exports are still listed.
            continue;
        }
        if (!IsMeshClassName(className)) {
            continue;
        }
        TMeshItem item;
        item.Caption = objectName;
        item.MeshReference = ExportRefOf(i);
        item.ReferencePackage = package.GetFileName();
        item.MeshClass = className;
        item.MeshName = objectName;
        scan.Entries.push_back(std::move(item));
    }
}

} // namespace

// Searching is done in the lower-case copy and cutting in the original, so the path keeps its
// case. For example,
// Object=(Name=Pack.Hero,Class=Class,MetaClass=Botpack.TournamentPlayer,Description="Red Hero")
// gives the path "Pack.Hero" and the description "Red Hero".
std::vector<TPlayerClassLine> PlayerClassLines(const std::vector<std::string>& lines) {
    std::vector<TPlayerClassLine> classes;
    for (const std::string& line : lines) {
        const std::string lower = ToLower(line);
        if (lower.find("metaclass=botpack.tournamentplayer") == std::string::npos &&
            lower.find("metaclass=unrealshare.unrealiplayer") == std::string::npos) {
            continue;
        }
        const std::size_t name = lower.find("name=");
        if (name == std::string::npos) {
            continue;
        }
        const std::size_t start = name + 5;
        const std::size_t end = lower.find(",class=", start);
        if (end == std::string::npos) {
            continue;
        }
        std::string path = Trim(std::string_view(line).substr(start, end - start));
        if (!path.empty()) {
            classes.push_back({std::move(path), DescriptionOf(line, lower)});
        }
    }
    return classes;
}

std::filesystem::path PackageFileOfDefinition(const std::filesystem::path& intFile) {
    std::filesystem::path file = intFile;
    file.replace_extension(".u");
    if (auto found = FindExistingPath(file)) {
        return *found;
    }
    return file;
}

TPackageScan ScanPackage(const std::filesystem::path& chosenFile, bool useInt) {
    TPackageScan scan;
    if (useInt) {
        const std::vector<TPlayerClassLine> classes =
            PlayerClassLines(ReadPackageDefinitionLines(chosenFile));
        scan.PackageFile = PackageFileOfDefinition(chosenFile);
        // This return comes before the package is opened, so a definition file without player
        // classes gives the note even when its package does not exist.
        if (classes.empty()) {
            scan.Note = kNoModelObjectText;
            return scan;
        }
        const auto package = OpenModelPackage(scan.PackageFile, chosenFile);
        ScanClasses(scan, *package, classes);
    } else {
        scan.PackageFile = chosenFile;
        const auto package = OpenModelPackage(scan.PackageFile, {});
        ScanMeshExports(scan, *package);
    }
    std::stable_sort(scan.Entries.begin(), scan.Entries.end(),
                     [](const TMeshItem& a, const TMeshItem& b) {
                         return ToLower(a.Caption) < ToLower(b.Caption);
                     });
    // This is also reached when the definition file named classes but each one was skipped; the
    // reasons are then in Skipped.
    if (scan.Entries.empty()) {
        scan.Note = kNoMeshObjectsText;
    }
    return scan;
}

} // namespace pellisca
