#include "modelcompiler/PackageScan.h"

#include "modelcompiler/PackageDefinitionText.h"
#include "modelcompiler/PlayerClassDefaults.h"
#include "packagelib/PackageStreamGuard.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <algorithm>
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

void ScanClasses(TPackageScan& scan, TUTPackage& package, const std::vector<std::string>& paths) {
    const std::unordered_map<std::string, int> classes = ClassExports(package);
    const std::string ownName = ToLower(package.GetFileName().stem().string());
    PackageStreamGuard stream(package);
    for (const std::string& path : paths) {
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
            scan.Entries.push_back(std::move(*entry.Item));
        } else {
            scan.Skipped.push_back({path, entry.Reason});
        }
    }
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

std::vector<std::string> PlayerClassPaths(const std::vector<std::string>& lines) {
    std::vector<std::string> paths;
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
            paths.push_back(std::move(path));
        }
    }
    return paths;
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
        const std::vector<std::string> paths =
            PlayerClassPaths(ReadPackageDefinitionLines(chosenFile));
        scan.PackageFile = PackageFileOfDefinition(chosenFile);
        if (paths.empty()) {
            scan.Note = kNoModelObjectText;
            return scan;
        }
        const auto package = OpenModelPackage(scan.PackageFile, chosenFile);
        ScanClasses(scan, *package, paths);
    } else {
        scan.PackageFile = chosenFile;
        const auto package = OpenModelPackage(scan.PackageFile, {});
        ScanMeshExports(scan, *package);
    }
    std::stable_sort(scan.Entries.begin(), scan.Entries.end(),
                     [](const TMeshItem& a, const TMeshItem& b) {
                         return ToLower(a.Caption) < ToLower(b.Caption);
                     });
    if (scan.Entries.empty()) {
        scan.Note = kNoMeshObjectsText;
    }
    return scan;
}

} // namespace pellisca
